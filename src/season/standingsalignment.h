#pragma once

#include "alignment.h"

namespace quorvane {

class FootballFile;

// The alignment of a week's table Standings: the one that the divisions of its rows belong to
// (Classic for a table without rows). A DataError names the file, and the team and division or
// the divisions found, when a row holds a name that neither alignment has or the rows mix the
// two.
Alignment standingsAlignment(const FootballFile& football);

} // namespace quorvane
