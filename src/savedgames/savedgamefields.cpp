/*
 * Turns saved games into the texts that are shown for them, and into the nested values a report
 * template is filled from. Names and texts are separate lists matched by position, and
 * savedGamesReportValues() joins them into one map for each game.
 */
#include "savedgamefields.h"

#include "lineedge.h"
#include "data/numbertext.h"

namespace quorvane {

QString lineText(const std::optional<double>& line)
{
    // Tests whether a line is set, not its value, so a line of 0 still shows as a number.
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
    return {game.homeTeam,       game.visitingTeam,       game.pfHomeTeam,
            game.pfVisitingTeam, lineText(game.homeLine), lineText(game.visitingLine),
            game.model,          edgeText(game),          pickText(game)};
}

QVariantMap savedGamesReportValues(const QList<SavedGame>& games, std::optional<int> season)
{
    const QStringList& names = savedGameFieldNames();
    QVariantList entries;
    for (const SavedGame& game : games) {
        QVariantMap entry;
        const QStringList texts = savedGameFieldTexts(game);
        // Index 6, for example, pairs "Model" with game.model; the two lists must keep equal
        // length and order.
        for (qsizetype i = 0; i < names.size(); ++i)
            entry.insert(names[i], texts[i]);
        entries << entry;
    }
    QVariantMap values;
    values.insert(QStringLiteral("games"), entries);
    values.insert(QStringLiteral("count"), QString::number(games.size()));
    // An unknown season is stored as a boolean false, not as empty text.
    values.insert(QStringLiteral("year"), season ? QVariant(QString::number(*season)) : false);
    return values;
}

} // namespace quorvane
