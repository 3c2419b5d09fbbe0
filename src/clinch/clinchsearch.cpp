#include "clinchsearch.h"

#include "data/dataerror.h"
#include "data/footballfile.h"
#include "season/weekseason.h"

#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <random>
#include <thread>

namespace quorvane {

namespace {
// A game left as the search sets it: not yet, or won by the home club, tied, won by the visitor.
constexpr std::int8_t notSet = -1;
constexpr std::int8_t homeWin = 0;
constexpr std::int8_t tie = 1;
constexpr std::int8_t visitorWin = 2;

// The seasons judged for witnesses before any search.
constexpr int chosenSeasons = 64;

// Which clubs a search branches on and which goals its seasons tell about: for the division's
// title its clubs alone; for a playoff place and the first seed the conference's.
enum class Scope { Division, Conference };

std::uint32_t stepBit(TieStep step)
{
    return std::uint32_t(1) << unsigned(step);
}
} // namespace

ClinchSearch::ClinchSearch(const Season& season, int throughWeek, PlayoffFormat format,
                           PlayedScores scores)
    : m_places(std::make_shared<const ClubPlaces>(placesOf(season.teams))),
      m_soFar(recordsThrough(season, m_places, throughWeek)), m_seeding(m_places, format)
{
    m_pointsKnown = scores == PlayedScores::Real;
    const int clubs = m_places->clubCount();
    m_clubGames.resize(clubs);
    for (qsizetype i = 0; i < season.games.size(); ++i) {
        const GameResult& result = season.games[i];
        const int home = m_places->find(result.home);
        const int visitor = m_places->find(result.visitor);
        // As the simulation plays them: the games after the week, whatever they hold.
        if (result.week <= throughWeek || home < 0 || visitor < 0)
            continue;
        m_clubGames[home].push_back(int(m_games.size()));
        m_clubGames[visitor].push_back(int(m_games.size()));
        m_games.push_back(Game{home, visitor});
        m_seasonGames.push_back(i);
    }
    m_finalGames.resize(clubs);
    for (int club = 0; club < clubs; ++club)
        m_finalGames[club] = m_soFar.record(club).games() + int(m_clubGames[club].size());

    m_divisionClubs.resize(m_seeding.divisionCount());
    m_conferenceDivisions.resize(m_seeding.conferenceCount());
    for (int club = 0; club < clubs; ++club) {
        const int division = m_places->division[club];
        m_divisionClubs[division].push_back(club);
        std::vector<int>& divisions = m_conferenceDivisions[m_places->conference[club]];
        if (std::find(divisions.begin(), divisions.end(), division) == divisions.end())
            divisions.push_back(division);
    }
    for (int conference = 0; conference < m_seeding.conferenceCount(); ++conference) {
        const int divisions = int(m_conferenceDivisions[conference].size());
        const int seeds = m_seeding.seedCount(conference);
        m_wildCards.push_back(std::max(seeds - divisions, 0));
        m_winnersIn.push_back(divisions <= seeds);
    }
}

ClinchSearch::~ClinchSearch() = default;

// One thread's search, made once: the games set so far, the records and seeding of a season
// judged, and what is known of the club being decided. It is the judge of the steps that cannot
// be known in the seasons it judges.
struct ClinchSearch::Worker final : UnknownSteps {
    explicit Worker(const ClinchSearch& owner)
        : search(owner), records(owner.m_soFar), seeding(owner.m_seeding),
          seeds(seeding.emptySeeds()), results(owner.m_games.size(), notSet),
          points(owner.m_places->clubCount()), open(owner.m_places->clubCount()),
          coefficients(owner.m_places->clubCount())
    {
        for (int x = 0; x < owner.m_places->clubCount(); ++x) {
            const Record& record = owner.m_soFar.record(x);
            points[x] = 2 * record.wins + record.ties;
            open[x] = int(owner.m_clubGames[x].size());
        }
        // Once the season is over every step is known, unless its scores are stand-ins.
        if (!owner.m_games.empty() || !owner.m_pointsKnown)
            seeding.setUnknownSteps(this);
    }

