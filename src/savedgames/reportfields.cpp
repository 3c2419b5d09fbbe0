#include "reportfields.h"

#include "data/numbertext.h"

namespace quorvane {

namespace {
QString lineText(const std::optional<double>& line)
{
    return line ? shortestText(*line) : QString();
}
} // namespace

const QStringList& savedGameFieldNames()
{
    static const QStringList names{"HomeTeam",       "VisitingTeam", "PFHomeTeam",
                                   "PFVisitingTeam", "HomeLine",     "VisitingLine"};
    return names;
}

QString storedLineText(const QVariant& value)
{
    return lineText(numberFromValue(value));
}

QStringList savedGameFieldTexts(const SavedGame& game)
{
    return {game.homeTeam,       game.visitingTeam,       game.pfHomeTeam,
            game.pfVisitingTeam, lineText(game.homeLine), lineText(game.visitingLine)};
}

} // namespace quorvane
