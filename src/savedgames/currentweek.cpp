#include "currentweek.h"

namespace quorvane {

qint16 CurrentWeek = 0;

} // namespace quorvane
