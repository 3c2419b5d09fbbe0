#include "scoremodel.h"

#include "randomsource.h"

#include <charconv>
#include <cmath>

namespace quorvane {

const QStringList& CommonScores()
{
    static const QStringList scores{"6", "9", "10", "13", "20", "14", "13", "21", "18", "17"};
    return scores;
}

namespace {
// The averages and bonuses are sums of whole points divided by counts of games, kept in binary
// and passed through decimal text, so a sum that is whole (24) may come out a hair below it
// (23.999999999999996) and would round down a whole point too far. A value within a millionth
// of a whole number is that number; any other is rounded down.
double roundedDown(double value)
{
    const double nearest = std::round(value);
    return std::abs(value - nearest) <= 1e-6 ? nearest : std::floor(value);
}
} // namespace

double ScoreFormula(double own, double opponentAllowed, double bonus)
{
    if (opponentAllowed != 0)
        return roundedDown((own + opponentAllowed) / 2 + bonus);
    return roundedDown(own + bonus);
}

double throughFifteenDigitText(double value)
{
    char text[32];
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
    double readBack = 0;
    std::from_chars(text, written.ptr, readBack);
    return readBack;
}

bool isDrawnScore(double score)
{
    return score <= 6;
}

QString scoreText(double score, RandomSource& random)
{
    if (!isDrawnScore(score))
        return QString::number(score, 'f', 0);
    const auto index = static_cast<qsizetype>(std::floor(random.next() * 10));
    return CommonScores().at(index);
}

} // namespace quorvane
