#include "gameprediction.h"

#include "data/datafiles.h"
#include "data/footballfile.h"
#include "data/numbertext.h"
#include "scoremodel.h"

namespace quorvane {

QString predictionMessages::missingStatistics(const QString& team)
{
    return QStringLiteral("The statistics of %1 are missing from %2.").arg(team, files::football);
}

namespace {
using Bonus = std::optional<double> TeamStats::*;

// The team's row, when it has one in which every statistic the prediction uses for this side
// (its scoring, its defence and the bonus of its side) is a number.
std::optional<TeamStats> usableStats(const TeamEntry& team, Bonus bonus,
                                     const PredictionStatsSource& statistics)
{
    const std::optional<double> id = numberFromValue(team.id);
    if (!id)
        return std::nullopt;
    std::optional<TeamStats> stats = statistics.predictionStats(*id);
    if (!stats || !stats->avgpf || !stats->avgPA || !((*stats).*bonus))
        return std::nullopt;
    return stats;
}

GamePrediction failed(const QString& message)
{
    return GamePrediction{message, QString(), QString()};
}
} // namespace

GamePrediction predictGame(const TeamEntry& home, const TeamEntry& visitor,
                           const PredictionStatsSource& statistics, RandomSource& random)
{
    if (home.id.isEmpty())
        return failed(predictionMessages::noHomeTeam);
    if (visitor.id.isEmpty())
        return failed(predictionMessages::noVisitingTeam);
    if (home.id == visitor.id)
        return failed(predictionMessages::sameTeam);

    const std::optional<TeamStats> homeStats = usableStats(home, &TeamStats::homeBonus, statistics);
    if (!homeStats)
        return failed(predictionMessages::missingStatistics(home.team));
    const std::optional<TeamStats> visitorStats =
        usableStats(visitor, &TeamStats::roadBonus, statistics);
    if (!visitorStats)
        return failed(predictionMessages::missingStatistics(visitor.team));

    const double homeScore =
        ScoreFormula(*homeStats->avgpf, throughFifteenDigitText(*visitorStats->avgPA),
                     throughFifteenDigitText(*homeStats->homeBonus));
    const double visitingScore =
        ScoreFormula(*visitorStats->avgpf, throughFifteenDigitText(*homeStats->avgPA),
                     throughFifteenDigitText(*visitorStats->roadBonus));

    GamePrediction prediction;
    prediction.homeScore = scoreText(homeScore, random);
    prediction.visitingScore = scoreText(visitingScore, random);
    return prediction;
}

} // namespace quorvane
