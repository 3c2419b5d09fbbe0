#pragma once

#include "rememberedweeks.h"

#include <QString>
#include <QVariant>

namespace quorvane {

class WeekFolder;

// The week number of a Week field: a number (or numeric text) rounded to the nearest whole
// number, ties to even, within the 16-bit range. A DataError names the file and the problem.
qint16 weekNumber(const QVariant& value, const QString& fileName);

// The week number of a Week field that must also be a week of the season: from 1 up to the
// week after the last one a week file is built through.
qint16 seasonWeek(const QVariant& value, const QString& fileName);

// Reads the week of the folder's football.drb and keeps the week remembered for that folder in
// step with it: the first opening of a folder only remembers it, an opening on another week
// archives the folder's saved games for the week they were saved for, clears them once and
// then remembers the new week. CurrentWeek is set when all that succeeded; on a DataError (a
// bad week, a failed archive or clear, settings that cannot be written) nothing is remembered
// as done. Returns true when the saved games were cleared. A DamagedArchive when the archive
// cannot take the sheet: then the saved games and the week remembered are left as they were,
// and CurrentWeek is set, so that the week can be shown.
bool synchroniseWeek(WeekFolder& week);

} // namespace quorvane
