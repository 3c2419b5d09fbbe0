#pragma once

#include "gamemodel.h"
#include "league/playoffformat.h"
#include "prediction/predictionmodel.h"
#include "ratings/ratings.h"
#include "season/season.h"

#include <QList>
#include <memory>
#include <vector>

namespace quorvane {

class FootballFile;
struct TeamEntry;

// A week's season and the models that play the rest of it out, for Playoff Chances and the
// command line's simulate alike: the season, the last week whose results count, the era's
// playoff format, and the ratings' prior of the season (the zero prior where none is read).
struct WeekModels {
    Season season;
    int throughWeek = 0;
    PlayoffFormat format;
    RatingsPrior prior;

    // The model that predicts the games left: the ratings learnt from the games by the week,
    // starting from the prior, or the season averages through the week.
    std::shared_ptr<const GameModel> model(PredictionModel which) const;
    // The games left to play, as places in season.games: those a simulation plays out.
    std::vector<qsizetype> gamesToPlay() const;
};

// Whether the prior the week files keep is read, or the zero prior taken (for work that plays
// nothing out by the ratings).
enum class WeekPrior { Read, Zero };

// A week folder's: the season its week files hold (see weekSeason), through the week before
// their own, with the prior they keep. A DataError when the files cannot give them.
WeekModels weekModelsOf(const FootballFile& football, const QList<TeamEntry>& teams,
                        WeekPrior prior = WeekPrior::Read);

} // namespace quorvane
