#include "weekcheck.h"

#include "data/dataerror.h"
#include "data/datafiles.h"
#include "data/numbertext.h"
#include "data/savedgamesstore.h"
#include "data/weekfolder.h"
#include "season/season.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quorvane {

namespace {
QString weekField(const QString& fileName)
{
    return QStringLiteral("The week in table Week of %1").arg(fileName);
}

// A week file is built through a week of the season at most; its own week is the one after.
constexpr int lastFileWeek = lastThroughWeek + 1;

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
    const QString where = weekField(fileName);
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

qint16 seasonWeek(const QVariant& value, const QString& fileName)
{
    const qint16 week = weekNumber(value, fileName);
    if (week < 1 || week > lastFileWeek) {
        throw DataError(
            weekField(fileName) +
            QStringLiteral(" is %1, not a week from 1 to %2.").arg(week).arg(lastFileWeek));
    }
    return week;
}

FolderWeek folderWeek(const WeekFolder& week)
{
    return FolderWeek{seasonWeek(week.football().week(), files::football),
                      week.football().season()};
}

bool synchroniseWeek(WeekFolder& week)
{
    const auto [fileWeek, fileSeason] = folderWeek(week);

    RememberedWeeks remembered;
    const QString rememberedText = remembered.weekOf(week.folder());
    // A remembered week that is not a number is treated as never written.
    const std::optional<double> rememberedWeek = numberFromValue(rememberedText);
    const bool newWeek = rememberedWeek && *rememberedWeek != fileWeek;
    // The games go first, and the new week is remembered only once they are gone: a move that
    // fails leaves the old week remembered, to be tried again. Each game knows the week it was
    // saved for, so that a folder copied and built for a later week still files its games
    // under theirs; a game saved before games recorded it goes with the week remembered. A
    // DamagedArchive leaves them as they are, for the next start to try again.
    const bool archived = week.savedGames().archiveOtherWeeks(
        {fileSeason, fileWeek},
        newWeek ? std::optional<int>(sheetWeek(*rememberedWeek)) : std::nullopt);
    const bool sameWeek = rememberedWeek && !newWeek;
    remembered.remember(week.folder(), sameWeek ? rememberedText : QString::number(fileWeek));
    return archived;
}

} // namespace quorvane
