#include "backtest.h"

#include "data/dataerror.h"
#include "data/footballfile.h"
#include "prediction/gameprediction.h"
#include "prediction/randomsource.h"
#include "league/seasonbuilder.h"

#include <QHash>
#include <QSet>
#include <functional>
#include <memory>
#include <algorithm>
#include <cmath>

namespace quorvane {

namespace {
std::optional<double> mean(double sum, int count)
{
    return count == 0 ? std::nullopt : std::optional<double>(sum / count);
}

int sign(double value)
{
    return (value > 0) - (value < 0);
}

// Whether a forecast margin names the winner of a game that ended so: a forecast or a result
// without a winner is a miss.
bool picksWinner(double forecastMargin, double actualMargin)
{
    return sign(forecastMargin) != 0 && sign(forecastMargin) == sign(actualMargin);
}

// The side of a line a figure takes, -1 below it or +1 above it; 0 on it.
int sideOf(double figure, double line)
{
    return sign(figure - line);
}

// Adds a game of known result and its prediction.
void addGame(BacktestFigures& figures, const GameResult& game, int predictedHome,
             int predictedVisitor)
{
    const double predictedMargin = predictedHome - predictedVisitor;
    const double predictedTotal = predictedHome + predictedVisitor;
    const double margin = *game.homeScore - *game.visitorScore;
    const double total = *game.homeScore + *game.visitorScore;

    ++figures.games;
    figures.winners += picksWinner(predictedMargin, margin);
    figures.predictedTies += predictedMargin == 0;
    figures.marginError += std::fabs(predictedMargin - margin);
    figures.totalError += std::fabs(predictedTotal - total);

    if (game.homeLine) {
        const double lineMargin = -*game.homeLine;
        ++figures.lineGames;
        figures.lineWinners += picksWinner(lineMargin, margin);
        figures.lineMarginError += std::fabs(lineMargin - margin);
        const int taken = sideOf(predictedMargin, lineMargin);
        const int covered = sideOf(margin, lineMargin);
        if (taken != 0 && covered != 0)
            ++(taken == covered ? figures.atsWins : figures.atsLosses);
    }
    if (game.total) {
        ++figures.totalLineGames;
        figures.lineTotalError += std::fabs(*game.total - total);
        const int taken = sideOf(predictedTotal, *game.total);
        const int went = sideOf(total, *game.total);
        if (taken != 0 && went != 0)
            ++(taken == went ? figures.ouWins : figures.ouLosses);
    }
    figures.favouritesUnknown += game.favouriteUnknown;
}
} // namespace

std::optional<double> BacktestFigures::marginMae() const
{
    return mean(marginError, games);
}

std::optional<double> BacktestFigures::totalMae() const
{
    return mean(totalError, games);
}

std::optional<double> BacktestFigures::lineMarginMae() const
{
    return mean(lineMarginError, lineGames);
}

std::optional<double> BacktestFigures::lineTotalMae() const
{
    return mean(lineTotalError, totalLineGames);
}

BacktestFigures& BacktestFigures::operator+=(const BacktestFigures& other)
{
    games += other.games;
    winners += other.winners;
    predictedTies += other.predictedTies;
    marginError += other.marginError;
    totalError += other.totalError;
    lineGames += other.lineGames;
    lineWinners += other.lineWinners;
    lineMarginError += other.lineMarginError;
    totalLineGames += other.totalLineGames;
    lineTotalError += other.lineTotalError;
    atsWins += other.atsWins;
    atsLosses += other.atsLosses;
    ouWins += other.ouWins;
    ouLosses += other.ouLosses;
    favouritesUnknown += other.favouritesUnknown;
    return *this;
}

Backtest& Backtest::operator+=(const Backtest& other)
{
    for (const BacktestWeek& week : other.weeks) {
        const auto place = std::lower_bound(
            weeks.begin(), weeks.end(), week.week,
            [](const BacktestWeek& checked, int number) { return checked.week < number; });
        if (place != weeks.end() && place->week == week.week)
            place->figures += week.figures;
        else
            weeks.insert(place, week);
    }
    all += other.all;
    return *this;
}

namespace {
// The scores predicted for a game of a week, home first.
using WeekPredictor = std::function<std::pair<int, int>(const GameResult&)>;

// Replays the weeks in order, each game of a week predicted by the predictor made for that week.
Backtest replayWeeks(const Season& season, int fromWeek, int toWeek,
                     const std::function<WeekPredictor(int week)>& predictorOfWeek)
{
    QSet<QString> clubs;
    for (const SeasonTeam& team : season.teams)
        clubs.insert(team.name);
    for (const GameResult& game : season.games) {
        for (const QString& club : {game.home, game.visitor}) {
            if (!clubs.contains(club)) {
                throw DataError(QStringLiteral("The team \"%1\" of a game in week %2 is not one "
                                               "of the season's clubs.")
                                    .arg(club, QString::number(game.week)));
            }
        }
    }

    Backtest backtest;
    for (int week = fromWeek; week <= toWeek; ++week) {
        const WeekPredictor predict = predictorOfWeek(week);
        BacktestWeek checked{week, {}};
        for (const GameResult& game : season.games) {
            if (game.week != week || !game.played())
                continue;
            const auto [home, visitor] = predict(game);
            addGame(checked.figures, game, home, visitor);
        }
        backtest.all += checked.figures;
        backtest.weeks << checked;
    }
    return backtest;
}
} // namespace

Backtest runBacktest(const Season& season, int fromWeek, int toWeek)
{
    // The selectors hand a prediction the team's ID as text, as list.drb holds it.
    QHash<QString, TeamEntry> entries;
    for (const SeasonTeam& team : season.teams)
        entries.insert(team.name, TeamEntry{QString::number(team.id), team.name});
    return replayWeeks(season, fromWeek, toWeek, [&](int week) -> WeekPredictor {
        auto statistics =
            std::make_shared<PredictionStatsTable>(buildPredictionStats(season, week - 1));
        auto random = std::make_shared<RandomSource>();
        return [&entries, statistics, random](const GameResult& game) {
            const GamePrediction prediction = predictGame(
                entries.value(game.home), entries.value(game.visitor), *statistics, *random);
            if (!prediction.succeeded())
                throw DataError(prediction.message);
            return std::pair{prediction.homeScore.toInt(), prediction.visitingScore.toInt()};
        };
    });
}

Backtest runRatingsBacktest(const Season& season, int fromWeek, int toWeek,
                            const RatingsPrior& prior, const RatingsConstants& constants)
{
    // The weeks come in order, so each week's ratings go on from the week before's.
    RatingsLearner learner(season.clubNames(), season.games, prior, constants);
    return replayWeeks(season, fromWeek, toWeek, [&](int week) -> WeekPredictor {
        learner.learnThrough(week - 1);
        auto ratings = std::make_shared<Ratings>(learner.ratings());
        return [ratings](const GameResult& game) {
            const RatingsPrediction prediction =
                ratings->predict(game.home, game.visitor, game.neutral);
            return std::pair{prediction.homeScore, prediction.visitorScore};
        };
    });
}

} // namespace quorvane
