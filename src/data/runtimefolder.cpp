#include "runtimefolder.h"

#include <QDir>
#include <QFileInfo>
#include <unistd.h>

namespace quorvane {

void provideRuntimeFolder()
{
    const char variable[] = "XDG_RUNTIME_DIR";
    if (!qEnvironmentVariableIsEmpty(variable))
        return;
    const uint user = ::geteuid();
    const QString path = QDir::tempPath() + QStringLiteral("/quorvane-runtime-%1").arg(user);
    // QFileInfo reports the owner's rights for the user too, when the user is the owner.
    constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner |
                                             QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser |
                                             QFile::ExeUser;
    QDir().mkdir(path, ownerOnly); // or it is there from an earlier run
    const QFileInfo folder(path);
    if (folder.isSymLink() || !folder.isDir() || folder.ownerId() != user)
        return;
    if (folder.permissions() != ownerOnly && !QFile::setPermissions(path, ownerOnly))
        return;
    qputenv(variable, QFile::encodeName(path));
}

} // namespace quorvane
