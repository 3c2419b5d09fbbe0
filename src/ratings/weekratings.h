#pragma once

#include "data/records.h"
#include "prediction/gameprediction.h"
#include "ratings.h"

#include <optional>

namespace quorvane {

class FootballFile;

// The ratings of a week: learnt from the prior that football.drb keeps and from its table
// Games (whose results are those played before the week), among the clubs of list.drb.
// Nothing when football.drb has no table Games. A DataError for a table that cannot be read.
std::optional<Ratings> weekRatings(const FootballFile& football, const QList<TeamEntry>& teams);

// "Calculate" by the ratings: the score texts and the home club's chance, or the message for an
// "Attention" box when a team is missing or both are the same, as by the classic formula. The
// listed home club has the home edge.
struct RatedPrediction {
    GamePrediction scores;
    double homeWinProbability = 0;
};
RatedPrediction predictByRatings(const TeamEntry& home, const TeamEntry& visitor,
                                 const Ratings& ratings);

// "Learnt from 128 games this season, starting from 13 seasons before. Home edge 2.4
// points, a game's expected total 44.1.": what the ratings rest on, in a sentence or two.
QString ratingsSummary(const Ratings& ratings);

// Why a week file without table Games cannot be predicted by the ratings.
QString noGamesForRatings(const QString& footballName);

// "+3.4", "-0.8", "0.0": a rating as the program shows it, in points with one decimal.
QString ratingText(double rating);

// "64%": a chance as the program shows it, in whole per cent from 1% to 99%; "50%" only for an
// even chance, one a little above it "51%", a little below it "49%".
QString chanceText(double chance);

} // namespace quorvane
