/*
 * Defines the program-wide week and season, which start as 0 and unset.
 */
#include "currentweek.h"

namespace quorvane {

qint16 CurrentWeek = 0;
std::optional<int> CurrentSeason;

} // namespace quorvane
