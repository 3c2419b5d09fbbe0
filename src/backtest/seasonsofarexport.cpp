// The one function the quorvane-seasonsofar library shows the program, found by the name
// seasonSoFarWindowFunction holds (seasonsofarlibrary.h).

#include "seasonsofarlibrary.h"
#include "seasonsofarwindow.h"

#include <type_traits>

extern "C" Q_DECL_EXPORT QDialog*
quorvaneSeasonSoFarWindow(const quorvane::ModelBacktests& backtests, QWidget* parent)
{
    return new quorvane::SeasonSoFarWindow(backtests, parent);
}

static_assert(
    std::is_same_v<quorvane::SeasonSoFarWindowFunction, decltype(&quorvaneSeasonSoFarWindow)>);
