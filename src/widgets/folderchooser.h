#pragma once

#include <QString>

namespace quorvane {

// The program's way of asking for a folder, or for a file to read. Windows ask through this
// interface so that tests can answer without a real dialog.
class FolderChooser {
public:
    virtual ~FolderChooser() = default;
    // The folder chosen, or an empty string when the user cancelled.
    virtual QString chooseFolder(const QString& title, const QString& startFolder) = 0;
    // The file chosen to open, among those filter shows ("Results (*.csv);;All files (*)"),
    // or an empty string when the user cancelled.
    virtual QString chooseFile(const QString& title, const QString& startFolder,
                               const QString& filter) = 0;
};

// The desktop's folder and file dialogs, modal over the active window.
class DialogFolderChooser : public FolderChooser {
public:
    QString chooseFolder(const QString& title, const QString& startFolder) override;
    QString chooseFile(const QString& title, const QString& startFolder,
                       const QString& filter) override;
};

} // namespace quorvane