    // The club's best and worst standing at the end of the season, from the games set so far.
    Standing least(int x) const
    {
        const int games = search.m_finalGames[x];
        return Standing{games > 0, Fraction{points[x], games > 0 ? 2 * qint64(games) : 1}};
    }
    Standing most(int x) const
    {
        const int games = search.m_finalGames[x];
        return Standing{games > 0,
                        Fraction{points[x] + 2 * open[x], games > 0 ? 2 * qint64(games) : 1}};
    }

    bool surelyWinsDivision() const
    {
        const Standing bound = least(club);
        return std::all_of(divisionClubs().begin(), divisionClubs().end(),
                           [&](int x) { return x == club || most(x) < bound; });
    }
    bool surelyLosesDivision() const
    {
        const Standing bound = most(club);
        return std::any_of(divisionClubs().begin(), divisionClubs().end(),
                           [&](int x) { return x != club && least(x) > bound; });
    }
    // In the playoffs whatever comes: its division's title, or fewer other clubs that may be
    // level with it or ahead of it and not win a division than there are wild cards.
    bool surelyIn() const
    {
        if (!search.m_winnersIn[conference])
            return false;
        const Standing bound = least(club);
        int mayBeAhead = 0;
        for (const int d : search.m_conferenceDivisions[conference]) {
            const std::vector<int>& clubs = search.m_divisionClubs[d];
            const int reach = int(std::count_if(clubs.begin(), clubs.end(), [&](int x) {
                return x != club && !(most(x) < bound);
            }));
            if (d == division) {
                if (reach == 0)
                    return true;
                mayBeAhead += reach - 1; // one of them wins the division
            } else {
                mayBeAhead += reach == int(clubs.size()) ? reach - 1 : reach;
            }
        }
        return mayBeAhead < search.m_wildCards[conference];
    }
    // Out whatever comes: a club of its division surely ahead of it, and at least as many clubs
    // surely ahead of it that do not win their division as there are wild cards.
    bool surelyOut() const
    {
        if (!search.m_winnersIn[conference] || !surelyLosesDivision())
            return false;
        const Standing bound = most(club);
        int ahead = 0;
        for (const int d : search.m_conferenceDivisions[conference]) {
            const std::vector<int>& clubs = search.m_divisionClubs[d];
            const int surely = int(std::count_if(
                clubs.begin(), clubs.end(), [&](int x) { return x != club && least(x) > bound; }));
            ahead += std::max(surely - 1, 0); // at most one of them wins the division
        }
        return ahead >= search.m_wildCards[conference];
    }
    bool surelyFirst() const
    {
        const Standing bound = least(club);
        for (int x = 0; x < search.m_places->clubCount(); ++x) {
            if (x != club && sameConference(x) && !(most(x) < bound))
                return false;
        }
        return true;
    }
    bool surelyNotFirst()
    {
        if (surelyLosesDivision())
            return true;
        // A club ahead of it either wins its division or trails the club that does.
        const Standing bound = most(club);
        for (int x = 0; x < search.m_places->clubCount(); ++x) {
            if (x != club && sameConference(x) && least(x) > bound)
                return true;
        }
        return tooManyPointsBelow();
    }
    // For the first seed every other club of the conference must finish no better than the club
    // at its best (one ahead of it, or the winner of that one's division, would take the seed).
    // Each game left between two of them gives them two points between them: when no sharing
    // of those points keeps every one of them within its room below the club, some of them
    // must pass it. The points are shared one at a time, a point moved along a chain of games
    // where a club is full.
    bool tooManyPointsBelow()
    {
        const int clubGames = search.m_finalGames[club];
        if (clubGames == 0)
            return false;
        const qint64 clubMost = points[club] + 2 * qint64(open[club]);
        const int clubs = search.m_places->clubCount();
        room.assign(std::size_t(clubs), 0);
        for (int x = 0; x < clubs; ++x) {
            if (x != club && sameConference(x))
                room[x] = clubMost * search.m_finalGames[x] / clubGames - points[x];
        }
        shared.clear();
        for (std::size_t game = 0; game < results.size(); ++game) {
            const Game& g = search.m_games[game];
            if (results[game] == notSet && g.home != club && g.visitor != club &&
                sameConference(g.home) && sameConference(g.visitor))
                shared.push_back(int(game));
        }
        // taker[2 i + k]: the club given the k-th point of shared game i.
        taker.assign(2 * shared.size(), -1);
        for (std::size_t point = 0; point < taker.size(); ++point) {
            const Game& g = search.m_games[shared[point / 2]];
            bool placed = false;
            for (const int x : {g.home, g.visitor}) {
                if (!placed && room[x] > 0) {
                    --room[x];
                    taker[point] = x;
                    placed = true;
                }
            }
            if (placed)
                continue;
            seen.assign(std::size_t(clubs), false);
            for (const int x : {g.home, g.visitor}) {
                if (!placed && freeOne(x)) {
                    taker[point] = x;
                    placed = true;
                }
            }
            if (!placed)
                return true;
        }
        return false;
    }
    // Frees a point of x's (full) room by moving one it took to the other club of that game,
    // freeing one there in turn if need be.
    bool freeOne(int x)
    {
        if (seen[x])
            return false;
        seen[x] = true;
        for (std::size_t point = 0; point < taker.size(); ++point) {
            if (taker[point] != x)
                continue;
            const Game& g = search.m_games[shared[point / 2]];
            const int other = g.home == x ? g.visitor : g.home;
            if (room[other] > 0) {
                --room[other];
                taker[point] = other;
                return true;
            }
            if (freeOne(other)) {
                taker[point] = other;
                return true;
            }
        }
        return false;
    }
    bool surelyGets(Goal goal) const
    {
        switch (goal) {
        case Goal::Playoffs:
            return surelyIn();
        case Goal::DivisionTitle:
            return surelyWinsDivision();
        case Goal::FirstSeed:
            return surelyFirst();
        }
        return false;
    }
    bool surelyMisses(Goal goal)
    {
        switch (goal) {
        case Goal::Playoffs:
            return surelyOut();
        case Goal::DivisionTitle:
            return surelyLosesDivision();
        case Goal::FirstSeed:
            return surelyNotFirst();
        }
        return false;
    }

