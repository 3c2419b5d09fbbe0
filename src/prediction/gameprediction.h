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

    bool succeeded() const { return message.isEmpty(); }
};

namespace predictionMessages {
inline const QString title = QStringLiteral("Attention");
inline const QString noHomeTeam = QStringLiteral("Please Select a Home Team");
inline const QString noVisitingTeam = QStringLiteral("Please Select a Visiting Team");
inline const QString sameTeam = QStringLiteral("You have the same team as Home & Visitor!");
QString missingStatistics(const QString& team);
} // namespace predictionMessages

// Predicts a game between the two teams (an empty ID means no team was chosen) from their
// rows of PredictionStats, looked up in the file or in a table read from it. Draws from random only
// for a score of 6 or less, home side first, and only once both teams' statistics are known to be
// there.
GamePrediction predictGame(const TeamEntry& home, const TeamEntry& visitor,
                           const PredictionStatsSource& statistics, RandomSource& random);

} // namespace quorvane
