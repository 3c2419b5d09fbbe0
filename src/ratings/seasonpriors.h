#pragma once

#include "ratings.h"
#include "season/seasonreader.h"

#include <QMap>
#include <QStringList>

namespace quorvane {

// The prior of each season of a results file, learnt from the seasons before it that the file
// holds: the ratings are carried from one season into the next, oldest first, from the first
// season that the league's clubs table knows. A season that follows a gap in the file, or
// comes after one that could not be read, starts from the zero prior.
struct SeasonPriors {
    QMap<int, RatingsPrior> bySeason; // the clubs named as each season's league names them
    QStringList warnings;             // an earlier season that could not be read, and why
};

// How the seasons are read: with the closing lines the file gives, or as scores alone.
enum class Lines { Learnt, LeftOut };

// The priors of the seasons asked for (in any order), from the earlier seasons of a results
// file read whole (readSeasons, or readSeason with the seasons before).
SeasonPriors priorsOf(const SeasonsRead& earlier, const QList<int>& seasons,
                      Lines lines = Lines::Learnt);
// The same, the results file read once for them.
SeasonPriors readSeasonPriors(const QString& gamesPath, const QList<int>& seasons,
                              Lines lines = Lines::Learnt);

// The season's games without their lines, as a file of scores alone would give them.
void leaveLinesOut(Season& season);

// The prior carried over from the end of one season into the next (the clubs renamed as the
// league's clubs table has them in the new season).
RatingsPrior carriedInto(const RatingsPrior& endOfSeason, int season);

} // namespace quorvane