    const std::vector<int>& divisionClubs() const { return search.m_divisionClubs[division]; }
    bool sameConference(int x) const { return search.m_places->conference[x] == conference; }
    bool inScope(int x) const
    {
        return scope == Scope::Division ? search.m_places->division[x] == division
                                        : sameConference(x);
    }
    // Whether a club may still finish level with the club decided, or either side of it. A club
    // surely below it, or surely ahead, matters to it only through strengths, which the judge's
    // ranges cover: what the goal needs is who finishes ahead and how the ties at its level go.
    bool mayReach(int x) const
    {
        return inScope(x) && !(most(x) < least(club)) && !(least(x) > most(club));
    }

    void set(int game, std::int8_t result)
    {
        const Game& played = search.m_games[game];
        results[game] = result;
        points[played.home] += 2 - result;
        points[played.visitor] += result;
        --open[played.home];
        --open[played.visitor];
    }
    void clear(int game)
    {
        const Game& played = search.m_games[game];
        points[played.home] -= 2 - results[game];
        points[played.visitor] -= results[game];
        ++open[played.home];
        ++open[played.visitor];
        results[game] = notSet;
    }

    // The next game to branch on: the club's own first, then one between two clubs that may
    // reach it, then any of such a club's; -1 when the season is settled as far as it matters:
    // the club's record is known, and so is every record that may be level with it.
    int nextGame() const
    {
        for (const int game : search.m_clubGames[club]) {
            if (results[game] == notSet)
                return game;
        }
        int either = -1;
        for (std::size_t game = 0; game < results.size(); ++game) {
            if (results[game] != notSet)
                continue;
            const Game& g = search.m_games[game];
            const bool home = mayReach(g.home);
            const bool visitor = mayReach(g.visitor);
            if (home && visitor)
                return int(game);
            if (either < 0 && (home || visitor))
                either = int(game);
        }
        return either;
    }

