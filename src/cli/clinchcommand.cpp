/*
 * Works out which goals each club has settled after a week and prints them as text tables, as CSV,
 * or as the conditions for the week to come. runClinch declares its options on a CommandLine and
 * does the work in the body it hands to run(), which turns a usage or data error thrown there into
 * an exit status. The body checks the options, then takes one of two paths: nextWeekScenarios()
 * for --scenarios, or a ClinchSearch whose marks feed the CSV or the tables. A club is an index
 * throughout, the same one for the season's teams, the marks, the places and the records.
 */
#include "alignedtext.h"
#include "command.h"
#include "seasonoptions.h"

#include "clinch/clinchsearch.h"
#include "clinch/clinchtext.h"
#include "clinch/scenarios.h"
#include "data/csv.h"
#include "season/alignment.h"

#include <thread>

namespace quorvane::cli {

namespace {
constexpr int mostThreads = 1024;
// Must stay below the largest 32-bit int, 2,147,483,647, because CommandLine::wholeNumber() takes
// its bounds and returns its result as int.
constexpr int mostBudget = 2'000'000'000;
} // namespace

int runClinch(const QStringList& arguments)
{
    CommandLine line(
        arguments,
        QStringLiteral(
            "Prints whether each club has clinched, or is eliminated from, a playoff place, its "
            "division's title and its conference's first seed after the week, proved over every "
            "way the games left can end (a home win, a tie or a visitor win). While games "
            "remain, the steps of the league's procedure that compare points and the coin toss "
            "may go either way, and strength of victory and of schedule count only where no "
            "result left can change them. A goal is open when a season with it and one without "
            "it were both found, unknown when the search ran out of its budget first. The text "
            "gives the league's letters beside the records (x a playoff place, y the division, z "
            "the first seed, e eliminated) and, for each mark that a tie-break decided, the "
            "steps that did."));
    const SeasonOptions seasonOptions(line);
    const QCommandLineOption csv(
        QStringLiteral("csv"),
        QStringLiteral("Prints CSV: %1, each mark clinched, eliminated, open or unknown.")
            .arg(clinchCsvHeader().join(QLatin1Char(','))));
    const QCommandLineOption threads(
        QStringLiteral("threads"),
        QStringLiteral("The threads to decide on (1 to %1; every core when not given).")
            .arg(mostThreads),
        QStringLiteral("T"));
    // The default shown in the help comes from a default-made Options, the same source as the
    // fallback used in the body, so the two cannot drift apart.
    const QCommandLineOption budget(
        QStringLiteral("budget"),
        QStringLiteral("The most positions one search may visit before it says unknown (1 to "
                       "%1; %2 when not given).")
            .arg(mostBudget)
            .arg(ClinchSearch::Options{}.budget),
        QStringLiteral("N"));
    const QCommandLineOption scenarios(
        QStringLiteral("scenarios"),
        QStringLiteral("Prints, in place of the marks, what each club needs from next week's "
                       "games to clinch a goal or to be eliminated from one: the fewest "
                       "and shortest conditions, OR of ANDs, that cover exactly the results that "
                       "do it."));
    const QCommandLineOption onlyTeam(
        QStringLiteral("team"),
        QStringLiteral("With --scenarios, the one club to tell of, by its full name."),
        QStringLiteral("TEAM"));
    line.addOptions({csv, threads, budget, scenarios, onlyTeam});

    // The body captures the options above by reference, which holds because run() calls it before
    // runClinch returns.
    return line.run([&] {
        ClinchSearch::Options options;
        // hardware_concurrency() may return 0 when the number of cores is not known; the max turns
        // that into one thread.
        options.threads = line.wholeNumber(threads, 1, mostThreads,
                                           int(std::max(1u, std::thread::hardware_concurrency())));
        // options.budget is read as the fallback before it is assigned, so without --budget it
        // keeps its default.
        options.budget = line.wholeNumber(budget, 1, mostBudget, int(options.budget));
        const SeasonOptions::Input input = seasonOptions.read(line, SeasonOptions::Use::PlayOut);
        // --team only narrows the scenarios, so without --scenarios it is refused rather than
        // silently ignored. This check and the next come after the season is read, so an error
        // thrown by the reading is reported ahead of them.
        if (line.isSet(onlyTeam) && !line.isSet(scenarios))
            throw UsageError(QStringLiteral("--team goes with --scenarios (see --help)."));
        if (line.isSet(scenarios) && line.isSet(csv))
            throw UsageError(QStringLiteral("--scenarios prints text only (see --help)."));
        if (line.isSet(scenarios)) {
            // -1 can be no club's index; it tells the search that no single club was picked.
            const int only = line.isSet(onlyTeam) ? clubOf(input.season, line.value(onlyTeam)) : -1;
            // The scenarios are about the week after the last one counted: with throughWeek 14 the
            // heading says week 15.
            out()
                << QStringLiteral("What each club needs in week %1:\n").arg(input.throughWeek + 1);
            const std::vector<Scenario> found =
                nextWeekScenarios(input.season, input.throughWeek, input.format, options, only);
            for (const Scenario& scenario : found)
                out() << scenario.text << '\n';
            if (found.empty())
                out() << QStringLiteral("No club can clinch a goal or be eliminated next week.\n");
            out() << Qt::flush;
            return exitStatus::success;
        }
        const ClinchSearch search(input.season, input.throughWeek, input.format);
        // Holds one entry for each club, looked up below by the same index as input.season.teams.
        const std::vector<ClubMarks> marks = search.run(options);
        const Seeding& seeding = search.seeding();
        const ClubPlaces& places = search.places();

        // The clubs by conference (by name), division (East, North, South, West) and the
        // division's order now.
        SeasonSeeds now = seeding.emptySeeds();
        // The search's seeding is held by const reference, so seed() is called on a temporary
        // copy; the result lands in now, which emptySeeds() has shaped for it.
        Seeding(seeding).seed(search.recordsSoFar(), now);
        QList<std::vector<int>> divisions;
        // Each conference goes through all the divisions and keeps its own, so the outer list ends
        // up grouped by conference, with one vector of clubs for each division.
        for (const int conference : seeding.conferencesByName()) {
            QList<std::vector<int>> own;
            for (int division = 0; division < seeding.divisionCount(); ++division) {
                const std::span<const int> clubs = seeding.divisionClubs(now, division);
                // The test for an empty division has to come first, as front() needs a club. It
                // also guarantees that every vector kept has one, which rank() and the table
                // headings rely on. One club is enough to tell the conference of the whole
                // division.
                if (!clubs.empty() && places.conference[clubs.front()] == conference)
                    own << std::vector<int>(clubs.begin(), clubs.end());
            }
            // A division's place in allDivisions() is its sort key; a name missing from that list
            // would get -1 and come first.
            const auto rank = [&](const std::vector<int>& clubs) {
                return allDivisions().indexOf(input.season.teams[clubs.front()].division);
            };
            // Only whole divisions change places here. The clubs inside each vector keep the order
            // that seed() gave them.
            std::stable_sort(own.begin(), own.end(),
                             [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
            divisions << own;
        }

        // The CSV has the clubs in the same order as the text, but as one run of rows: conference
        // and division are columns instead of headings.
        if (line.isSet(csv)) {
            writeCsvRecord(out(), clinchCsvHeader());
            for (const std::vector<int>& clubs : divisions) {
                for (const int club : clubs) {
                    const SeasonTeam& team = input.season.teams[club];
                    writeCsvRecord(out(), clinchCsvRow(team.name, team.conference, team.division,
                                                       marks[club]));
                }
            }
            out() << Qt::flush;
            return exitStatus::success;
        }

        out() << QStringLiteral("Clinched and eliminated after week %1 (%2 games left; %3).\n")
                     .arg(input.throughWeek)
                     .arg(search.gamesLeft())
                     .arg(clinchLegend());
        // Collected over all the divisions and printed after the last table, so that the tables
        // are not broken up by sentences.
        QStringList reasons;
        for (const std::vector<int>& clubs : divisions) {
            const SeasonTeam& first = input.season.teams[clubs.front()];
            out() << '\n' << first.conference << ' ' << first.division << '\n';
            QList<QStringList> rows;
            for (const int club : clubs) {
                const SeasonTeam& team = input.season.teams[club];
                const ClubMarks& own = marks[club];
                // The six cells must stay in step with the six headings and six flags given to
                // writeAligned() below.
                rows << QStringList{clinchLetter(own),
                                    team.name,
                                    search.recordsSoFar().record(club).text(),
                                    markKey(own.mark(Goal::Playoffs)),
                                    markKey(own.mark(Goal::DivisionTitle)),
                                    markKey(own.mark(Goal::FirstSeed))};
                // A club can add up to one sentence for each goal; an empty reason means there is
                // nothing to tell for that goal.
                for (const Goal goal : allGoals) {
                    const QString reason =
                        clinchReason(team.name, team.conference, team.division, goal, own);
                    if (!reason.isEmpty())
                        reasons << reason;
                }
            }
            writeAligned(out(), {"", "team", "W-L-T", "playoffs", "division", "first seed"},
                         {false, false, false, false, false, false}, rows);
        }
        // The blank line that sets the reasons apart is written only when there are some.
        if (!reasons.isEmpty())
            out() << '\n' << reasons.join(QLatin1Char('\n')) << '\n';
        out() << Qt::flush;
        return exitStatus::success;
    });
}

} // namespace quorvane::cli
