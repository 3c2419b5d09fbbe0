/*
 * Turns two chosen teams and their stored averages into two score texts, or into one message that
 * says why it cannot. predictGame checks the choice, the names, the home side's statistics and
 * then the visitor's, and stops at the first problem. sideOf reads one side's row and hands a
 * problem back as text in Side, whose numbers count only while that text is empty. Each score then
 * sets a side's own average against what the other side allows, so both sides must be read before
 * either score is worked out.
 */
#include "gameprediction.h"

#include "data/datafiles.h"
#include "data/footballfile.h"
#include "data/numbertext.h"
#include "scoremodel.h"

#include <cmath>
#include <iterator>
#include <utility>

namespace quorvane {

QString predictionMessages::missingStatistics(const QString& team)
{
    return QStringLiteral("The statistics of %1 are missing from %2.").arg(team, files::football);
}

namespace {
// A stored value as the message shows it: numbers as numbers, anything else as quoted text,
// cut short when it is long.
QString shownValue(const QVariant& value)
{
    const QString text = value.toString();
    if (const std::optional<double> number = anyNumberFromValue(value)) {
        const int type = value.typeId();
        // A number that is neither floating point nor text keeps its own digits: by way of a
        // double, 9007199254740993 would be shown as 9007199254740992.
        const bool integer =
            type != QMetaType::Double && type != QMetaType::Float && type != QMetaType::QString;
        return integer ? text : shortestText(*number); // an integer as it is, beyond 2^53 too
    }
    if (value.typeId() == QMetaType::QByteArray)
        return QStringLiteral("binary data of %1 bytes").arg(value.toByteArray().size());
    constexpr qsizetype longest = 40;
    return QLatin1Char('"') + (text.size() > longest ? text.left(longest) + QChar(0x2026) : text) +
           QLatin1Char('"');
}
} // namespace

QString predictionMessages::unusableStatistic(const QString& field, const QString& team,
                                              const QVariant& value)
{
    return QStringLiteral("The statistic %1 of %2 in %3 is not a usable number: %4.")
        .arg(field, team, files::football, shownValue(value));
}

QString predictionMessages::unnamedTeam(const QString& id)
{
    return QStringLiteral("The team with ID %1 in %2 has no name.").arg(id, files::teamList);
}

namespace {
// What the prediction takes from one side's row, or why it cannot.
struct Side {
    double avgpf = 0;
    double avgPA = 0;
    double bonus = 0;
    QString problem;
};

// The bonus column comes as a member pointer and its name separately, for the message; a caller
// must pass the two for the same column.
Side sideOf(const TeamEntry& team, const QString& bonusField, QVariant TeamStats::*bonus,
            const PredictionStatsSource& statistics)
{
    // An ID that is not a number is never looked up and ends as missing statistics, like an ID
    // without a row.
    const std::optional<double> id = numberFromValue(team.id);
    const std::optional<TeamStats> stats = id ? statistics.predictionStats(*id) : std::nullopt;
    if (!stats)
        return Side{.problem = predictionMessages::missingStatistics(team.team)};
    const std::pair<QString, QVariant> used[] = {
        {QStringLiteral("Avgpf"), stats->avgpf},
        {QStringLiteral("AvgPA"), stats->avgPA},
        {bonusField, (*stats).*bonus},
    };
    // All three are tested for null before one is converted, so a row with an unusable Avgpf and a
    // null AvgPA is reported as missing, not as unusable.
    for (const auto& [field, value] : used) {
        if (value.isNull())
            return Side{.problem = predictionMessages::missingStatistics(team.team)};
    }
    Side side;
    // In the same order as used, since the loop stores value i through pointer i.
    double* const numbers[] = {&side.avgpf, &side.avgPA, &side.bonus};
    for (std::size_t i = 0; i < std::size(used); ++i) {
        const auto& [field, value] = used[i];
        const std::optional<double> number = numberFromValue(value);
        if (!number || std::fabs(*number) > largestStatistic)
            return Side{.problem = predictionMessages::unusableStatistic(field, team.team, value)};
        *numbers[i] = *number;
    }
    return side;
}

GamePrediction failed(const QString& message)
{
    return GamePrediction{message, QString(), QString()};
}
} // namespace

QString choiceProblem(const TeamEntry& home, const TeamEntry& visitor)
{
    if (home.id.isEmpty())
        return predictionMessages::noHomeTeam;
    if (visitor.id.isEmpty())
        return predictionMessages::noVisitingTeam;
    // Reached only with both IDs filled: two empty ones are equal too, but are reported as no home
    // team.
    if (home.id == visitor.id)
        return predictionMessages::sameTeam;
    return {};
}

GamePrediction predictGame(const TeamEntry& home, const TeamEntry& visitor,
                           const PredictionStatsSource& statistics, RandomSource& random)
{
    if (const QString problem = choiceProblem(home, visitor); !problem.isEmpty())
        return failed(problem);

    // Names come before statistics because the messages about statistics name the team by its
    // text; here only the ID can tell which it is.
    for (const TeamEntry* team : {&home, &visitor}) {
        if (team->team.trimmed().isEmpty())
            return failed(predictionMessages::unnamedTeam(team->id));
    }

    const Side homeSide =
        sideOf(home, QStringLiteral("HomeBonus"), &TeamStats::homeBonus, statistics);
    if (!homeSide.problem.isEmpty())
        return failed(homeSide.problem);
    const Side visitingSide =
        sideOf(visitor, QStringLiteral("RoadBonus"), &TeamStats::roadBonus, statistics);
    if (!visitingSide.problem.isEmpty())
        return failed(visitingSide.problem);

    // With 24.5 scored at home, 21 allowed by the visitor and a bonus of 1.5, this is 22.75 + 1.5
    // = 24.25, rounded down to 24.
    const double homeScore =
        ScoreFormula(homeSide.avgpf, throughFifteenDigitText(visitingSide.avgPA),
                     throughFifteenDigitText(homeSide.bonus));
    const double visitingScore =
        ScoreFormula(visitingSide.avgpf, throughFifteenDigitText(homeSide.avgPA),
                     throughFifteenDigitText(visitingSide.bonus));

    GamePrediction prediction;
    // When both scores are drawn, the home side takes the earlier random number; swapping these
    // two lines would change both texts.
    prediction.homeScore = scoreText(homeScore, random);
    prediction.visitingScore = scoreText(visitingScore, random);
    // Judged from the number, as a drawn "13" reads the same as a predicted one.
    prediction.homeDrawn = isDrawnScore(homeScore);
    prediction.visitingDrawn = isDrawnScore(visitingScore);
    return prediction;
}

} // namespace quorvane
