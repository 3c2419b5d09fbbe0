/*
 * Prints the playoff seeds as they stand after a week, as CSV or as a table for each conference.
 * The season comes from SeasonOptions and the order from seedsOf, which both outputs share. The
 * text output also runs the clinch search, turns its marks into letters by club name and joins
 * them to the seeded clubs, then adds the notes on ties under each table.
 */
#include "alignedtext.h"
#include "command.h"
#include "seasonoptions.h"

#include "clinch/clinchsearch.h"
#include "clinch/clinchtext.h"
#include "data/csv.h"
#include "playoffs/seeds.h"

#include <thread>

namespace quorvane::cli {

int runSeeds(const QStringList& arguments)
{
    CommandLine line(arguments,
                     QStringLiteral("Prints each conference's playoff seeds if the season ended "
                                    "after the week, by the league's procedure: the division "
                                    "winners first, then the wild cards, every tie broken by the "
                                    "league's steps. The text shows each club's record, its "
                                    "letter where it has clinched a playoff place (x), its "
                                    "division (y) or the first seed (z), as clinch proves them, "
                                    "and whether it leads its division, and says which step "
                                    "decided each tie."));
    const SeasonOptions seasonOptions(line);
    const QCommandLineOption csv(QStringLiteral("csv"),
                                 QStringLiteral("Prints CSV: conference,seed,team."));
    line.addOption(csv);

    return line.run([&] {
        // Use::Week is enough here: nothing is played out, so no prior is read.
        const SeasonOptions::Input input = seasonOptions.read(line, SeasonOptions::Use::Week);
        const QList<ConferenceSeeds> conferences =
            seedsOf(input.season, input.throughWeek, input.format);
        // The CSV branch holds the seeds alone and so does without the clinch search.
        if (line.isSet(csv)) {
            writeCsvRecord(out(), {"conference", "seed", "team"});
            for (const ConferenceSeeds& conference : conferences) {
                for (const SeededClub& club : conference.seeds) {
                    writeCsvRecord(out(),
                                   {conference.conference, QString::number(club.seed), club.team});
                }
            }
        } else {
            ClinchSearch::Options options;
            // hardware_concurrency() may return 0 when the number of cores is unknown; the search
            // is then given one thread.
            options.threads = int(std::max(1u, std::thread::hardware_concurrency()));
            // Keyed by the club's name, the same text as SeededClub::team. A club without a mark
            // has no entry or an empty one, and value() below gives an empty cell for either.
            const QHash<QString, QString> letters =
                lettersByName(marksByName(input.season, input.throughWeek, input.format, options));
            out() << QStringLiteral("The seeds if the season ended after week %1 (%2).\n")
                         .arg(input.throughWeek)
                         .arg(clinchLegend());
            for (const ConferenceSeeds& conference : conferences) {
                out() << '\n' << conference.conference << '\n';
                QList<QStringList> rows;
                for (const SeededClub& club : conference.seeds) {
                    // The order of the cells is the order of the captions further down. The letter
                    // has to stay at index 1, where both the test for letters and the removal of
                    // the column look for it.
                    rows << QStringList{
                        QString::number(club.seed), letters.value(club.team), club.team,
                        club.record.text(),
                        club.divisionLeader ? QStringLiteral("leads ") + club.division : QString()};
                }
                // The letters' column only where a club has one.
                const bool lettered =
                    std::any_of(rows.begin(), rows.end(),
                                [](const QStringList& row) { return !row[1].isEmpty(); });
                // Decided for each conference by itself, so one table may have the column and the
                // next may not. Rows, captions and alignments have to shrink together: five of
                // each with letters, four without.
                if (!lettered) {
                    for (QStringList& row : rows)
                        row.removeAt(1);
                }
                writeAligned(out(),
                             lettered ? QStringList{"seed", "", "team", "W-L-T", "division"}
                                      : QStringList{"seed", "team", "W-L-T", "division"},
                             lettered ? QList<bool>{true, false, false, false, false}
                                      : QList<bool>{true, false, false, false},
                             rows);
                // The ties are whole sentences, so they follow the table as plain lines instead of
                // widening a column.
                for (const QString& tie : conference.ties)
                    out() << tie << '\n';
            }
        }
        out() << Qt::flush;
        return exitStatus::success;
    });
}

} // namespace quorvane::cli
