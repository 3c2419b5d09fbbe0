#pragma once

#include <QtGlobal>
#include <optional>

namespace quorvane {

// The week number of "football.drb": 0 until the start-up sets it, the only place that does.
extern qint16 CurrentWeek;
// The season of "football.drb", where it names one; set with CurrentWeek.
extern std::optional<int> CurrentSeason;

} // namespace quorvane
