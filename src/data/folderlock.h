#pragma once

#include <QString>

namespace quorvane {

// The lock of a week folder, held for as long as the object lives. Whoever replaces the week
// files, finishes what a killed process left in the folder or opens the folder's files takes it
// first, so that nobody sees the folder half-changed: another holder, in this process or
// another, waits until it is let go, and a process that dies lets it go. Nothing is written
// into the folder for it.
class FolderLock {
public:
    // Waits for the lock; a DataError when the folder cannot be opened.
    explicit FolderLock(const QString& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int m_descriptor = -1;
};

} // namespace quorvane
