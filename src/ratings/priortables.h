#pragma once

#include "data/table.h"
#include "ratings.h"

#include <QList>

namespace quorvane {

class FootballFile;

// The prior as a week file keeps it, in football.drb: table PriorRatings with a row for each
// club carried over (Team as Text; Rating, RatingVariance, Points, PointsVariance as Double),
// and table PriorLeague with one row (Seasons as Long, the seasons it was learnt from, 0 for
// the zero prior; HomeEdge, HomeEdgeVariance, MeanTotal, MeanTotalVariance as Double).
QList<Table> priorTables(const RatingsPrior& prior);

// The prior of a week file; the zero prior when the file has no such tables (it was built
// before they were written). A DataError names the table, the row and the value that is not
// a usable number.
RatingsPrior readPrior(const FootballFile& football);

} // namespace quorvane
