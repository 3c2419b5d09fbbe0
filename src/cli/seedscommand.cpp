/*
 * Works out the playoff seeds as if the season ended after the chosen week, and prints them by
 * conference. SeasonOptions adds its options to the command line and later reads the season, the
 * week and the playoff format; seedsOf turns those three into a list of seeded clubs and tie notes
 * for each conference. CSV carries the bare seeds, while the text adds records, division leads and
 * the tie notes.
 */
#include "alignedtext.h"
#include "command.h"
#include "seasonoptions.h"

#include "data/csv.h"
#include "playoffs/seeds.h"

namespace quorvane::cli {

int runSeeds(const QStringList& arguments)
{
    CommandLine line(arguments,
                     QStringLiteral("Prints each conference's playoff seeds if the season ended "
                                    "after the week, by the league's procedure: the division "
                                    "winners first, then the wild cards, every tie broken by the "
                                    "league's steps. The text shows each club's record and "
                                    "whether it leads its division, and says which step decided "
                                    "each tie."));
    // Built before run is called, because its constructor registers the shared options on the
    // line.
    const SeasonOptions seasonOptions(line);
    const QCommandLineOption csv(QStringLiteral("csv"),
                                 QStringLiteral("Prints CSV: conference,seed,team."));
    line.addOption(csv);

    return line.run([&] {
        // Use::Week is enough here: the games after the week are not played out, and no prior is
        // asked for.
        const SeasonOptions::Input input = seasonOptions.read(line, SeasonOptions::Use::Week);
        const QList<ConferenceSeeds> conferences =
            seedsOf(input.season, input.throughWeek, input.format);
        if (line.isSet(csv)) {
            writeCsvRecord(out(), {"conference", "seed", "team"});
            for (const ConferenceSeeds& conference : conferences) {
                for (const SeededClub& club : conference.seeds) {
                    writeCsvRecord(out(),
                                   {conference.conference, QString::number(club.seed), club.team});
                }
            }
        } else {
            out() << QStringLiteral("The seeds if the season ended after week %1.\n")
                         .arg(input.throughWeek);
            for (const ConferenceSeeds& conference : conferences) {
                out() << '\n' << conference.conference << '\n';
                QList<QStringList> rows;
                for (const SeededClub& club : conference.seeds) {
                    // The last cell stays empty for a club that does not lead its division, so
                    // each row keeps four cells to match the four captions.
                    rows << QStringList{
                        QString::number(club.seed), club.team, club.record.text(),
                        club.divisionLeader ? QStringLiteral("leads ") + club.division : QString()};
                }
                writeAligned(out(), {"seed", "team", "W-L-T", "division"},
                             {true, false, false, false}, rows);
                // The tie notes follow the table of their own conference, a line each; a
                // conference without ties adds nothing.
                for (const QString& tie : conference.ties)
                    out() << tie << '\n';
            }
        }
        out() << Qt::flush;
        return exitStatus::success;
    });
}

} // namespace quorvane::cli
