/*
 * Passes both questions to Qt's static dialogs, which return only once the user has answered; with
 * no active window the dialog simply has no parent.
 */
#include "folderchooser.h"

#include <QApplication>
#include <QFileDialog>

namespace quorvane {

QString DialogFolderChooser::chooseFolder(const QString& title, const QString& startFolder)
{
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, startFolder);
}

QString DialogFolderChooser::chooseFile(const QString& title, const QString& startFolder,
                                        const QString& filter)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, startFolder, filter);
}

} // namespace quorvane
