/*
 * Loads a week folder's season, format and prior once, so that a prediction model or the list of
 * games left can be made from the same data on each later call.
 */
#include "weekmodels.h"

#include "classicmodel.h"
#include "ratings/priortables.h"
#include "ratingsmodel.h"
#include "season/leaguerecords.h"
#include "season/weekseason.h"
#include "simulation.h"

namespace quorvane {

std::shared_ptr<const GameModel> WeekModels::model(PredictionModel which) const
{
    if (which == PredictionModel::Ratings)
        return std::make_shared<RatingsModel>(season, throughWeek, prior);
    return std::make_shared<ClassicModel>(season, throughWeek);
}

std::vector<qsizetype> WeekModels::gamesToPlay() const
{
    return quorvane::gamesToPlay(season, throughWeek, placesOf(season.teams));
}

WeekModels weekModelsOf(const FootballFile& football, const QList<TeamEntry>& teams,
                        WeekPrior prior)
{
    WeekSeason week = weekSeason(football, teams);
    WeekModels models;
    models.format = playoffFormatOf(week.season);
    // The format is read from the season before this line moves it out of week; in the other order
    // it would be read from a moved-from season.
    models.season = std::move(week.season);
    models.throughWeek = week.throughWeek;
    if (prior == WeekPrior::Read)
        models.prior = readPrior(football);
    return models;
}

} // namespace quorvane
