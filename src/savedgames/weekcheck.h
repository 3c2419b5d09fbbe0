#pragma once

#include "rememberedweeks.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace quorvane {

class WeekFolder;

// The week number of a Week field: a number (or numeric text) rounded to the nearest whole
// number, ties to even, within the 16-bit range. A DataError names the file and the problem.
qint16 weekNumber(const QVariant& value, const QString& fileName);

// The week number of a Week field that must also be a week of the season: from 1 up to the
// week after the last one a week file is built through.
qint16 seasonWeek(const QVariant& value, const QString& fileName);

// The week a folder is on, as its football.drb gives it: the one source of "this week" for
// the windows and commands on the folder.
struct FolderWeek {
    qint16 week = 0;           // a week of the season (seasonWeek)
    std::optional<int> season; // the season football.drb names; nothing in older files
    bool operator==(const FolderWeek&) const = default;
};

// The week and season of the folder's football.drb; a DataError as seasonWeek's.
FolderWeek folderWeek(const WeekFolder& week);

// Reads the week and season of the folder's football.drb and keeps the folder's saved games and
// its remembered week in step with them: the saved games of another week go to the archive,
// each under the week and season it was saved for; a game that records no week goes when the
// folder is opened on another week than the one remembered for it, under that one. The first
// opening of a folder only remembers its week. On a DataError (a bad week or season, a failed
// archive, settings that cannot be written) nothing is remembered as done. Returns true when
// saved games went to the archive. A DamagedArchive when the archive cannot take them: then the
// saved games and the week remembered are left as they were, and the week can still be shown.
bool synchroniseWeek(WeekFolder& week);

} // namespace quorvane
