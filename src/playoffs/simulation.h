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

// What the seasons played out came to for one club, counted.
struct ClubTally {
    qint64 wins = 0; // summed over the seasons
    int divisionTitles = 0;
    int playoffs = 0;
    std::array<int, PlayoffFormat::mostSeeds> seeds{}; // by seed, the first for seed 1
    int conferenceTitles = 0;
    int leagueTitles = 0;

    ClubTally& operator+=(const ClubTally& other);
    bool operator==(const ClubTally&) const = default;
};

// The counts of a simulation: the chance of anything is its count over the seasons.
struct Chances {
    int seasons = 0;
    std::vector<ClubTally> clubs; // by club, in the season's order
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
    void playSeason(std::uint64_t simulationSeed, std::uint64_t number, Worker& worker) const;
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
