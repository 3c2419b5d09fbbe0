/*
 * Replays a season week by week with one of two predictors and scores each forecast against the
 * result and the betting line. Both entry points give replayWeeks a factory that is called once a
 * week, in ascending order, and returns the predictor for that week's games; a predictor knows
 * only results up to the week before. addGame turns each forecast into running sums and counts,
 * and means are taken only when asked for, so weeks and seasons can be pooled by plain addition.
 * The chances gathered on the way are measured separately by chanceFiguresOf.
 */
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
    // No games gives no mean, which keeps it apart from a mean error of 0.
    return count == 0 ? std::nullopt : std::optional<double>(sum / count);
}

int sign(double value)
{
    // The two comparisons give 1, 0 or -1; exact equality with 0 counts as level.
    return (value > 0) - (value < 0);
}

// Whether a forecast margin names the winner of a game that ended so: a forecast or a result
// without a winner is a miss.
bool picksWinner(double forecastMargin, double actualMargin)
{
    // Without the first test a forecast tie and an actual tie, both of sign 0, would count as a
    // pick.
    return sign(forecastMargin) != 0 && sign(forecastMargin) == sign(actualMargin);
}

// The side of a line a figure takes, -1 below it or +1 above it; 0 on it.
int sideOf(double figure, double line)
{
    return sign(figure - line);
}

double outcomeOf(double margin)
{
    return margin > 0 ? 1.0 : margin < 0 ? 0.0 : 0.5;
}

// Adds a game of known result and its prediction, with the home club's chance.
void addGame(BacktestFigures& figures, const GameResult& game, int predictedHome,
             int predictedVisitor, double homeChance)
{
    // The scores must be present: the optionals below are read unchecked, and replayWeeks passes
    // on only games that played() accepts.
    const double predictedMargin = predictedHome - predictedVisitor;
    const double predictedTotal = predictedHome + predictedVisitor;
    const double margin = *game.homeScore - *game.visitorScore;
    const double total = *game.homeScore + *game.visitorScore;

    ++figures.games;
    figures.winners += picksWinner(predictedMargin, margin);
    figures.predictedTies += predictedMargin == 0;
    figures.marginError += std::fabs(predictedMargin - margin);
    figures.totalError += std::fabs(predictedTotal - total);
    figures.chances.push_back({homeChance, outcomeOf(margin)});

    if (game.homeLine) {
        // A line of -3.5 means the home club is favoured by 3.5, hence the change of sign. With a
        // forecast of 27-20 and a result of 24-21, the forecast margin 7 lies above 3.5 and the
        // actual margin 3 below it, so the game is a loss against the spread.
        const double lineMargin = -*game.homeLine;
        ++figures.lineGames;
        figures.lineWinners += picksWinner(lineMargin, margin);
        figures.lineMarginError += std::fabs(lineMargin - margin);
        // The line's margin becomes a chance through the same spread constant that runBacktest
        // uses for its forecasts, so the two sets of chances are comparable.
        figures.lineChances.push_back(
            {winProbability(lineMargin, forecastMarginSpread), outcomeOf(margin)});
        const int taken = sideOf(predictedMargin, lineMargin);
        const int covered = sideOf(margin, lineMargin);
        // A 0 on either side is a push or a forecast equal to the line; it adds to neither count,
        // so wins and losses may sum to less than lineGames.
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

// Sums the scores and bins in one pass, turns them into means, then fits the recalibration slope.
// A chance of 0.8 for a game the home club won adds 0.04 to the Brier sum and about 0.223 to the
// log loss, and falls in bin 8.
ChanceFigures chanceFiguresOf(const std::vector<ForecastChance>& chances)
{
    // No chance is quite 0 or 1: a log loss stays finite.
    constexpr double surest = 1e-6;
    ChanceFigures figures;
    figures.games = int(chances.size());
    // Leaving here avoids dividing by zero games; all the figures, the slope included, stay 0.
    if (chances.empty())
        return figures;
    // Each chance's log-odds, which every step of the recalibration below reads.
    std::vector<double> logOdds;
    logOdds.reserve(chances.size());
    for (const ForecastChance& given : chances) {
        // A given chance of 1 becomes 0.999999, whose log-odds are about 13.8 instead of infinite.
        // The Brier score and the bins use the clamped value too.
        const double chance = std::clamp(given.chance, surest, 1 - surest);
        logOdds.push_back(std::log(chance / (1 - chance)));
        figures.brier += std::pow(chance - given.outcome, 2);
        // A tie has outcome 0.5, so it takes half of each logarithm.
        figures.logLoss -=
            given.outcome * std::log(chance) + (1 - given.outcome) * std::log(1 - chance);
        // A bin includes its lower bound: 0.7 goes to bin 7. The cap at 9 keeps the index inside
        // the array.
        ChanceFigures::Bin& bin = figures.bins[std::min(9, int(chance * 10))];
        ++bin.games;
        bin.meanChance += chance;
        bin.shareWon += given.outcome;
    }
    figures.brier /= figures.games;
    figures.logLoss /= figures.games;
    for (ChanceFigures::Bin& bin : figures.bins) {
        if (bin.games > 0) {
            bin.meanChance /= bin.games;
            bin.shareWon /= bin.games;
        }
    }

    // The logistic recalibration outcome ~ a + b * logit(chance), fitted by Newton's method.
    double intercept = 0;
    // Intercept 0 and slope 1 leave each chance as it was given, so the fit starts from chances
    // that need no correction.
    double slope = 1;
    for (int step = 0; step < 50; ++step) {
        double gradientA = 0, gradientB = 0, aa = 0, ab = 0, bb = 0;
        for (std::size_t game = 0; game < chances.size(); ++game) {
            const ForecastChance& given = chances[game];
            const double x = logOdds[game];
            const double fitted = 1 / (1 + std::exp(-(intercept + slope * x)));
            // The fitted chance's variance is the game's weight in the second derivatives; aa, ab
            // and bb make up the symmetric 2 by 2 matrix of the Newton step.
            const double weight = fitted * (1 - fitted);
            gradientA += given.outcome - fitted;
            gradientB += (given.outcome - fitted) * x;
            aa += weight;
            ab += weight * x;
            bb += weight * x * x;
        }
        // When all the log-odds are equal, as with a single game, the matrix is singular in exact
        // arithmetic and no slope can be told from the intercept. Stopping keeps the values
        // reached so far and avoids a division by zero.
        const double determinant = aa * bb - ab * ab;
        if (determinant <= 0)
            break;
        // Both steps solve the 2 by 2 system by Cramer's rule and must be computed before either
        // coefficient changes.
        const double stepA = (bb * gradientA - ab * gradientB) / determinant;
        const double stepB = (aa * gradientB - ab * gradientA) / determinant;
        intercept += stepA;
        slope += stepB;
        // The fit usually settles well before the limit of 50 steps, which ends the loop when it
        // does not.
        if (std::fabs(stepA) + std::fabs(stepB) < 1e-10)
            break;
    }
    figures.slope = slope;
    return figures;
}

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
    // Totals have their own count, since a game may have a total without a spread or the reverse.
    return mean(lineTotalError, totalLineGames);
}

// Adds sums and counts, never means, so a pooled mean weighs each game alike: 10 games with errors
// of 100 in all and 5 with 80 give 180 / 15 = 12.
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
    // The chances are kept one by one because a recalibration slope cannot be pooled from two
    // slopes.
    chances.insert(chances.end(), other.chances.begin(), other.chances.end());
    lineChances.insert(lineChances.end(), other.lineChances.begin(), other.lineChances.end());
    return *this;
}

