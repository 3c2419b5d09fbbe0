/*
 * Plays the rest of a season out many times and counts what becomes of each club. The constructor
 * does the work that is the same for each run: the games left with their odds, the factor for
 * drawing ratings, and the playoff win chances of each pair. run then deals blocks of seasons to
 * threads, and playSeason takes one season from the games through seeding and playoffs to the
 * draft. Each thread writes to its own Worker, and the threads share just the simulation, which
 * they read, and two atomic counters. The workers' counts are added up once all threads have
 * ended.
 */
#include "simulation.h"

#include "league/bracket.h"
#include "league/draftorder.h"
#include "ratings/normal.h"
#include "seasonrandom.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace quorvane {

namespace {
// Seasons are handed to the threads in blocks of this many, the unit of progress and of
// cancelling.
constexpr int blockSize = 256;

// The lower triangle of the Cholesky factor of a covariance of size unknowns (row by row): L
// with L L' the covariance. A direction of no variance left (or, from rounding, below none)
// gets none.
std::vector<double> choleskyOf(const std::vector<double>& covariance, int size)
{
    // Entries above the diagonal stay zero. Rows are filled from the top because each entry needs
    // those before it: for the covariance 4, 2, 2, 5 the first row gives 2, and the second gives 2
    // / 2 = 1 and then the root of 5 - 1, which is 2.
    std::vector<double> factor(std::size_t(size) * size, 0.0);
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column <= row; ++column) {
            double sum = covariance[std::size_t(row) * size + column];
            for (int k = 0; k < column; ++k)
                sum -= factor[std::size_t(row) * size + k] * factor[std::size_t(column) * size + k];
            if (row == column) {
                // The threshold keeps a tiny or negative remainder out of the square root, and the
                // zero stored instead is what the check below looks for before it divides.
                factor[std::size_t(row) * size + row] = sum > 1e-12 ? std::sqrt(sum) : 0.0;
            } else {
                const double diagonal = factor[std::size_t(column) * size + column];
                factor[std::size_t(row) * size + column] = diagonal > 0 ? sum / diagonal : 0.0;
            }
        }
    }
    return factor;
}
} // namespace

ClubTally& ClubTally::operator+=(const ClubTally& other)
{
    wins += other.wins;
    divisionTitles += other.divisionTitles;
    playoffs += other.playoffs;
    for (std::size_t seed = 0; seed < seeds.size(); ++seed)
        seeds[seed] += other.seeds[seed];
    conferenceTitles += other.conferenceTitles;
    leagueTitles += other.leagueTitles;
    for (std::size_t pick = 0; pick < picks.size(); ++pick)
        picks[pick] += other.picks[pick];
    return *this;
}

// What one thread plays a season with, made once: nothing is allocated season by season.
struct SeasonSimulation::Worker {
    // Members are initialised in the order they are declared, so seeding must stay above seeds and
    // champions, which are sized from it. Records and seeding are copies, so that threads do not
    // write to the same ones.
    explicit Worker(const SeasonSimulation& simulation)
        : records(simulation.m_soFar), seeding(simulation.m_seeding), seeds(seeding.emptySeeds()),
          champions(seeding.conferenceCount()), tally(simulation.m_places->clubCount()),
          draftGroups(simulation.m_places->clubCount()), outcomes(simulation.m_games.size())
    {
    }
    LeagueRecords records;
    Seeding seeding;
    SeasonSeeds seeds;
    std::vector<int> champions; // by conference
    std::vector<ClubTally> tally;
    std::vector<double> normals;   // a season's standard normal draws
    std::vector<double> ratings;   // its margin ratings, the home edge last
    std::vector<int> draftGroups;  // by club
    std::vector<Outcome> outcomes; // by game drawn, in the season being played
    // Stays empty until a season is played with gamesThatMatter set; run takes an empty list to
    // mean there is nothing to add.
    std::vector<GameMatter> games; // by game drawn, when counted
};

// Returns indices into season.games, in their order there. The week alone decides, so a later game
// is drawn even if it has a result, and a game with a club not in places is left out.
std::vector<qsizetype> gamesToPlay(const Season& season, int throughWeek, const ClubPlaces& places)
{
    std::vector<qsizetype> games;
    for (qsizetype i = 0; i < season.games.size(); ++i) {
        const GameResult& result = season.games[i];
        if (result.week > throughWeek && places.find(result.home) >= 0 &&
            places.find(result.visitor) >= 0)
            games.push_back(i);
    }
    return games;
}

