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

PlayoffFormat playoffFormatOfClubs(const QList<SeasonTeam>& teams)
{
    QSet<QString> names;
    QStringList divisions;
    for (const SeasonTeam& team : teams) {
        names.insert(team.name);
        divisions << team.division;
    }
    const ClubsTable& table = ClubsTable::builtIn();
    // The clubs of a season never change after it is over, so the latest season that matches
    // is at most this year's.
    for (int season = QDate::currentDate().year(); season >= table.firstSeason(); --season) {
        QSet<QString> clubs;
        for (const Club& club : table.clubsOf(season))
            clubs.insert(club.name);
        if (clubs == names)
            return playoffFormatOf(season);
    }
    return PlayoffFormat{alignmentOf(divisions) == Alignment::Classic ? 6 : 7};
}

} // namespace quorvane
