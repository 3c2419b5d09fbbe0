#pragma once

#include <QString>

namespace quorvane {

// The program's way of asking for a folder. Windows ask through this interface so that tests
// can answer without a real dialog.
class FolderChooser {
public:
    virtual ~FolderChooser() = default;
    // The folder chosen, or an empty string when the user cancelled.
    virtual QString chooseFolder(const QString& title, const QString& startFolder) = 0;
};

// The desktop's folder dialog, modal over the active window.
class DialogFolderChooser : public FolderChooser {
public:
    QString chooseFolder(const QString& title, const QString& startFolder) override;
};

} // namespace quorvane