SeasonSimulation::SeasonSimulation(const Season& season, int throughWeek, PlayoffFormat format,
                                   const GameModel& model, const QList<FixedResult>& fixed)
    : m_places(std::make_shared<const ClubPlaces>(placesOf(season.teams))),
      m_soFar(recordsThrough(season, m_places, throughWeek)), m_seeding(m_places, format)
{
    // Without a posterior the ratings are not redrawn, and the odds worked out here hold for each
    // season played.
    const std::optional<MarginPosterior> doubt = model.doubt();
    m_gamesToPlay = quorvane::gamesToPlay(season, throughWeek, *m_places);
    for (const qsizetype i : m_gamesToPlay) {
        const GameResult& result = season.games[i];
        const int home = m_places->find(result.home);
        const int visitor = m_places->find(result.visitor);
        Game game{home, visitor, {}, {}};
        const ExpectedScore expected = model.expected(home, visitor, result.neutral, result.week);
        game.odds = result.homeWinProbability ? oddsOf(expected, *result.homeWinProbability)
                                              : oddsOf(expected);
        game.neutral = result.neutral;
        // A game that brings its own win probability keeps its odds; the others follow the ratings
        // drawn for the season. In the posterior's last week the extra variance is added before
        // the root: a spread of 12 and a variance of 25 give the root of 144 + 25, which is 13.
        if (doubt && !result.homeWinProbability) {
            game.redrawn = true;
            game.marginDeviation =
                result.week == doubt->lastWeek
                    ? std::sqrt(doubt->spread * doubt->spread + doubt->lastWeekVariance)
                    : doubt->spread;
        }
        // A fixed result names its game by the index in season.games, not by the place in m_games.
        // If a game is listed twice, the first entry counts.
        const auto chosen = std::find_if(fixed.begin(), fixed.end(),
                                         [&](const FixedResult& what) { return what.game == i; });
        if (chosen != fixed.end())
            game.fixed = chosen->outcome;
        m_games.push_back(game);
    }

    // m_ratingMeans stays empty otherwise, which is how playSeason knows that there are no ratings
    // to draw.
    if (doubt) {
        m_ratingMeans = doubt->means;
        m_ratingFactor = choleskyOf(doubt->covariance, int(doubt->means.size()));
        m_playoffDeviation = doubt->spread;
    }
    const int clubs = m_places->clubCount();
    m_homeWins.resize(std::size_t(clubs) * clubs);
    m_neutralWins.resize(std::size_t(clubs) * clubs);
    for (int home = 0; home < clubs; ++home) {
        for (int visitor = 0; visitor < clubs; ++visitor) {
            // One row for each home club: with 32 clubs, club 3 at home to club 5 is at 3 * 32 + 5
            // = 101. playSeason must index the tables the same way.
            const std::size_t pair = std::size_t(home) * clubs + visitor;
            m_homeWins[pair] = playoffHomeWinChance(model.expected(home, visitor, false));
            m_neutralWins[pair] = playoffHomeWinChance(model.expected(home, visitor, true));
        }
    }
}

SeasonSimulation::~SeasonSimulation() = default;

