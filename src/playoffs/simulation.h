#pragma once

#include "gamedraw.h"
#include "league/playoffformat.h"
#include "league/seeding.h"
#include "seasonrandom.h"
#include "season/leaguerecords.h"
#include "season/season.h"

#include <QList>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quorvane {

// The picks of the draft whose chances a simulation counts.
inline constexpr int draftPicksCounted = 10;

// What the seasons played out came to for one club, counted.
struct ClubTally {
    qint64 wins = 0; // summed over the seasons
    int divisionTitles = 0;
    int playoffs = 0;
    std::array<int, PlayoffFormat::mostSeeds> seeds{}; // by seed, the first for seed 1
    int conferenceTitles = 0;
    int leagueTitles = 0;
    // By pick of the next draft, the first for the first pick; the others counted only when
    // the simulation is asked for the draft (Options::draft).
    std::array<int, draftPicksCounted> picks{};

    ClubTally& operator+=(const ClubTally& other);
    bool operator==(const ClubTally&) const = default;
};

// The counts of a simulation: the chance of anything is its count over the seasons.
// For one game left, counted when asked for (Options::gamesThatMatter): the seasons in which
// each side won it, and in those each club's playoff places.
struct GameMatter {
    int homeWins = 0;
    int visitorWins = 0;
    std::vector<int> playoffsIfHomeWins;    // by club
    std::vector<int> playoffsIfVisitorWins; // by club
};

struct Chances {
    int seasons = 0;
    std::vector<ClubTally> clubs;  // by club, in the season's order
    std::vector<GameMatter> games; // by game drawn (gamesToPlay), when counted
};

// A result chosen for a game not yet played ("What if"), the game by its place in the
// season's games.
struct FixedResult {
    qsizetype game = 0;
    Outcome outcome = Outcome::HomeWin;
};

// The games of the season after throughWeek between two of its clubs (places holds them), as
// places in season.games: the games a simulation from the week plays out.
std::vector<qsizetype> gamesToPlay(const Season& season, int throughWeek, const ClubPlaces& places);

// The season played out many times from a week on: every game after the week is drawn from
// the model's expectation (or, where the results file gives one, from the home club's chance
// of winning), the games played by then stand, and a game of those weeks never played counts
// nowhere. Where the model knows its doubt of its ratings, each season plays from ratings drawn
// from it, so that a club may prove better or worse than it looks all season long. Each season is
// seeded by the league's procedure and its playoffs played out, at the better seed's ground, the
// final on neutral ground.
class SeasonSimulation {
public:
    SeasonSimulation(const Season& season, int throughWeek, PlayoffFormat format,
                     const GameModel& model, const QList<FixedResult>& fixed = {});
    ~SeasonSimulation();

    // The games drawn in each season: the places in the season's games of those after the week.
    const std::vector<qsizetype>& gamesToPlay() const { return m_gamesToPlay; }
    const Seeding& seeding() const { return m_seeding; }
    // The records of the games that stand.
    const LeagueRecords& recordsSoFar() const { return m_soFar; }

    struct Options {
        int seasons = 10000;
        std::uint64_t seed = 1;
        int threads = 1;
        // Whether each of the first ten picks of the draft is counted, not only the first: the
        // whole draft order of every season, which takes longer.
        bool draft = false;
        // Whether each game's results are counted against each club's playoff place (Chances::
        // games), in the same seasons.
        bool gamesThatMatter = false;
    };
    // Plays the seasons out, on as many threads; the same seed gives the same counts on any
    // number of threads. progress(done) is called from the threads as blocks of seasons are
    // done; when cancel becomes true the work stops and nothing comes back.
    std::optional<Chances> run(const Options& options,
                               const std::function<void(int done)>& progress = {},
                               const std::atomic<bool>* cancel = nullptr) const;

private:
    struct Game {
        int home = 0;
        int visitor = 0;
        GameOdds odds;
        std::optional<Outcome> fixed;
        bool neutral = false;
        bool redrawn = false;       // its odds drawn from each season's ratings
        double marginDeviation = 0; // then, how far its margin strays from theirs
    };
    struct Worker;
    void playSeason(const Options& options, std::uint64_t number, Worker& worker) const;
    // A season's own margin ratings drawn from the model's doubt, into worker.ratings.
    void drawRatings(SeasonRandom& random, Worker& worker) const;

    std::shared_ptr<const ClubPlaces> m_places;
    LeagueRecords m_soFar;
    Seeding m_seeding;
    std::vector<Game> m_games;
    std::vector<qsizetype> m_gamesToPlay;
    // The chance that the first club beats the second at home, and on neutral ground: by the
    // first's number times the clubs, plus the second's.
    std::vector<double> m_homeWins;
    std::vector<double> m_neutralWins;
    // The model's doubt, where it has one: the means of the clubs' margin ratings and the home
    // edge (the last), the lower triangle of their covariance's Cholesky factor (row by row),
    // and how far a playoff game's margin strays from the drawn ratings'.
    std::vector<double> m_ratingMeans;
    std::vector<double> m_ratingFactor;
    double m_playoffDeviation = 0;
};

} // namespace quorvane
