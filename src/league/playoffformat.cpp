/*
 * Settles how many seeds a conference gets, from the year when it is known and otherwise from the
 * club names, then the divisions.
 */
#include "playoffformat.h"

#include "season/alignment.h"
#include "season/clubs.h"

#include <QDate>
#include <QSet>

namespace quorvane {

namespace {
constexpr int firstSeasonOfSeven = 2020;
} // namespace

PlayoffFormat playoffFormatOf(int season)
{
    return PlayoffFormat{season >= firstSeasonOfSeven ? 7 : 6};
}

PlayoffFormat playoffFormatOf(const Season& season)
{
    if (season.year > 0)
        return playoffFormatOf(season.year);
    QSet<QString> names;
    QStringList divisions;
    for (const SeasonTeam& team : season.teams) {
        names.insert(team.name);
        divisions << team.division;
    }
    const ClubsTable& table = ClubsTable::builtIn();
    // The table knows every season from its first to this year's.
    for (int year = QDate::currentDate().year(); year >= table.firstSeason(); --year) {
        QSet<QString> clubs;
        for (const Club& club : table.clubsOf(year))
            clubs.insert(club.name);
        // Sets ignore order but need the same names on both sides, so one renamed club rules a
        // year out; counting down makes the latest match win.
        if (clubs == names)
            return playoffFormatOf(year);
    }
    return PlayoffFormat{alignmentOf(divisions) == Alignment::Classic ? 6 : 7};
}

} // namespace quorvane
