#include "weekcheck.h"

#include "currentweek.h"
#include "data/dataerror.h"
#include "data/datafiles.h"
#include "data/footballfile.h"
#include "data/numbertext.h"
#include "data/savedgamesstore.h"
#include "data/settingsstore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quorvane {

namespace {
// The remembered week as the archive records it: the program writes whole numbers; a setting
// edited by hand is rounded and kept within the range of a week.
int sheetWeek(double remembered)
{
    return static_cast<int>(std::clamp(std::nearbyint(remembered),
                                       double(std::numeric_limits<qint16>::min()),
                                       double(std::numeric_limits<qint16>::max())));
}
} // namespace

qint16 weekNumber(const QVariant& value, const QString& fileName)
{
    const QString where = QStringLiteral("The week in table Week of %1").arg(fileName);
    if (value.isNull())
        throw DataError(where + QStringLiteral(" is missing."));
    const std::optional<double> number = numberFromValue(value);
    if (!number)
        throw DataError(where + QStringLiteral(" is not a number: \"%1\".").arg(value.toString()));
    // nearbyint rounds in the default mode, to nearest with ties to even: 6.5 -> 6, 7.5 -> 8.
    const double rounded = std::nearbyint(*number);
    if (rounded < std::numeric_limits<qint16>::min() ||
        rounded > std::numeric_limits<qint16>::max())
        throw DataError(where + QStringLiteral(" is out of range: %1.").arg(shortestText(*number)));
    return static_cast<qint16>(rounded);
}

bool synchroniseWeek(const FootballFile& football, SavedGamesStore& savedGames)
{
    CurrentWeek = weekNumber(football.week(), files::football);
    const QString weekText = QString::number(CurrentWeek);

    // A remembered week that is not a number is treated as never written.
    const std::optional<double> remembered = numberFromValue(
        ReadSetting(weekSetting::application, weekSetting::section, weekSetting::key));
    if (!remembered) {
        WriteSetting(weekSetting::application, weekSetting::section, weekSetting::key, weekText);
        return false;
    }
    if (*remembered == CurrentWeek)
        return false;
    WriteSetting(weekSetting::application, weekSetting::section, weekSetting::key, weekText);
    savedGames.archiveAndClear(sheetWeek(*remembered));
    return true;
}

} // namespace quorvane