    // The results of a game in the order tried: towards what is looked for first (the club
    // winning when a season with the goal is looked for, its rivals losing), ties last.
    std::array<std::int8_t, 3> order(int game, bool get) const
    {
        const Game& g = search.m_games[game];
        const auto winner = [](bool home) {
            return home ? std::array{homeWin, visitorWin, tie}
                        : std::array{visitorWin, homeWin, tie};
        };
        if (g.home == club || g.visitor == club)
            return winner((g.home == club) == get);
        const bool home = mayReach(g.home);
        const bool visitor = mayReach(g.visitor);
        if (home != visitor)
            return winner(home != get);
        // Both may reach it: the weaker wins first, which keeps the stronger below the club when
        // the goal is looked for, and brings one more club up to it when its loss is.
        return winner(points[g.home] < points[g.visitor]);
    }

    // Judges the season as set: every way the unknown steps may go, each adding to what is
    // known. Games left unset are of clubs that cannot reach the club and count only in
    // strengths, whose ranges cover them.
    void judge()
    {
        records.copyRecordsFrom(search.m_soFar);
        for (std::size_t game = 0; game < results.size(); ++game) {
            if (results[game] == notSet)
                continue;
            const Game& g = search.m_games[game];
            records.addGame(g.home, g.visitor, results[game] == homeWin ? 1 : 0,
                            results[game] == visitorWin ? 1 : 0);
        }
        clubStanding = standingOf(records.record(club));
        gotHere.fill(false);
        choices.clear();
        choiceCounts.clear();
        do {
            nextChoice = 0;
            seeding.seed(records, seeds);
            note();
            if (++positions > budget) {
                outOfBudget = true;
                return;
            }
        } while (nextChoices());
        for (const Goal goal : allGoals) {
            const auto g = std::size_t(goal);
            if ((scope == Scope::Conference || goal == Goal::DivisionTitle) && !gotHere[g])
                sureMiss[g] = true;
        }
    }

    // Adds what a judged season says of the club's goals.
    void note()
    {
        const std::span<const int> order = seeding.divisionClubs(seeds, division);
        const bool leads = order.front() == club;
        const auto levelWith = [&](int x) { return standingOf(records.record(x)) == clubStanding; };
        noteGoal(Goal::DivisionTitle, leads,
                 levelWith(order.front()) ? seeds.divisionSteps[division] : TieStep::None);
        if (scope == Scope::Division)
            return;
        const std::span<const int> conferenceSeeds = seeding.conferenceSeeds(seeds, conference);
        const int first = seeding.firstSeed(conference);
        std::uint32_t steps = 0;
        for (std::size_t i = 0; i < conferenceSeeds.size(); ++i) {
            if (levelWith(conferenceSeeds[i]) && seeds.seedSteps[first + i] != TieStep::None)
                steps |= stepBit(seeds.seedSteps[first + i]);
        }
        const bool in = std::find(conferenceSeeds.begin(), conferenceSeeds.end(), club) !=
                        conferenceSeeds.end();
        noteGoal(Goal::Playoffs, in, TieStep::None);
        found.steps[std::size_t(Goal::Playoffs)] |= steps;
        const bool firstSeed = !conferenceSeeds.empty() && conferenceSeeds.front() == club;
        noteGoal(Goal::FirstSeed, firstSeed,
                 levelWith(conferenceSeeds.front()) ? seeds.seedSteps[first] : TieStep::None);
    }
    void noteGoal(Goal goal, bool got, TieStep step)
    {
        const auto g = std::size_t(goal);
        (got ? canGet : canMiss)[g] = true;
        gotHere[g] = gotHere[g] || got;
        if (step != TieStep::None)
            found.steps[g] |= stepBit(step);
    }

