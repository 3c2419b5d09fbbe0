/*
 * Joins the ratings to the week files and to the texts the program shows. weekRatings learns the
 * ratings from a week file's games and prior; predictByRatings turns them into score texts and a
 * chance for a chosen pair, and the remaining functions only word the results.
 */
#include "weekratings.h"

#include "data/footballfile.h"
#include "priortables.h"

#include <algorithm>
#include <cmath>

namespace quorvane {

std::optional<Ratings> weekRatings(const FootballFile& football, const QList<TeamEntry>& teams)
{
    const std::optional<QList<GameResult>> games = football.games();
    if (!games)
        return std::nullopt;
    QStringList clubs;
    // The order of the teams here becomes the order of clubs(), and so the clubs' indexes and the
    // order of clubs rated alike.
    for (const TeamEntry& team : teams)
        clubs << team.team;
    // The table holds the results of the games played before the week only.
    return Ratings::fit(clubs, *games, lastThroughWeek, readPrior(football));
}

// When the choice has a problem, the score texts stay unset and the chance stays 0, so callers
// must check scores.succeeded() before they use either. No week is passed on, so the game counts
// as one of the week after the last learnt.
RatedPrediction predictByRatings(const TeamEntry& home, const TeamEntry& visitor,
                                 const Ratings& ratings)
{
    RatedPrediction rated;
    rated.scores.message = choiceProblem(home, visitor);
    if (rated.scores.succeeded()) {
        const RatingsPrediction prediction = ratings.predict(home.team, visitor.team, false);
        rated.scores.homeScore = QString::number(prediction.homeScore);
        rated.scores.visitingScore = QString::number(prediction.visitorScore);
        rated.homeWinProbability = prediction.homeWinProbability;
    }
    return rated;
}

QString noGamesForRatings(const QString& footballName)
{
    return QStringLiteral("%1 has no table Games, which the ratings learn from: it was made "
                          "before the program wrote one. Build the week files again from the "
                          "season's results.")
        .arg(footballName);
}

QString ratingsSummary(const Ratings& ratings)
{
    const int games = ratings.gamesLearnt();
    const int seasons = ratings.seasonsBefore();
    const QString learnt =
        games == 1 ? QStringLiteral("1 game") : QStringLiteral("%1 games").arg(games);
    const QString before = seasons == 0 ? QStringLiteral("with every club level (no season before)")
                           : seasons == 1
                               ? QStringLiteral("starting from the season before")
                               : QStringLiteral("starting from %1 seasons before").arg(seasons);
    return QStringLiteral("Learnt from %1 this season, %2. Home edge %3 points, a game's "
                          "expected total %4.")
        .arg(learnt, before, QString::number(ratings.homeEdge(), 'f', 1),
             QString::number(ratings.meanTotal(), 'f', 1));
}

// The sign is settled on the rounded text, not the number: -0.04 gives "-0.0" and shows as "0.0",
// 0.04 shows as "0.0" without a plus, and 3.42 as "+3.4".
QString ratingText(double rating)
{
    const QString text = QString::number(rating, 'f', 1);
    if (text == QLatin1String("-0.0"))
        return QStringLiteral("0.0");
    return rating > 0 && text != QLatin1String("0.0") ? QLatin1Char('+') + text : text;
}

// For example, 0.504 rounds to 50 and shows as 51%, 0.496 also rounds to 50 but shows as 49%, and
// 0.999 rounds to 100 and is held at 99%.
QString chanceText(double chance)
{
    // No game is certain: the chance shows as 1% to 99%. Nor is one side's chance shown even
    // when it is not: rounded away from the even chance, a little more than a half reads 51%.
    long percent = std::clamp(std::lround(chance * 100), 1L, 99L);
    if (percent == 50 && chance != 0.5)
        percent = chance > 0.5 ? 51 : 49;
    return QStringLiteral("%1%").arg(percent);
}

} // namespace quorvane
