#pragma once

#include "ratings/ratings.h"
#include "season/season.h"

#include <QList>
#include <array>
#include <optional>
#include <vector>

namespace quorvane {

// A chance given to the home club, and what came of the game: 1 when it won, 0 when it lost,
// a half for a level score.
struct ForecastChance {
    double chance = 0;
    double outcome = 0;
};

// How good some chances were: the Brier score (the mean squared gap between chance and outcome)
// and the log loss (the mean of -ln of the chance given to what happened), the slope of a
// logistic recalibration (1 for chances that mean what they say, above 1 for timid ones), and
// the games by bins of the chance, 0-10% to 90-100%, with the chance they were given and how
// often the home club won, means.
struct ChanceFigures {
    struct Bin {
        int games = 0;
        double meanChance = 0;
        double shareWon = 0;
    };
    int games = 0;
    double brier = 0;
    double logLoss = 0;
    double slope = 0;
    std::array<Bin, 10> bins{};
};
ChanceFigures chanceFiguresOf(const std::vector<ForecastChance>& chances);

// How the predictions of some games compare with their results, and with the betting line.
// Margins are home minus visitor; the line's margin is -HomeLine, its total the Total.
struct BacktestFigures {
    int games = 0;          // played games predicted
    int winners = 0;        // winners picked; a predicted or an actual tie is a miss
    int predictedTies = 0;  // games predicted to end level
    double marginError = 0; // the absolute errors of the margin, added up
    double totalError = 0;  // the same for the total points

    // The line, over the games that have one: its winner is the favoured club (a pick'em is a
    // miss); spread and total are counted apart, since a file may give one without the other.
    int lineGames = 0; // games with a spread
    int lineWinners = 0;
    double lineMarginError = 0;
    int totalLineGames = 0; // games with a total
    double lineTotalError = 0;

    // The model's record against the line: the side its margin favours against the spread, and
    // over or under the total. Pushes, and games where the model's figure equals the line's,
    // count neither way.
    int atsWins = 0;
    int atsLosses = 0;
    int ouWins = 0;
    int ouLosses = 0;

    // Games whose file named a favourite that is neither club, so they have no spread here.
    int favouritesUnknown = 0;

    // The home club's chance of each game, as the model gives it and as the line does.
    std::vector<ForecastChance> chances;
    std::vector<ForecastChance> lineChances;

    // Whether any game had a spread or a total.
    bool hasLines() const { return lineGames > 0 || totalLineGames > 0; }

    // The mean absolute errors; nothing over no games.
    std::optional<double> marginMae() const;
    std::optional<double> totalMae() const;
    std::optional<double> lineMarginMae() const;
    std::optional<double> lineTotalMae() const;

    BacktestFigures& operator+=(const BacktestFigures& other);
};

struct BacktestWeek {
    int week = 0;
    BacktestFigures figures;
};

struct Backtest {
    QList<BacktestWeek> weeks; // every week of the range, in order, with or without games
    BacktestFigures all;       // the whole range

    // Pools another backtest (of another season) in, week by week.
    Backtest& operator+=(const Backtest& other);
};

// The backtests of the same weeks by the models checked: one of the two, or both.
struct ModelBacktests {
    std::optional<Backtest> classic; // the season averages
    std::optional<Backtest> ratings;

    bool both() const { return classic && ratings; }
    // The classic formula's where it was checked, else the ratings'.
    const Backtest& first() const { return classic ? *classic : *ratings; }
};

// Checks the predictions week by week, as someone using the program each week would have
// made them: for each week from fromWeek to toWeek, the statistics of the week files built
// after the week before it (the games played by then, exactly as build writes them), and each
// game of the week that was played predicted from them as Calculate does, in the season's order
// with a fresh random source each week, as a fresh start of the program draws. No week at all
// when toWeek is before fromWeek. A DataError names a game whose club is not one of the
// season's teams.
Backtest runBacktest(const Season& season, int fromWeek, int toWeek);

// The same check of the ratings: each week's games predicted by the ratings learnt from the
// prior and the season's games played before the week.
Backtest runRatingsBacktest(const Season& season, int fromWeek, int toWeek,
                            const RatingsPrior& prior,
                            const RatingsConstants& constants = ratingsConstants());

} // namespace quorvane
