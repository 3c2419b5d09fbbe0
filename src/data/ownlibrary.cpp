#include "ownlibrary.h"

#include "dataerror.h"
#include "installpaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

namespace quorvane {

QFunctionPointer ownLibraryFunction(const QString& library, const char* function,
                                    const QString& what)
{
    // The running executable's folder, which QCoreApplication knows only once it exists.
    const QString programFolder =
        QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
    // A QLibrary leaves its library loaded when it goes: the functions found stay valid.
    QLibrary loaded(QDir(programFolder)
                        .filePath(QString::fromLatin1(installPaths::librariesFromPrograms) +
                                  QLatin1Char('/') + library));
    const QFunctionPointer found = loaded.resolve(function);
    if (!found)
        throw DataError(
            QStringLiteral("%1 could not be opened: %2").arg(what, loaded.errorString()));
    return found;
}

} // namespace quorvane
