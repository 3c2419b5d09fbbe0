#pragma once

#include <QtGlobal>

namespace quorvane {

// The week number of "football.drb": 0 until the start-up sets it, the only place that does.
extern qint16 CurrentWeek;

} // namespace quorvane
