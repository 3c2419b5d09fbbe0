#include "folderchooser.h"

#include <QApplication>
#include <QFileDialog>

namespace quorvane {

QString DialogFolderChooser::chooseFolder(const QString& title, const QString& startFolder)
{
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, startFolder);
}

} // namespace quorvane
