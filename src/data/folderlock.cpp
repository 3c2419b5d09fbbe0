#include "folderlock.h"

#include "dataerror.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quorvane {

namespace {
[[noreturn]] void failToLock(const QString& folder, int error)
{
    throw DataError(QStringLiteral("The folder %1 could not be locked: %2")
                        .arg(folder, QString::fromLocal8Bit(std::strerror(error))));
}
} // namespace

FolderLock::FolderLock(const QString& folder)
{
    // The folder's own descriptor carries the lock; child processes do not inherit it.
    m_descriptor =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_descriptor < 0)
        failToLock(folder, errno);
    int result = 0;
    do {
        result = ::flock(m_descriptor, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int error = errno;
        ::close(m_descriptor);
        failToLock(folder, error);
    }
}

FolderLock::~FolderLock()
{
    ::close(m_descriptor); // lets the lock go
}

} // namespace quorvane
