#pragma once

#include "clinch/marks.h"
#include "league/playoffformat.h"
#include "season/season.h"
#include "simulation.h"

#include <QList>
#include <vector>

namespace quorvane {

// Each club's marks (clinched, eliminated, open) with What if's results standing as if played,
// by club in the season's order, on every core.
std::vector<ClubMarks> marksWithResults(const Season& season, int throughWeek, PlayoffFormat format,
                                        const QList<FixedResult>& fixed);

} // namespace quorvane
