/*
 * Orders a division by club numbers: names become places in season.teams, TieBreaking reorders
 * those against the records through the given week, and the numbers become names again.
 */
#include "divisionorder.h"

#include "season/leaguerecords.h"
#include "tiebreaking.h"

namespace quorvane {

QStringList orderDivision(const Season& season, const QStringList& divisionClubs, int throughWeek)
{
    const auto places = std::make_shared<const ClubPlaces>(placesOf(season.teams));
    const LeagueRecords records = recordsThrough(season, places, throughWeek);
    QStringList names = divisionClubs;
    // A name given twice would otherwise enter the tie-breaking as two clubs.
    names.removeDuplicates();
    std::vector<int> clubs;
    for (const QString& name : names)
        clubs.push_back(places->find(name));
    TieBreaking(places->clubCount()).orderDivision(records, clubs);
    QStringList ordered;
    for (const int club : clubs)
        ordered << season.teams[club].name;
    return ordered;
}

} // namespace quorvane
