/*
 * Plays the rest of a season out many times and prints what the clubs achieved in those seasons.
 * The options are checked first, then SeasonOptions supplies the season and its models,
 * SeasonSimulation plays it, and chancesByConference groups the counts by club and conference. One
 * of three outputs follows from the same Chances: the games that matter, the draft picks or the
 * playoff chances. The first two return from within their branches, and the last is what remains.
 * The counts are turned into shares only when printed, by dividing by the seasons played.
 */
#include "alignedtext.h"
#include "command.h"
#include "seasonoptions.h"

#include "data/csv.h"
#include "playoffs/chancestable.h"
#include "playoffs/gamesthatmatter.h"
#include "playoffs/simulation.h"
#include "playoffs/weekmodels.h"
#include "prediction/predictionmodel.h"

#include <limits>
#include <thread>

namespace quorvane::cli {

namespace {
// Limits of --sims and --threads, used both in the help text and in the range checks, so the two
// cannot drift apart.
constexpr int mostSeasons = 10'000'000;
constexpr int mostThreads = 1024;
} // namespace

int runSimulate(const QStringList& arguments)
{
    CommandLine line(
        arguments,
        QStringLiteral(
            "Plays the rest of the season out many times from the week on and prints each "
            "club's chances: its mean wins, and the share of the seasons in which it won its "
            "division, made the playoffs, had each seed, won its conference and the league. The "
            "games played by the week stand; every later game is drawn from the model's "
            "predicted margin (a normal distribution: spread %1 points by the classic formula; "
            "by the ratings, each season's ratings drawn from their doubt and a game's margin "
            "%2 points around theirs) and total, in whole points, a level score about once in "
            "300 games, or, where the results give a home_win_probability, so that the home club "
            "wins with that chance. Each season is "
            "seeded as seeds does and its playoffs played out, the better seed at home, the "
            "final on neutral ground.")
            .arg(forecastMarginSpread)
            .arg(ratingsConstants().marginSpread));
    const SeasonOptions seasonOptions(line);
    const QCommandLineOption sims(
        QStringLiteral("sims"),
        QStringLiteral("The seasons played out (1 to %1; 10000 when not given).").arg(mostSeasons),
        QStringLiteral("N"));
    const QCommandLineOption seed(
        QStringLiteral("seed"),
        QStringLiteral("The random seed (0 to %1; 1 when not given): the same seed gives the same "
                       "figures, whatever the number of threads.")
            .arg(std::numeric_limits<int>::max()),
        QStringLiteral("S"));
    const QCommandLineOption threads(
        QStringLiteral("threads"),
        QStringLiteral("The threads to play them on (1 to %1; every core when not given).")
            .arg(mostThreads),
        QStringLiteral("T"));
    // The last argument makes ratings the option's default value, so line.choice below has a value
    // to look at when --model is not given.
    const QCommandLineOption model(
        QStringLiteral("model"),
        QStringLiteral("The model that predicts the games left: ratings (the default; the clubs' "
                       "ratings learnt from the season so far, whose chances of winning are "
                       "calibrated) or classic (the season averages, as Calculate predicts)."),
        QStringLiteral("classic|ratings"), modelKey(PredictionModel::Ratings));
    // The example header is built for two seeds and its seed_2 is then replaced by an ellipsis,
    // which stands for however many seeds the format has.
    const QCommandLineOption csv(
        QStringLiteral("csv"),
        QStringLiteral("Prints CSV, a row a club: %1 (as many seeds as a conference has), the "
                       "wins a mean, each chance from 0 to 1.")
            .arg(chancesCsvHeader(2).join(QLatin1Char(',')).replace("seed_2", QChar(0x2026))));
    const QCommandLineOption draft(
        QStringLiteral("draft"),
        QStringLiteral("Prints, in place of the chances of the playoffs, each club's chance of "
                       "each of the first ten picks of the next draft (as draft orders it, the "
                       "playoff clubs by the round they went out in); with --csv, "
                       "team,pick_1,…,pick_10."));
    const QCommandLineOption mattering(
        QStringLiteral("games-that-matter"),
        QStringLiteral("Prints, in place of the chances, the games left whose result moves a "
                       "club's chance of a playoff place most, with its chance if either side "
                       "wins, counted in the same seasons: five a club, or ten of --team's."));
    const QCommandLineOption onlyTeam(
        QStringLiteral("team"),
        QStringLiteral("With --games-that-matter, the one club to tell of, by its full name."),
        QStringLiteral("TEAM"));
    // Declared together before run() starts, since the body looks each of them up on the line.
    line.addOptions({sims, seed, threads, model, csv, draft, mattering, onlyTeam});

    return line.run([&] {
        SeasonSimulation::Options options;
        options.seasons = line.wholeNumber(sims, 1, mostSeasons, 10'000);
        // The range starts at 0, so the conversion to an unsigned type keeps the number as it was
        // typed.
        options.seed = std::uint64_t(line.wholeNumber(seed, 0, std::numeric_limits<int>::max(), 1));
        // Without --threads the default is the number of cores, or 1 where hardware_concurrency()
        // reports 0 because it cannot tell.
        options.threads = line.wholeNumber(threads, 1, mostThreads,
                                           int(std::max(1u, std::thread::hardware_concurrency())));
        // These two flags go to the simulation as well as choosing the output, so they have to be
        // set before run().
        options.draft = line.isSet(draft);
        options.gamesThatMatter = line.isSet(mattering);
        // Refused before the season is read, since --team chooses among the clubs of the
        // --games-that-matter output and has no part in the others.
        if (line.isSet(onlyTeam) && !options.gamesThatMatter)
            throw UsageError(QStringLiteral("--team goes with --games-that-matter (see --help)."));
        const bool byRatings = line.choice(model, {modelKey(PredictionModel::SeasonAverages),
                                                   modelKey(PredictionModel::Ratings)}) ==
                               modelKey(PredictionModel::Ratings);
        const PredictionModel used =
            byRatings ? PredictionModel::Ratings : PredictionModel::SeasonAverages;
        // Only the ratings start from a prior, so the classic model does not ask for one. Both
        // need the season played out, hence no Use::Week here.
        const WeekModels input = seasonOptions.read(
            line, byRatings ? SeasonOptions::Use::PlayOutWithPrior : SeasonOptions::Use::PlayOut);
        const SeasonSimulation simulation(input.season, input.throughWeek, input.format,
                                          *input.model(used));
        const Chances chances = *simulation.run(options);
        const QList<QList<ClubChances>> conferences =
            chancesByConference(input.season, simulation, chances);
        const int seeds = input.format.seeds;
        // Tested before the draft, so this output is the one printed when both options are given.
        if (options.gamesThatMatter) {
            // Club numbers are indexes from 0, which leaves -1 free to mean that no single club
            // was asked for.
            const int only = line.isSet(onlyTeam) ? clubOf(input.season, line.value(onlyTeam)) : -1;
            // The first week played out is the one after the last that counts: with results
            // counted through week 5, the line says week 6.
            out() << QStringLiteral("The games that matter most to a playoff place, %1 seasons "
                                    "played out from week %2, %3, seed %4.\n")
                         .arg(options.seasons)
                         .arg(input.throughWeek + 1)
                         .arg(modelName(used).toLower())
                         .arg(options.seed);
            for (const QList<ClubChances>& clubs : conferences) {
                for (const ClubChances& club : clubs) {
                    // The conferences are walked in full either way; with --team the clubs that do
                    // not match are passed over here.
                    if (only >= 0 && club.club != only)
                        continue;
                    out() << '\n'
                          << club.team << QStringLiteral(" (")
                          << percentText(club.playoffs, club.seasons) << QStringLiteral(")\n");
                    // A club asked for by name gets up to ten games, and with no --team each club
                    // gets up to five, which keeps the long list readable.
                    for (const GameThatMatters& game :
                         gamesThatMatter(simulation, chances, club.club, only >= 0 ? 10 : 5))
                        out() << gameThatMattersText(input.season, game) << '\n';
                }
            }
            out() << Qt::flush;
            return exitStatus::success;
        }
        // The draft is one order for the whole league, so the clubs of the conferences are joined
        // into a single list before sorting.
        if (options.draft) {
            // The clubs of the league, the likeliest to choose early first.
            QList<ClubChances> clubs;
            for (const QList<ClubChances>& own : conferences)
                clubs << own;
            // The counts are compared pick by pick from the first. A club with 300 first picks and
            // 250 second ones comes before a club with 300 and 100. The sort is stable, so clubs
            // with equal counts keep the order they had by conference.
            std::stable_sort(clubs.begin(), clubs.end(),
                             [](const auto& a, const auto& b) { return a.picks > b.picks; });
            QStringList captions{"team"};
            // One caption for each counted pick, in the order in which the counts are added to a
            // row below, so captions and cells line up.
            for (int pick = 1; pick <= draftPicksCounted; ++pick)
                captions << (line.isSet(csv) ? QStringLiteral("pick_%1")
                                             : QStringLiteral("Pick %1"))
                                .arg(pick);
            QList<QStringList> rows;
            for (const ClubChances& club : clubs) {
                // A club that had none of the counted picks in any season is left out of the text
                // table, where its row would say nothing. The CSV keeps it, so that its readers
                // find a row for each club.
                if (std::all_of(club.picks.begin(), club.picks.end(),
                                [](int n) { return n == 0; }) &&
                    !line.isSet(csv))
                    continue;
                QStringList row{club.team};
                for (const int count : club.picks) {
                    // The same count in two notations: 2,500 of 10,000 seasons is a quarter, given
                    // as a probability from 0 to 1 in the CSV and as a percentage in the text.
                    row << (line.isSet(csv) ? probabilityText(count, club.seasons)
                                            : percentText(count, club.seasons));
                }
                rows << row;
            }
            if (line.isSet(csv)) {
                writeCsvRecord(out(), captions);
                for (const QStringList& row : rows)
                    writeCsvRecord(out(), row);
            } else {
                out() << QStringLiteral("The first ten picks of the next draft, %1 seasons played "
                                        "out from week %2, %3, seed %4.\n\n")
                             .arg(options.seasons)
                             .arg(input.throughWeek + 1)
                             .arg(modelName(used).toLower())
                             .arg(options.seed);
                // The CSV header keeps the lower-case name; only the text table gets the capital.
                captions[0] = QStringLiteral("Team");
                // One flag a column, true for numbers. The club's name in the first column is the
                // only text, so its flag is cleared.
                QList<bool> numbers(captions.size(), true);
                numbers[0] = false;
                writeAligned(out(), captions, numbers, rows);
            }
            out() << Qt::flush;
            return exitStatus::success;
        }
        // A single header serves the clubs of both output loops' conferences, so header and rows
        // have to be made with the same number of seeds.
        if (line.isSet(csv)) {
            writeCsvRecord(out(), chancesCsvHeader(seeds));
            for (const QList<ClubChances>& clubs : conferences) {
                for (const ClubChances& club : clubs)
                    writeCsvRecord(out(), chancesCsvRow(club, seeds));
            }
        } else {
            // The games counted here are those the simulation had left to play, not the games of
            // the whole season.
            out() << QStringLiteral("%1 seasons played out from week %2 (%3 games to play), %4, "
                                    "seed %5.\n")
                         .arg(options.seasons)
                         .arg(input.throughWeek + 1)
                         .arg(simulation.gamesToPlay().size())
                         .arg(modelName(used).toLower())
                         .arg(options.seed);
            const Seeding& seeding = simulation.seeding();
            // The heading is found by position, so this relies on chancesByConference giving its
            // lists in the order of conferencesByName(). A change to either order would put a
            // table under the wrong conference's name.
            for (qsizetype i = 0; i < conferences.size(); ++i) {
                out() << '\n'
                      << seeding.conferenceName(seeding.conferencesByName()[std::size_t(i)])
                      << '\n';
                // The table brings its captions, number flags and rows together, so their widths
                // agree for whatever number of seeds the format has.
                const TextTable table = chancesTable(conferences[i], seeds);
                writeAligned(out(), table.captions, table.numbers, table.rows);
            }
        }
        out() << Qt::flush;
        return exitStatus::success;
    });
}

} // namespace quorvane::cli