    // UnknownSteps: the ties that can matter are those of clubs of the scope level with the club.
    // Who wins a tie above it changes neither whether it wins its division (it does not), nor
    // how many clubs that do not win one finish ahead of it, nor its first seed (it has none).
    bool matters(std::span<const int> tied) override
    {
        return inScope(tied.front()) && standingOf(records.record(tied.front())) == clubStanding;
    }
    Range strengthDifference(TieStep step, int a, int b) override
    {
        const int clubs = search.m_places->clubCount();
        const auto times = [&](int x, int opponent) {
            const Record& met = records.against(x, opponent);
            return qint64(step == TieStep::StrengthOfVictory ? met.wins : met.games());
        };
        // a's strength is the sum of its opponents' points (two a win, one a tie) over twice
        // their games, each opponent counted as many times as beaten or met.
        qint64 aGames = 0;
        qint64 bGames = 0;
        for (int opponent = 0; opponent < clubs; ++opponent) {
            aGames += times(a, opponent) * 2 * search.m_finalGames[opponent];
            bGames += times(b, opponent) * 2 * search.m_finalGames[opponent];
        }
        aGames = std::max<qint64>(aGames, 1);
        bGames = std::max<qint64>(bGames, 1);
        // Cross-multiplied, the difference is linear in each opponent's points.
        Range range;
        for (int opponent = 0; opponent < clubs; ++opponent) {
            coefficients[opponent] = times(a, opponent) * bGames - times(b, opponent) * aGames;
            range.least += coefficients[opponent] * points[opponent];
        }
        range.most = range.least;
        for (std::size_t game = 0; game < results.size(); ++game) {
            if (results[game] != notSet)
                continue;
            const Game& g = search.m_games[game];
            const qint64 home = 2 * coefficients[g.home];
            const qint64 visitor = 2 * coefficients[g.visitor];
            range.least += std::min(home, visitor);
            range.most += std::max(home, visitor);
        }
        return range;
    }
    int choose(std::span<const int> candidates) override
    {
        if (nextChoice == choices.size()) {
            choices.push_back(0);
            choiceCounts.push_back(int(candidates.size()));
        }
        return candidates[choices[nextChoice++]];
    }
    // The next way the unknown steps may go, as an odometer over the choices made; false when
    // every way has been judged.
    bool nextChoices()
    {
        while (!choices.empty() && choices.back() + 1 >= choiceCounts.back()) {
            choices.pop_back();
            choiceCounts.pop_back();
        }
        if (choices.empty())
            return false;
        ++choices.back();
        return true;
    }

    // Looks for a season in which the club gets the goal (or misses it); false when there is
    // none, or when the budget ran out (outOfBudget).
    bool look(Goal goal, bool get)
    {
        if (outOfBudget)
            return false;
        if (++positions > budget) {
            outOfBudget = true;
            return false;
        }
        if (get ? surelyMisses(goal) : surelyGets(goal))
            return false;
        const int game = nextGame();
        if (game < 0) {
            judge();
            const auto g = std::size_t(goal);
            // Missed whichever way the unknown steps go, when only such a miss is looked for.
            return get ? canGet[g] : surelyMissed ? !gotHere[g] : canMiss[g];
        }
        for (const std::int8_t result : order(game, get)) {
            set(game, result);
            const bool seen = look(goal, get);
            clear(game);
            if (seen || outOfBudget)
                return seen;
        }
        return false;
    }
    // Whether a season of the kind exists: true or false, or nothing when the budget ran out.
    std::optional<bool> exists(Goal goal, bool get, Scope within)
    {
        scope = within;
        positions = 0;
        outOfBudget = false;
        const bool seen = look(goal, get);
        if (seen)
            return true;
        if (outOfBudget)
            return std::nullopt;
        return false;
    }

    void judgeChosenSeasons()
    {
        scope = Scope::Conference;
        std::mt19937_64 random(0x5eed + std::uint64_t(club));
        for (int season = 0; season < chosenSeasons; ++season) {
            // The club wins out or loses out; in half the seasons the clubs that may reach it
            // then lose (or win) every game against the others, in the other half every game is
            // drawn.
            // Games already set (next week's, as a scenario fixes them) stay as they are.
            const bool winsOut = season % 2 == 0;
            const bool guided = season % 4 < 2;
            setHere.clear();
            for (const int game : search.m_clubGames[club]) {
                if (results[game] != notSet)
                    continue;
                set(game, (search.m_games[game].home == club) == winsOut ? homeWin : visitorWin);
                setHere.push_back(game);
            }
            for (std::size_t game = 0; game < results.size(); ++game) {
                if (results[game] != notSet)
                    continue;
                const Game& g = search.m_games[game];
                const bool home = mayReach(g.home);
                const bool homeWins =
                    guided && home != mayReach(g.visitor) ? home != winsOut : (random() & 1) != 0;
                set(int(game), homeWins ? homeWin : visitorWin);
                setHere.push_back(int(game));
            }
            positions = 0;
            outOfBudget = false;
            judge();
            for (const int game : setHere)
                clear(game);
        }
    }