// Gives nothing when cancelled, even if the last block was already done. The progress function is
// called from the working threads, possibly from several at once, so it must allow for that.
std::optional<Chances> SeasonSimulation::run(const Options& options,
                                             const std::function<void(int)>& progress,
                                             const std::atomic<bool>* cancel) const
{
    // Rounded up so that a part block is played too: 10,000 seasons make 40 blocks, the last with
    // 16 seasons.
    const int blocks = (options.seasons + blockSize - 1) / blockSize;
    // The inner max keeps the upper bound at 1 or more when there are no seasons, as clamp needs
    // its bounds in order.
    const int threads = std::clamp(options.threads, 1, std::max(blocks, 1));
    std::atomic<int> nextBlock = 0;
    std::atomic<int> done = 0;
    std::vector<Worker> workers(threads, Worker(*this));
    const auto work = [&](Worker& worker) {
        // The atomic increment gives each block to one thread alone, and a faster thread simply
        // takes more blocks. Cancelling is noticed between blocks, so a block once begun is
        // finished.
        for (int block = nextBlock++; block < blocks; block = nextBlock++) {
            if (cancel && cancel->load())
                return;
            const int first = block * blockSize;
            const int last = std::min(first + blockSize, options.seasons);
            for (int number = first; number < last; ++number)
                playSeason(options, std::uint64_t(number), worker);
            // The atomic addition yields the new total, so no two reports carry the same number,
            // though they may arrive out of order.
            const int finished = done += last - first;
            if (progress)
                progress(finished);
        }
    };
    {
        // The calling thread plays as worker 0, so one thread fewer is started. Leaving this scope
        // joins the others, which must happen before their tallies are read below.
        std::vector<std::jthread> others;
        for (int thread = 1; thread < threads; ++thread)
            others.emplace_back(work, std::ref(workers[thread]));
        work(workers[0]);
    }
    if (cancel && cancel->load())
        return std::nullopt;

    // The counts are whole numbers, so adding them up in any order gives the same.
    Chances chances;
    chances.seasons = options.seasons;
    chances.clubs.resize(m_places->clubCount());
    for (const Worker& worker : workers) {
        for (std::size_t club = 0; club < chances.clubs.size(); ++club)
            chances.clubs[club] += worker.tally[club];
        if (worker.games.empty())
            continue;
        // Adds zeroed entries for the first worker that has counts; for later ones the size is
        // already right and the sums are kept.
        chances.games.resize(worker.games.size(),
                             GameMatter{0, 0, std::vector<int>(chances.clubs.size()),
                                        std::vector<int>(chances.clubs.size())});
        for (std::size_t i = 0; i < worker.games.size(); ++i) {
            GameMatter& sum = chances.games[i];
            const GameMatter& own = worker.games[i];
            sum.homeWins += own.homeWins;
            sum.visitorWins += own.visitorWins;
            for (std::size_t club = 0; club < chances.clubs.size(); ++club) {
                sum.playoffsIfHomeWins[club] += own.playoffsIfHomeWins[club];
                sum.playoffsIfVisitorWins[club] += own.playoffsIfVisitorWins[club];
            }
        }
    }
    return chances;
}

