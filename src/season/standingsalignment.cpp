/*
 * Works out which of the league's alignments a week file follows from the division names in its
 * Standings rows. The names are first checked one by one and then matched together, since a name
 * can belong to both alignments, as East and West do, and only the whole set can tell.
 */
#include "standingsalignment.h"

#include "data/dataerror.h"
#include "data/footballfile.h"
#include "data/sqliteconnection.h"

namespace quorvane {

Alignment standingsAlignment(const FootballFile& football)
{
    const QString file = football.connection().displayName();
    QStringList divisions;
    for (const StandingsRow& row : football.standings()) {
        const QString division = row.value(QStringLiteral("Division")).toString();
        // Checked row by row so that the message can name the team; after this loop, a failed
        // match can only mean mixed alignments.
        if (!allDivisions().contains(division)) {
            throw DataError(
                QStringLiteral(
                    "Table Standings in %1 gives %2 the division \"%3\", which is not %4.")
                    .arg(file, row.value(QStringLiteral("Team")).toString(), division,
                         divisionListText(allDivisions())
                             .replace(QStringLiteral(" and "), QStringLiteral(" or "))));
        }
        divisions << division;
    }
    const std::optional<Alignment> alignment = alignmentOf(divisions);
    if (!alignment) {
        throw DataError(
            QStringLiteral("Table Standings in %1 holds the divisions %2, which mix the "
                           "league's two alignments (East, Central and West; East, "
                           "North, South and West).")
                .arg(file, divisionListText(divisions)));
    }
    return *alignment;
}

} // namespace quorvane