    void aimAt(int decided)
    {
        club = decided;
        division = search.m_places->division[club];
        conference = search.m_places->conference[club];
    }

    // What the bounds of the records alone say of each goal, and what follows from it: first
    // seed clinched means the division, the division a playoff place; out of the playoffs means
    // out of the others, out of the division out of the first seed. Where a conference has more
    // divisions than seeds, a division's title is no playoff place.
    struct Known {
        std::array<bool, goalCount> cannotGet{};
        std::array<bool, goalCount> cannotMiss{};

        void imply(bool winnersIn)
        {
            const auto p = std::size_t(Goal::Playoffs);
            const auto d = std::size_t(Goal::DivisionTitle);
            const auto f = std::size_t(Goal::FirstSeed);
            cannotMiss[d] = cannotMiss[d] || cannotMiss[f];
            cannotMiss[p] = cannotMiss[p] || (winnersIn && cannotMiss[d]);
            cannotGet[d] = cannotGet[d] || (winnersIn && cannotGet[p]);
            cannotGet[f] = cannotGet[f] || cannotGet[d];
        }
        Mark mark(Goal goal) const
        {
            const auto g = std::size_t(goal);
            return cannotMiss[g] ? Mark::Clinched : cannotGet[g] ? Mark::Eliminated : Mark::Unknown;
        }
    };
    Known byBounds()
    {
        Known known;
        for (const Goal goal : allGoals) {
            const auto g = std::size_t(goal);
            scope = goal == Goal::DivisionTitle ? Scope::Division : Scope::Conference;
            known.cannotMiss[g] = surelyGets(goal);
            known.cannotGet[g] = surelyMisses(goal);
        }
        known.imply(search.m_winnersIn[conference]);
        return known;
    }

    // The club's marks with the games set so far fixed; with only, that goal's alone is
    // searched for (the others are what the bounds say).
    ClubMarks decide(int decided, std::optional<Goal> only = std::nullopt)
    {
        aimAt(decided);
        canGet.fill(false);
        canMiss.fill(false);
        sureMiss.fill(false);
        found = ClubMarks{};
        std::array<bool, goalCount> byRecord{};
        Known known = byBounds();
        std::array<bool, goalCount>& cannotGet = known.cannotGet;
        std::array<bool, goalCount>& cannotMiss = known.cannotMiss;
        for (const Goal goal : allGoals) {
            const auto g = std::size_t(goal);
            byRecord[g] = cannotMiss[g] || cannotGet[g];
        }
        const bool winnersIn = search.m_winnersIn[conference];
        const auto imply = [&] { known.imply(winnersIn); };
        const auto undecided = [&] {
            return std::any_of(allGoals.begin(), allGoals.end(), [&](Goal goal) {
                const auto g = std::size_t(goal);
                return !cannotGet[g] && !cannotMiss[g];
            });
        };
        // For one goal the searches' own order finds witnesses as soon as chosen seasons do.
        if (!only && undecided())
            judgeChosenSeasons();
        // The division before the playoffs, then the first seed.
        for (const Goal goal : {Goal::DivisionTitle, Goal::Playoffs, Goal::FirstSeed}) {
            if (only && goal != *only)
                continue;
            const auto g = std::size_t(goal);
            const Scope within = goal == Goal::DivisionTitle ? Scope::Division : Scope::Conference;
            if (!cannotGet[g] && !cannotMiss[g] && !canMiss[g])
                cannotMiss[g] = exists(goal, false, within) == false;
            if (!cannotGet[g] && !cannotMiss[g] && !canGet[g])
                cannotGet[g] = exists(goal, true, within) == false;
            imply();
        }

        ClubMarks marks;
        for (const Goal goal : allGoals) {
            const auto g = std::size_t(goal);
            Mark& mark = marks.marks[g];
            if (cannotMiss[g])
                mark = Mark::Clinched;
            else if (cannotGet[g])
                mark = Mark::Eliminated;
            else if (canGet[g] && canMiss[g])
                mark = Mark::Open;
            else
                mark = Mark::Unknown;
            if ((mark == Mark::Clinched || mark == Mark::Eliminated) && !byRecord[g])
                marks.steps[g] = found.steps[g];
        }
        return marks;
    }

