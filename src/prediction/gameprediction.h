#pragma once

#include "data/records.h"

#include <QString>

namespace quorvane {

class PredictionStatsSource;
class RandomSource;

// The outcome of "Calculate": either both score texts, or the message for an "Attention" box.
struct GamePrediction {
    QString message; // empty when the scores were predicted
    QString homeScore;
    QString visitingScore;
    // Whether a side's score is a random stand-in: its formula gave 6 points or fewer, as for
    // every club before any game is played.
    bool homeDrawn = false;
    bool visitingDrawn = false;

    bool succeeded() const { return message.isEmpty(); }
};

namespace predictionMessages {
inline const QString title = QStringLiteral("Attention");
inline const QString noHomeTeam = QStringLiteral("Please Select a Home Team");
inline const QString noVisitingTeam = QStringLiteral("Please Select a Visiting Team");
inline const QString sameTeam = QStringLiteral("You have the same team as Home & Visitor!");
QString missingStatistics(const QString& team);
// "The statistic AvgPA of Miami Dolphins in football.drb is not a usable number: 1e+308."
QString unusableStatistic(const QString& field, const QString& team, const QVariant& value);
QString unnamedTeam(const QString& id);
} // namespace predictionMessages

// Why two chosen teams cannot be predicted: no home team, no visiting team, or the same team
// twice (empty IDs mean none was chosen); empty when they can.
QString choiceProblem(const TeamEntry& home, const TeamEntry& visitor);

// The largest size of a statistic that the prediction takes, in points a game. Far beyond what
// any club has scored or allowed (the most points in one game are in the seventies), yet it
// keeps every predicted score a whole number of at most four digits, which the score boxes,
// the saved games and the report show as it is.
inline constexpr double largestStatistic = 1000;

// Predicts a game between the two teams (an empty ID means no team was chosen) from their
// rows of PredictionStats, looked up in the file or in a table read from it. Each statistic used
// must be a finite number no larger than largestStatistic either way; the first that is not is
// named in the message. Draws from random only for a score of 6 or less, home side first, and
// only once both teams' statistics are known to be there.
GamePrediction predictGame(const TeamEntry& home, const TeamEntry& visitor,
                           const PredictionStatsSource& statistics, RandomSource& random);

} // namespace quorvane
