#include "seasonsofarlibrary.h"

#include "data/dataerror.h"
#include "installpaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace quorvane {

std::unique_ptr<QDialog> newSeasonSoFarWindow(const Backtest& backtest, QWidget* parent)
{
    // Beside the program's own files wherever it is installed or built; loaded once and kept
    // for the rest of the run, since the windows it makes run its code.
    static QLibrary library(QDir(QCoreApplication::applicationDirPath())
                                .filePath(QString::fromLatin1(installPaths::librariesFromPrograms) +
                                          QStringLiteral("/quorvane-seasonsofar")));
    const auto make =
        reinterpret_cast<SeasonSoFarWindowFunction>(library.resolve(seasonSoFarWindowFunction));
    if (!make) {
        throw DataError(
            QStringLiteral("Season So Far could not be opened: %1").arg(library.errorString()));
    }
    return std::unique_ptr<QDialog>(make(backtest, parent));
}

} // namespace quorvane