    // Whether, with the games set so far fixed, the club gets the goal in every season the games
    // left can give if the steps that cannot be known yet go its way: no season misses it in
    // every way they may go. Nothing when the budget ran out.
    std::optional<bool> getsIfTieBreaksGoItsWay(Goal goal)
    {
        aimAt(club);
        surelyMissed = true;
        const std::optional<bool> missed =
            exists(goal, false, goal == Goal::DivisionTitle ? Scope::Division : Scope::Conference);
        surelyMissed = false;
        if (!missed)
            return std::nullopt;
        return !*missed;
    }

    // Each way the games can end, judged for the goal, the ways settled by a prefix of the games
    // filled without searching further: marks[way], way = the digits set so far (scale = 3 to
    // the depth) plus the rest.
    void judgeEveryWay(Goal goal, std::span<const int> games, std::size_t depth, int way, int scale,
                       std::vector<Mark>& marks, std::atomic<bool>& onTieBreaks)
    {
        aimAt(club);
        const Mark known = byBounds().mark(goal);
        if (known != Mark::Unknown || depth == games.size()) {
            const Mark mark = known != Mark::Unknown ? known : decide(club, goal).mark(goal);
            // The search that found the mark saw a season missing the goal whichever way the
            // steps went, most often; only where it did not is one looked for.
            if (mark == Mark::Open && !onTieBreaks && !sureMiss[std::size_t(goal)] &&
                getsIfTieBreaksGoItsWay(goal) == true)
                onTieBreaks = true;
            for (std::size_t at = std::size_t(way); at < marks.size(); at += std::size_t(scale))
                marks[at] = mark;
            return;
        }
        for (const std::int8_t result : {homeWin, tie, visitorWin}) {
            set(games[depth], result);
            judgeEveryWay(goal, games, depth + 1, way + result * scale, scale * 3, marks,
                          onTieBreaks);
            clear(games[depth]);
        }
    }

    const ClinchSearch& search;
    LeagueRecords records;
    Seeding seeding;
    SeasonSeeds seeds;
    std::vector<std::int8_t> results; // by game left
    std::vector<int> points;          // by club: two a win and one a tie, the games set counted
    std::vector<int> open;            // by club: its games left not set
    std::vector<qint64> coefficients; // by club, for a strength's range
    std::vector<int> setHere;         // the games a chosen season set
    std::vector<qint64> room;         // by club: the points it may still take below the club
    std::vector<int> shared;          // the games left between two clubs with a room
    std::vector<int> taker;           // by point of a shared game: the club given it
    std::vector<bool> seen;           // by club, while a point is moved

    int club = 0;
    int division = 0;
    int conference = 0;
    Scope scope = Scope::Conference;
    Standing clubStanding; // the club's, in the season judged
    std::array<bool, goalCount> canGet{};
    std::array<bool, goalCount> canMiss{};
    std::array<bool, goalCount> gotHere{};  // in the season judged, some way the steps may go
    std::array<bool, goalCount> sureMiss{}; // a season judged missed it in every way
    bool surelyMissed = false;              // a miss counts only if in every way they may go
    ClubMarks found;                        // the steps met

    std::vector<int> choices; // the way the unknown steps go, one choice each
    std::vector<int> choiceCounts;
    std::size_t nextChoice = 0;

