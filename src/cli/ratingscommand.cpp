/*
 * Learns the clubs' ratings for the week in the current folder and prints them ranked. The work
 * runs in the body handed to line.run: the football and teams files are opened as a pair,
 * weekRatings turns them into ratings or nothing, and ranked() gives the one list that both the
 * CSV and the aligned table walk. The two forms therefore share their order, and differ in number
 * format and in the summary printed above the table.
 */
#include "alignedtext.h"
#include "command.h"

#include "data/accessconverter.h"
#include "data/csv.h"
#include "data/dataerror.h"
#include "data/datafiles.h"
#include "data/footballfile.h"
#include "data/weekfolder.h"
#include "ratings/weekratings.h"

#include <QDir>

namespace quorvane::cli {

int runRatings(const QStringList& arguments)
{
    CommandLine line(
        arguments,
        QStringLiteral(
            "Prints every club's ratings for the week of the week files in the working folder, "
            "best first: learnt from the games played before the week (table Games) and from the "
            "seasons before (the prior that build keeps in football.drb). Attack is the points a "
            "club scores beyond an average club, defence the points it keeps an opponent below "
            "an average club's, net (attack plus defence) how many points it is better than an "
            "average club on a neutral field."));
    const QCommandLineOption csv(
        QStringLiteral("csv"),
        QStringLiteral("Prints CSV: rank,team,attack,defence,net, in points with two decimals."));
    line.addOption(csv);

    return line.run([&] {
        AccessConverter converter;
        const WeekFilePair pair = openWeekFilePair(QDir::currentPath(), converter);
        // An empty result ends the command with a data error before anything is printed, so a
        // caller never gets a header with no clubs under it for this reason.
        const std::optional<Ratings> ratings = weekRatings(*pair.football, pair.teams);
        if (!ratings)
            throw DataError(noGamesForRatings(files::football));

        const QList<ClubRating> ranked = ratings->ranked();
        if (line.isSet(csv)) {
            writeCsvRecord(out(), {"rank", "team", "attack", "defence", "net"});
            for (int rank = 0; rank < ranked.size(); ++rank) {
                const ClubRating& club = ranked[rank];
                // The loop counts from 0 and the printed rank from 1. QString::number ignores the
                // locale, so 3.456 is written as 3.46 with a point everywhere, and the decimal
                // mark cannot clash with the commas between the fields.
                writeCsvRecord(out(), {QString::number(rank + 1), club.team,
                                       QString::number(club.attack, 'f', 2),
                                       QString::number(club.defence, 'f', 2),
                                       QString::number(club.net(), 'f', 2)});
            }
        } else {
            out() << ratingsSummary(*ratings) << "\n\n";
            QList<QStringList> rows;
            for (int rank = 0; rank < ranked.size(); ++rank) {
                const ClubRating& club = ranked[rank];
                rows << QStringList{QString::number(rank + 1), club.team, ratingText(club.attack),
                                    ratingText(club.defence), ratingText(club.net())};
            }
            writeAligned(out(), {"Rank", "Team", "Attack", "Defence", "Net"},
                         {true, false, true, true, true}, rows);
        }
        out() << Qt::flush;
        return exitStatus::success;
    });
}

} // namespace quorvane::cli
