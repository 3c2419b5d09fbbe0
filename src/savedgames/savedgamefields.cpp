/*
 * Gives the fields of a saved game as names and matching texts, and packs a whole list of games
 * into the values of a report.
 */
#include "savedgamefields.h"

#include "lineedge.h"
#include "data/numbertext.h"
#include "report/reportrecords.h"

namespace quorvane {

QString lineText(const std::optional<double>& line)
{
    // A line of 0 is still a line and gets a text; only an absent one is empty.
    return line ? shortestText(*line) : QString();
}

const QStringList& savedGameFieldNames()
{
    static const QStringList names{"HomeTeam",       "VisitingTeam", "PFHomeTeam",
                                   "PFVisitingTeam", "HomeLine",     "VisitingLine",
                                   "Model",          "Edge",         "Pick"};
    return names;
}

QString storedLineText(const QVariant& value)
{
    return lineText(numberFromValue(value));
}

QStringList savedGameFieldTexts(const SavedGame& game)
{
    // Nine texts in the order of savedGameFieldNames; Edge and Pick are worked out from the game
    // on each call.
    return {game.homeTeam,       game.visitingTeam,       game.pfHomeTeam,
            game.pfVisitingTeam, lineText(game.homeLine), lineText(game.visitingLine),
            game.model,          edgeText(game),          pickText(game)};
}

QVariantMap savedGamesReportValues(const QList<SavedGame>& games, std::optional<int> season)
{
    // The field names are held once for all games, and each game adds only its texts, matched to
    // them by position.
    ReportRecords records{savedGameFieldNames(), {}};
    records.records.reserve(games.size());
    for (const SavedGame& game : games)
        records.records << savedGameFieldTexts(game);
    QVariantMap values;
    values.insert(QStringLiteral("games"), QVariant::fromValue(records));
    values.insert(QStringLiteral("count"), QString::number(games.size()));
    // An unknown season gives false rather than an empty text, so a template can leave the year
    // out.
    values.insert(QStringLiteral("year"), season ? QVariant(QString::number(*season)) : false);
    return values;
}

} // namespace quorvane