Backtest& Backtest::operator+=(const Backtest& other)
{
    for (const BacktestWeek& week : other.weeks) {
        // The search needs weeks in ascending order, and inserting at the place found keeps it so:
        // week 4 added to weeks 2, 3 and 5 goes in before 5. The place is looked up anew each time
        // because an insertion can invalidate iterators.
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
// The scores predicted for a game of a week, home first, and the home club's chance.
struct PredictedGame {
    int home = 0;
    int visitor = 0;
    double homeChance = 0;
};
using WeekPredictor = std::function<PredictedGame(const GameResult&)>;

// Replays the weeks in order, each game of a week predicted by the predictor made for that week.
Backtest replayWeeks(const Season& season, int fromWeek, int toWeek,
                     const std::function<WeekPredictor(int week)>& predictorOfWeek)
{
    QSet<QString> clubs;
    for (const SeasonTeam& team : season.teams)
        clubs.insert(team.name);
    // Every game of the season is checked, also those outside the range or not yet played, before
    // the first predictor is made.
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
            // Going through the season's list keeps its order within the week, which matters to a
            // predictor that draws random numbers from game to game.
            if (game.week != week || !game.played())
                continue;
            const PredictedGame predicted = predict(game);
            addGame(checked.figures, game, predicted.home, predicted.visitor, predicted.homeChance);
        }
        backtest.all += checked.figures;
        // A week without played games is added as well, so two backtests over the same range have
        // the same week at each index.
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
        // The statistics stop at the week before, so no result of the week being predicted leaks
        // in. Shared pointers keep them and the random source alive inside the returned predictor,
        // which std::function must be able to copy.
        auto statistics =
            std::make_shared<PredictionStatsTable>(buildPredictionStats(season, week - 1));
        auto random = std::make_shared<RandomSource>();
        // The clubs are captured by reference, which holds because replayWeeks finishes before
        // runBacktest returns.
        return [&entries, statistics, random](const GameResult& game) {
            const GamePrediction prediction = predictGame(
                entries.value(game.home), entries.value(game.visitor), *statistics, *random);
            // One failed prediction ends the whole backtest, so no game drops out of the figures
            // unnoticed.
            if (!prediction.succeeded())
                throw DataError(prediction.message);
            const int home = prediction.homeScore.toInt();
            const int visitor = prediction.visitingScore.toInt();
            // This model's chance is derived from its predicted whole scores, so equal predicted
            // margins give equal chances.
            return PredictedGame{home, visitor,
                                 winProbability(home - visitor, forecastMarginSpread)};
        };
    });
}

Backtest runRatingsBacktest(const Season& season, int fromWeek, int toWeek,
                            const RatingsPrior& prior, const RatingsConstants& constants)
{
    // The weeks come in order, so each week's ratings go on from the week before's.
    RatingsLearner learner(season.clubNames(), season.games, prior, constants);
    return replayWeeks(season, fromWeek, toWeek, [&](int week) -> WeekPredictor {
        // The learner is shared by all the weeks and only moves forward, which relies on
        // replayWeeks asking for them in ascending order.
        learner.learnThrough(week - 1);
        // The week gets its own copy of the ratings, apart from the learner that goes on to later
        // weeks.
        auto ratings = std::make_shared<Ratings>(learner.ratings());
        return [ratings](const GameResult& game) {
            const RatingsPrediction prediction =
                ratings->predict(game.home, game.visitor, game.neutral, game.week);
            return PredictedGame{prediction.homeScore, prediction.visitorScore,
                                 prediction.homeWinProbability};
        };
    });
}

} // namespace quorvane
