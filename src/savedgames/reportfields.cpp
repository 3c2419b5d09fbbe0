/*
 * Gives a saved game's fields as two lists, names and texts, that belong together by position
 * alone.
 */
#include "reportfields.h"

#include "lineedge.h"
#include "data/numbertext.h"

namespace quorvane {

QString lineText(const std::optional<double>& line)
{
    return line ? shortestText(*line) : QString();
}

const QStringList& savedGameFieldNames()
{
    static const QStringList names{"HomeTeam", "VisitingTeam", "PFHomeTeam", "PFVisitingTeam",
                                   "HomeLine", "VisitingLine", "Edge",       "Pick"};
    return names;
}

QString storedLineText(const QVariant& value)
{
    return lineText(numberFromValue(value));
}

QStringList savedGameFieldTexts(const SavedGame& game)
{
    // Same order as savedGameFieldNames(); a field added or moved in one list must change in the
    // other, or texts appear under the wrong names.
    return {game.homeTeam,       game.visitingTeam,       game.pfHomeTeam,
            game.pfVisitingTeam, lineText(game.homeLine), lineText(game.visitingLine),
            edgeText(game),      pickText(game)};
}

} // namespace quorvane
