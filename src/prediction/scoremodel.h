#pragma once

#include <QString>
#include <QStringList>

namespace quorvane {

class RandomSource;

// The score texts that stand in for an implausibly low prediction; "13" is there twice, so it
// is drawn twice as often as the others.
const QStringList& CommonScores();

// One side's predicted points: the side's own scoring averaged with the opponent's defence
// (or the own scoring alone when the opponent allowed nothing), plus the side's bonus,
// rounded down; a value within a millionth of a whole number counts as that number.
double ScoreFormula(double own, double opponentAllowed, double bonus);

// The value as it comes back from its 15-digit decimal text, the form in which the allowed
// points and the bonuses enter the prediction.
double throughFifteenDigitText(double value);

// The score text for a side: the whole number, or a drawn entry of CommonScores when the
// number is 6 or less (isDrawnScore).
QString scoreText(double score, RandomSource& random);
bool isDrawnScore(double score);

} // namespace quorvane