void SeasonSimulation::playSeason(const Options& options, std::uint64_t number,
                                  Worker& worker) const
{
    SeasonRandom random(options.seed, number);
    const bool doubtful = !m_ratingMeans.empty();
    // Comes before the games, as one draw of the ratings holds for the whole season, playoffs
    // included.
    if (doubtful)
        drawRatings(random, worker);
    const std::vector<double>& rated = worker.ratings;
    // This is -1 when there are no ratings, so marginOf may be called only for a redrawn game or
    // in a doubtful season.
    const int edge = int(m_ratingMeans.size()) - 1;
    // A game's margin as the season's drawn ratings give it.
    const auto marginOf = [&](int home, int visitor, bool neutral) {
        return rated[home] - rated[visitor] + (neutral ? 0.0 : rated[edge]);
    };
    // The worker still holds the season it played before, so its records go back to those of the
    // weeks already counted.
    worker.records.copyRecordsFrom(m_soFar);
    for (std::size_t i = 0; i < m_games.size(); ++i) {
        const Game& game = m_games[i];
        // Drawn on a line of its own because the order in which arguments are evaluated is not
        // fixed. Both numbers are drawn even for a game whose result is chosen, so choosing one
        // leaves the other games their numbers under the same seed.
        const double outcome = random.uniform();
        const GameOdds odds = game.redrawn
                                  ? oddsOf({marginOf(game.home, game.visitor, game.neutral),
                                            game.odds.total, game.marginDeviation})
                                  : game.odds;
        const DrawnScore score = drawScore(odds, game.fixed, outcome, random.uniform());
        worker.records.addGame(game.home, game.visitor, score.home, score.visitor);
        worker.outcomes[i] = score.home > score.visitor   ? Outcome::HomeWin
                             : score.home < score.visitor ? Outcome::VisitorWin
                                                          : Outcome::Tie;
    }
    // Needs the records of the full season, so it comes after the last game; the playoffs and the
    // counts below read the seeds it fills.
    worker.seeding.seed(worker.records, worker.seeds);

    std::vector<ClubTally>& tally = worker.tally;
    for (int club = 0; club < m_places->clubCount(); ++club)
        tally[club].wins += worker.records.record(club).wins;
    for (int division = 0; division < worker.seeding.divisionCount(); ++division) {
        const std::span<const int> clubs = worker.seeding.divisionClubs(worker.seeds, division);
        if (!clubs.empty())
            ++tally[clubs.front()].divisionTitles;
    }

    const int clubs = m_places->clubCount();
    // The draft's groups: 0 for the clubs that missed the playoffs, then the round each
    // playoff club went out in (its games won, the round it lost and a bye), 5 for the champion.
    std::vector<int>& group = worker.draftGroups;
    std::fill(group.begin(), group.end(), 0);
    const auto play = [&](int home, int visitor, bool neutral) {
        const std::vector<double>& chances = neutral ? m_neutralWins : m_homeWins;
        // In a doubtful season the chance is worked out from the drawn ratings; otherwise it comes
        // from the tables made by the constructor.
        const double homeChance =
            doubtful
                ? playoffHomeWinChance({marginOf(home, visitor, neutral), 0, m_playoffDeviation})
                : chances[std::size_t(home) * clubs + visitor];
        const bool homeWins = random.uniform() < homeChance;
        ++group[homeWins ? home : visitor];
        return homeWins;
    };
    for (int conference = 0; conference < worker.seeding.conferenceCount(); ++conference) {
        const std::span<const int> seeds = worker.seeding.conferenceSeeds(worker.seeds, conference);
        const std::size_t byes = byesOf(seeds.size());
        for (std::size_t seed = 0; seed < seeds.size(); ++seed) {
            ++tally[seeds[seed]].playoffs;
            ++tally[seeds[seed]].seeds[seed];
            // A bye counts as a round survived, and play adds one for each win. With one bye, the
            // first seed starts at 2 and needs three wins to reach 5, while the second starts at 1
            // and needs four.
            group[seeds[seed]] = 1 + (seed < byes ? 1 : 0);
        }
        const int champion = bracketChampion(seeds, play, false);
        ++tally[champion].conferenceTitles;
        worker.champions[conference] = champion;
    }
    ++tally[bracketChampion(worker.champions, play, true)].leagueTitles;

    if (options.gamesThatMatter) {
        if (worker.games.empty()) {
            worker.games.resize(m_games.size());
            for (GameMatter& game : worker.games) {
                game.playoffsIfHomeWins.resize(std::size_t(clubs));
                game.playoffsIfVisitorWins.resize(std::size_t(clubs));
            }
        }
        for (std::size_t i = 0; i < m_games.size(); ++i) {
            // A tie goes to neither side, so a game's home and visitor wins can add up to less
            // than the seasons played.
            if (worker.outcomes[i] == Outcome::Tie)
                continue;
            GameMatter& game = worker.games[i];
            const bool home = worker.outcomes[i] == Outcome::HomeWin;
            ++(home ? game.homeWins : game.visitorWins);
            std::vector<int>& playoffs =
                home ? game.playoffsIfHomeWins : game.playoffsIfVisitorWins;
            // Counting the field under the game's winner lets a club's chance be taken for either
            // result: its count here over that side's wins.
            for (const int club : worker.seeds.seeds)
                ++playoffs[std::size_t(club)];
        }
    }
    // Both ways need the groups complete, so this follows the final. Without the full draft only
    // the first pick is counted, and the later ones stay at zero.
    if (options.draft) {
        const std::vector<DraftPick> picks = draftOrder(worker.records, group);
        for (std::size_t pick = 0; pick < picks.size() && pick < std::size_t(draftPicksCounted);
             ++pick)
            ++tally[picks[pick].club].picks[pick];
    } else {
        ++tally[firstPick(worker.records, group)].picks[0];
    }
}

// Draws one set of ratings as the means plus the factor times independent normals, which gives
// them the posterior's covariance.
void SeasonSimulation::drawRatings(SeasonRandom& random, Worker& worker) const
{
    const std::size_t size = m_ratingMeans.size();
    worker.normals.resize(size);
    worker.ratings.resize(size);
    // uniform never gives 0 or 1, where the quantile would be infinite.
    for (double& normal : worker.normals)
        normal = normalQuantile(random.uniform());
    for (std::size_t row = 0; row < size; ++row) {
        const double* factor = m_ratingFactor.data() + row * size;
        double value = m_ratingMeans[row];
        // Stops at the diagonal, as the rest of the row is zero. With a mean of 3, a factor row of
        // 1 and 2, and normals of 0.5 and -1, the rating is 3 + 0.5 - 2 = 1.5.
        for (std::size_t column = 0; column <= row; ++column)
            value += factor[column] * worker.normals[column];
        worker.ratings[row] = value;
    }
}

} // namespace quorvane