    qint64 budget = 0;
    qint64 positions = 0;
    bool outOfBudget = false;
};

std::vector<ClubMarks> ClinchSearch::run(const Options& options) const
{
    const int clubs = m_places->clubCount();
    std::vector<ClubMarks> marks(clubs);
    const int threads = std::clamp(options.threads, 1, std::max(clubs, 1));
    std::atomic<int> next = 0;
    const auto work = [&] {
        Worker worker(*this);
        worker.budget = options.budget;
        for (int club = next++; club < clubs; club = next++)
            marks[club] = worker.decide(club);
    };
    {
        std::vector<std::jthread> others;
        for (int thread = 1; thread < threads; ++thread)
            others.emplace_back(work);
        work();
    }
    return marks;
}

ClubMarks ClinchSearch::marksOf(int club, qint64 budget) const
{
    Worker worker(*this);
    worker.budget = budget;
    return worker.decide(club);
}

ClinchSearch::WaysJudged ClinchSearch::marksEveryWay(int club, Goal goal,
                                                     const std::vector<int>& games,
                                                     const Options& options) const
{
    int ways = 1;
    for (std::size_t i = 0; i < games.size(); ++i)
        ways *= 3;
    WaysJudged judged;
    judged.marks.assign(std::size_t(ways), Mark::Unknown);
    std::atomic<bool> onTieBreaks = false;
    // The threads share out the ways of the first few games, enough of them to keep every
    // thread busy however unevenly the searches cost.
    const int threads = std::max(options.threads, 1);
    std::size_t split = 0;
    int parts = 1;
    while (split < games.size() && parts < 16 * threads) {
        parts *= 3;
        ++split;
    }
    std::atomic<int> next = 0;
    const auto work = [&] {
        Worker worker(*this);
        worker.budget = options.budget;
        worker.aimAt(club);
        for (int part = next++; part < parts; part = next++) {
            int digits = part;
            for (std::size_t game = 0; game < split; ++game, digits /= 3)
                worker.set(games[game], std::int8_t(digits % 3));
            worker.judgeEveryWay(goal, games, split, part, parts, judged.marks, onTieBreaks);
            for (std::size_t game = 0; game < split; ++game)
                worker.clear(games[game]);
        }
    };
    {
        std::vector<std::jthread> others;
        for (int thread = 1; thread < std::min(threads, parts); ++thread)
            others.emplace_back(work);
        work();
    }
    judged.clinchesOnTieBreaks = onTieBreaks;
    return judged;
}

int ClinchSearch::gameLeftOf(qsizetype seasonGame) const
{
    const auto found = std::find(m_seasonGames.begin(), m_seasonGames.end(), seasonGame);
    return found == m_seasonGames.end() ? -1 : int(found - m_seasonGames.begin());
}

bool ClinchSearch::mayReach(int club, int other, Goal goal) const
{
    const bool inScope = goal == Goal::DivisionTitle
                             ? m_places->division[other] == m_places->division[club]
                             : m_places->conference[other] == m_places->conference[club];
    if (!inScope)
        return false;
    // Best and worst winning shares, cross-multiplied: points over twice the games.
    const auto points = [&](int x) {
        const Record& record = m_soFar.record(x);
        return 2 * qint64(record.wins) + record.ties;
    };
    const auto most = [&](int x) { return points(x) + 2 * qint64(m_clubGames[x].size()); };
    const qint64 clubGames = std::max(m_finalGames[club], 1);
    const qint64 otherGames = std::max(m_finalGames[other], 1);
    return most(other) * clubGames >= points(club) * otherGames &&
           points(other) * clubGames <= most(club) * otherGames;
}

QHash<QString, ClubMarks> marksByName(const Season& season, int throughWeek, PlayoffFormat format,
                                      const ClinchSearch::Options& options)
{
    const ClinchSearch search(season, throughWeek, format);
    const std::vector<ClubMarks> marks = search.run(options);
    QHash<QString, ClubMarks> byName;
    for (std::size_t club = 0; club < marks.size(); ++club)
        byName.insert(season.teams[qsizetype(club)].name, marks[club]);
    return byName;
}

QHash<QString, ClubMarks> weekMarksByName(const FootballFile& football,
                                          const QList<TeamEntry>& teams)
{
    try {
        if (!football.holdsGames())
            return {};
        const WeekSeason week = weekSeason(football, teams);
        ClinchSearch::Options options;
        options.threads = int(std::max(1u, std::thread::hardware_concurrency()));
        return marksByName(week.season, week.throughWeek, playoffFormatOf(week.season), options);
    } catch (const DataError&) {
        // The windows that show the letters tell of a damaged file themselves.
        return {};
    }
}

} // namespace quorvane
