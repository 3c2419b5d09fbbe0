/*
 * Fetches the window's maker by name from a library of its own and hands the new window to the
 * caller as a unique pointer.
 */
#include "seasonsofarlibrary.h"

#include "data/ownlibrary.h"

namespace quorvane {

std::unique_ptr<QDialog> newSeasonSoFarWindow(const ModelBacktests& backtests, QWidget* parent)
{
    const auto make = reinterpret_cast<SeasonSoFarWindowFunction>(
        ownLibraryFunction(QStringLiteral("quorvane-seasonsofar"), seasonSoFarWindowFunction,
                           QStringLiteral("Season So Far")));
    return std::unique_ptr<QDialog>(make(backtests, parent));
}

} // namespace quorvane
