#include "seasonsofarlibrary.h"

#include "data/ownlibrary.h"

namespace quorvane {

std::unique_ptr<QDialog> newSeasonSoFarWindow(const Backtest& backtest, QWidget* parent)
{
    const auto make = reinterpret_cast<SeasonSoFarWindowFunction>(
        ownLibraryFunction(QStringLiteral("quorvane-seasonsofar"), seasonSoFarWindowFunction,
                           QStringLiteral("Season So Far")));
    return std::unique_ptr<QDialog>(make(backtest, parent));
}

} // namespace quorvane
