/*
 * Prints the draft order as it would stand after a given week, as CSV or as a table followed by
 * the ties that were broken. The data passes through in one direction: the season's teams give the
 * places, the games up to the week give the records, the seeding turns those into playoff clubs,
 * and draftOrder() ranks the clubs from the records and that split. Both forms of output walk the
 * same list of picks, so they agree on the order.
 */
#include "alignedtext.h"
#include "command.h"
#include "seasonoptions.h"

#include "data/csv.h"
#include "data/listtext.h"
#include "league/draftorder.h"
#include "league/seeding.h"

namespace quorvane::cli {

namespace {
// A share as the league prints one: ".529", "1.000".
QString shareText(const Fraction& share)
{
    // The conversion comes before the division so that the decimals are kept: 9/17 is 0.5294,
    // printed as "0.529" and cut to ".529". A full share gives "1.000", which has no leading zero
    // to cut.
    const double value = double(share.numerator) / double(share.denominator);
    const QString text = QString::number(value, 'f', 3);
    return text.startsWith(QLatin1String("0.")) ? text.mid(1) : text;
}
} // namespace

int runDraft(const QStringList& arguments)
{
    CommandLine line(
        arguments,
        QStringLiteral(
            "Prints the order in which the clubs would choose in the next draft if the season "
            "ended after the week, by the league's rule: the clubs that miss the playoffs first, "
            "then the playoff clubs (by record, since their playoffs are still to be played), "
            "each group worst first; of clubs level, the lower strength of schedule first, then "
            "the club that would lose the tie-break (the division's procedure, the seeding's "
            "steps within a conference, and between conferences their games against each "
            "other, common games, strength of victory, the points ranking in the league, net "
            "points). The text says which step broke each tie."));
    const SeasonOptions seasonOptions(line);
    const QCommandLineOption csv(QStringLiteral("csv"),
                                 QStringLiteral("Prints CSV: pick,team,playoffs."));
    line.addOption(csv);

    return line.run([&] {
        const SeasonOptions::Input input = seasonOptions.read(line, SeasonOptions::Use::Week);
        // One shared object goes to both the records and the seeding, so a club's index means the
        // same in each.
        const auto places = std::make_shared<const ClubPlaces>(placesOf(input.season.teams));
        const LeagueRecords records = recordsThrough(input.season, places, input.throughWeek);
        Seeding seeding(places, input.format);
        SeasonSeeds seeds = seeding.emptySeeds();
        seeding.seed(records, seeds);
        // One entry for each club: 0 for a club that misses the playoffs, 1 for one that is in
        // them. It steers draftOrder() and is used again below for the playoffs column.
        std::vector<int> group(places->clubCount(), 0);
        for (const int club : seeds.seeds) {
            // A negative entry names no club and would index outside group, so it is passed over.
            if (club >= 0)
                group[club] = 1;
        }
        // Comes in picking order, so a pick's number is its index plus one.
        const std::vector<DraftPick> picks = draftOrder(records, group);
        const auto name = [&](int club) { return input.season.teams[club].name; };

        if (line.isSet(csv)) {
            // The CSV leaves out the tie-breaks; they are told only in the text.
            writeCsvRecord(out(), {"pick", "team", "playoffs"});
            for (std::size_t i = 0; i < picks.size(); ++i) {
                writeCsvRecord(out(), {QString::number(i + 1), name(picks[i].club),
                                       group[picks[i].club] ? "yes" : "no"});
            }
            out() << Qt::flush;
            return exitStatus::success;
        }
        out() << QStringLiteral("The draft order if the season ended after week %1 (the playoff "
                                "clubs by record, their playoffs still to be played).\n\n")
                     .arg(input.throughWeek);
        QList<QStringList> rows;
        QStringList ties;
        for (std::size_t i = 0; i < picks.size(); ++i) {
            const DraftPick& pick = picks[i];
            rows << QStringList{QString::number(i + 1), name(pick.club),
                                records.record(pick.club).text(),
                                shareText(strengthOfSchedule(records, pick.club)),
                                group[pick.club] ? QStringLiteral("playoffs") : QString()};
            // Without a deciding step there is no tie to explain, so the pick gets its row but no
            // sentence.
            if (pick.step == TieStep::None)
                continue;
            QStringList others;
            for (const int club : pick.levelWith)
                others << name(club);
            // The three texts are filled in by one arg() call, so a name that happened to contain
            // something like %4 would not be replaced in turn.
            ties << QStringLiteral("Pick %1: %2 before %3, by %4.")
                        .arg(i + 1)
                        .arg(name(pick.club), listText(others), tieStepText(pick.step));
        }
        // The last heading is empty because its cells speak for themselves: "playoffs" or nothing.
        // Headings, flags and cells have to stay five each.
        writeAligned(out(), {"pick", "team", "W-L-T", "schedule", ""},
                     {true, false, false, true, false}, rows);
        for (const QString& tie : ties)
            out() << tie << '\n';
        out() << Qt::flush;
        return exitStatus::success;
    });
}

} // namespace quorvane::cli
