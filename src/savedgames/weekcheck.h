#pragma once

#include <QString>
#include <QVariant>

namespace quorvane {

class FootballFile;
class SavedGamesStore;

// Where the week of the last kept saved-games list is remembered.
namespace weekSetting {
inline const QString application = QStringLiteral("Orvexa");
inline const QString section = QStringLiteral("Settings");
inline const QString key = QStringLiteral("CurWk");
} // namespace weekSetting

// The week number of a Week field: a number (or numeric text) rounded to the nearest whole
// number, ties to even, within the 16-bit range. A DataError names the file and the problem.
qint16 weekNumber(const QVariant& value, const QString& fileName);

// Reads the week of football into CurrentWeek and keeps the remembered week in step with it:
// the first run only remembers it, a run on another week remembers the new one and clears the
// saved games once, archiving them for the week they were saved for. Returns true when the
// saved games were cleared.
bool synchroniseWeek(const FootballFile& football, SavedGamesStore& savedGames);

} // namespace quorvane
