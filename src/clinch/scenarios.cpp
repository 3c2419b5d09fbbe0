/*
 * Works out, for each goal still open to a club, which results of next week's games would settle
 * it, and puts them into sentences. nextWeekScenarios picks the games that matter, has
 * ClinchSearch judge every way they can end, and marks the ways that reach the wanted outcome.
 * fewestClauses condenses those ways into a few sets of conditions, and literalText words each
 * condition. All these steps share one order of games: a game's place in the list is its digit in
 * a way's number and its place in a clause.
 */
#include "scenarios.h"

#include "clinchtext.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace quorvane {

namespace {
// A game's results as bits: the home club wins, a tie, the visitor wins.
constexpr unsigned homeBit = 1;
constexpr unsigned tieBit = 2;
constexpr unsigned visitorBit = 4;
// All three bits together (1 + 2 + 4): the game may end in any way, so it sets no condition and is
// left out of the sentence. The bit of a result is 1 shifted by its digit, which ties these masks
// to the base 3 numbers.
constexpr unsigned anyResult = 7;

// The results of the games that matter as one number, each game a digit in base 3 (0 a home
// win, 1 a tie, 2 a visitor win); a clause is a set of results for each game.
using Clause = std::vector<unsigned>;

// Whether every way of the clause is among the wanted.
bool within(const Clause& clause, const std::vector<char>& wanted)
{
    // Each game starts at its lowest allowed digit. Every game in a clause must allow at least one
    // result, or the search for that digit would not stop at 2.
    std::vector<int> digits(clause.size(), 0);
    const auto allowed = [&](std::size_t game, int digit) {
        return (clause[game] & (1u << unsigned(digit))) != 0;
    };
    // Odometer over the allowed digits of each game.
    for (std::size_t game = 0; game < clause.size(); ++game) {
        while (!allowed(game, digits[game]))
            ++digits[game];
    }
    for (;;) {
        int way = 0;
        // The first game is the lowest digit, so the number is built from the last game down:
        // digits {2, 1} give 1 * 3 + 2 = 5.
        for (std::size_t game = clause.size(); game-- > 0;)
            way = way * 3 + digits[game];
        if (!wanted[std::size_t(way)])
            return false;
        // Steps to the next way: the first game that has a higher allowed digit takes it, and
        // those before it go back to their lowest. The clause {5, 2} allows 0 or 2 in the first
        // game and only 1 in the second, so it visits ways 3 and 5.
        std::size_t game = 0;
        for (; game < clause.size(); ++game) {
            int digit = digits[game] + 1;
            while (digit < 3 && !allowed(game, digit))
                ++digit;
            if (digit < 3) {
                digits[game] = digit;
                break;
            }
            digits[game] = 0;
            while (!allowed(game, digits[game]))
                ++digits[game];
        }
        // The carry has run past the last game, so every way of the clause was visited and found
        // wanted.
        if (game == clause.size())
            return true;
    }
}

// Whether one way lies in the clause, read digit by digit from the first game. Way 5 has digits 2
// and 1, so the clause {5, 2} covers it.
bool covers(const Clause& clause, int way)
{
    for (const unsigned results : clause) {
        if (!(results & (1u << unsigned(way % 3))))
            return false;
        way /= 3;
    }
    return true;
}

// The number of games the clause sets a condition on, its length in the sentence: {7, 5, 1} counts
// 2.
int literals(const Clause& clause)
{
    return int(std::count_if(clause.begin(), clause.end(),
                             [](unsigned results) { return results != anyResult; }));
}

// The fewest and shortest clauses that cover exactly the wanted ways: each wanted way grown into
// a clause as wide as it goes, widening the games in each of the orders given, then, greedily,
// the clause that covers most of what is left, the shorter first.
std::vector<Clause> fewestClauses(const std::vector<char>& wanted, std::size_t games,
                                  const std::vector<std::vector<std::size_t>>& widenOrders,
                                  int threads)
{
    // Each wanted way grown on its own, the ways shared out among the threads.
    std::vector<std::vector<Clause>> grownFrom(wanted.size());
    // Hands each way to exactly one thread. A thread writes only to the entry of its own way in
    // grownFrom, which is sized beforehand, so no lock is needed.
    std::atomic<int> next = 0;
    const auto grow = [&] {
        for (int way = next++; way < int(wanted.size()); way = next++) {
            if (!wanted[std::size_t(way)])
                continue;
            for (const std::vector<std::size_t>& widenOrder : widenOrders) {
                Clause clause(games);
                int digits = way;
                for (std::size_t game = 0; game < games; ++game, digits /= 3)
                    clause[game] = 1u << unsigned(digits % 3);
                // Each game is widened as far as the clause so far allows, and earlier widenings
                // stay, so the order decides which clause comes out. If a home win in either of
                // two games is enough, way 0 grows to {7, 1} with the first game widened first,
                // but to {1, 7} with the second first.
                for (const std::size_t game : widenOrder) {
                    const unsigned own = clause[game];
                    clause[game] = anyResult;
                    if (within(clause, wanted))
                        continue;
                    clause[game] = own;
                    // All three results have just failed, so at most one more can join the way's
                    // own. The first that fits is kept, and the loop ends there.
                    for (const unsigned more : {homeBit, tieBit, visitorBit}) {
                        if (own & more)
                            continue;
                        clause[game] = own | more;
                        if (within(clause, wanted))
                            break;
                        clause[game] = own;
                    }
                }
                grownFrom[std::size_t(way)].push_back(clause);
            }
        }
    };
    {
        // The threads join when this block ends, so grownFrom is complete before it is read below.
        // The calling thread takes a share too, which is why the helpers are counted from 1.
        std::vector<std::jthread> others;
        for (int thread = 1; thread < threads; ++thread)
            others.emplace_back(grow);
        grow();
    }
    std::vector<Clause> grown;
    // Gathered in the order of the ways and not of the threads' finishing, so the result does not
    // depend on timing. Many ways grow into the same clause, which is kept once.
    for (const std::vector<Clause>& clauses : grownFrom) {
        for (const Clause& clause : clauses) {
            if (std::find(grown.begin(), grown.end(), clause) == grown.end())
                grown.push_back(clause);
        }
    }

    std::vector<char> covered(wanted.size(), 0);
    std::vector<Clause> chosen;
    for (;;) {
        int best = -1;
        int bestCount = 0;
        for (std::size_t i = 0; i < grown.size(); ++i) {
            int count = 0;
            // Only wanted ways not yet covered count, so a clause that overlaps those already
            // chosen is worth just what it adds.
            for (int way = 0; way < int(wanted.size()); ++way)
                count +=
                    wanted[std::size_t(way)] && !covered[std::size_t(way)] && covers(grown[i], way);
            // On equal counts the clause with fewer conditions wins, and after that the earlier
            // one. An equal count above zero means a best was already found, so grown[best] is
            // never read at -1.
            if (count > bestCount ||
                (count == bestCount && count > 0 && literals(grown[i]) < literals(grown[best]))) {
                best = int(i);
                bestCount = count;
            }
        }
        // No clause adds anything more. Each wanted way is covered by the clauses grown from it,
        // so by now all of them are covered.
        if (best < 0)
            break;
        for (int way = 0; way < int(wanted.size()); ++way)
            if (covers(grown[best], way))
                covered[std::size_t(way)] = 1;
        chosen.push_back(grown[best]);
    }
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const Clause& a, const Clause& b) { return literals(a) < literals(b); });
    return chosen;
}

// Goes by the first letter alone, so the word must not be empty.
QString article(const QString& word)
{
    return QStringLiteral("aeiouAEIOU").contains(word.front()) ? QStringLiteral("an")
                                                               : QStringLiteral("a");
}

// One game's results in the league's words: for the club itself "a win or a tie", for another
// "a Denver loss or tie".
QString literalText(unsigned results, bool subjectIsHome, const QString& subject)
{
    // The bits speak of the home club, so win and loss change places when the subject is the
    // visitor. Results 3 (home win or tie) told of a visiting Denver give "a Denver loss or tie".
    const bool win = results & (subjectIsHome ? homeBit : visitorBit);
    const bool tie = results & tieBit;
    const bool loss = results & (subjectIsHome ? visitorBit : homeBit);
    QStringList words;
    if (win)
        words << QStringLiteral("win");
    if (loss)
        words << QStringLiteral("loss");
    if (tie)
        words << QStringLiteral("tie");
    // For the club itself every word takes its own article, "a loss or a tie"; with a named
    // subject, one article stands before the name.
    if (subject.isEmpty()) {
        QStringList each;
        for (const QString& word : words)
            each << article(word) + ' ' + word;
        return each.join(QStringLiteral(" or "));
    }
    return article(subject) + ' ' + subject + ' ' + words.join(QStringLiteral(" or "));
}

// home and visitor are club numbers from the search's places; index is what gameLeftOf takes to
// find the game among those left.
struct NextGame {
    qsizetype index = 0; // in the season's games
    int home = 0;
    int visitor = 0;
};
} // namespace

QString shortClubName(const Season& season, const QString& name)
{
    const qsizetype space = name.lastIndexOf(' ');
    if (space <= 0)
        return name;
    const QString city = name.left(space);
    const bool shared =
        std::any_of(season.teams.begin(), season.teams.end(), [&](const SeasonTeam& team) {
            // The space after the city keeps it from matching a longer city name that merely
            // begins with the same letters.
            return team.name != name && team.name.startsWith(city + ' ');
        });
    return shared ? name : city;
}

std::vector<Scenario> nextWeekScenarios(const Season& season, int throughWeek, PlayoffFormat format,
                                        const ClinchSearch::Options& options, int onlyClub)
{
    const ClinchSearch now(season, throughWeek, format);
    // For one club the full run is skipped: the list is only filled to size, and the club's marks
    // are decided in the loop below.
    const std::vector<ClubMarks> marks =
        onlyClub < 0 ? now.run(options)
                     : std::vector<ClubMarks>(std::size_t(now.places().clubCount()));
    std::vector<NextGame> nextWeek;
    for (qsizetype i = 0; i < season.games.size(); ++i) {
        const GameResult& game = season.games[i];
        const int home = now.places().find(game.home);
        const int visitor = now.places().find(game.visitor);
        // Games with a club that find does not know are passed over.
        if (game.week == throughWeek + 1 && home >= 0 && visitor >= 0)
            nextWeek.push_back(NextGame{i, home, visitor});
    }

    std::vector<Scenario> scenarios;
    for (int club = 0; club < now.places().clubCount(); ++club) {
        if (onlyClub >= 0 && club != onlyClub)
            continue;
        const ClubMarks own =
            onlyClub < 0 ? marks[std::size_t(club)] : now.marksOf(club, options.budget);
        const SeasonTeam& team = season.teams[club];
        for (const Goal goal : allGoals) {
            // A goal clinched or eliminated needs nothing more, and for an unknown one there is no
            // sure ground to build on.
            if (own.mark(goal) != Mark::Open)
                continue;
            std::vector<NextGame> matter;
            for (const NextGame& game : nextWeek) {
                if (game.home == club || game.visitor == club ||
                    now.mayReach(club, game.home, goal) || now.mayReach(club, game.visitor, goal))
                    matter.push_back(game);
            }
            if (matter.empty())
                continue;
            // Each game triples the ways to judge: 12 games already make 3^12 = 531441.
            const bool tooMany = int(matter.size()) > mostScenarioGames;
            // Each way the games can end, judged: its mark of the goal.
            std::vector<int> gamesLeft;
            // Kept in the order of matter, so that digit n of a judged way is the result of
            // matter[n]. The clauses and the wording below rely on this.
            gamesLeft.reserve(matter.size());
            for (const NextGame& game : matter)
                gamesLeft.push_back(now.gameLeftOf(game.index));
            const ClinchSearch::WaysJudged ways =
                tooMany ? ClinchSearch::WaysJudged{}
                        : now.marksEveryWay(club, goal, gamesLeft, options);
            const std::vector<Mark>& judged = ways.marks;
            // An unknown way is wanted for neither outcome, so no clause covers it; the sentence
            // stays true but may be missing cases, which is added at its end.
            const bool unsettled =
                std::find(judged.begin(), judged.end(), Mark::Unknown) != judged.end();
            const QString goalName = goalText(goal, team.conference, team.division);
            if (tooMany) {
                scenarios.push_back(
                    {club, goal, true,
                     QStringLiteral("%1: %2 of next week's games matter to %3, too many to "
                                    "tell what they need.")
                         .arg(team.name)
                         .arg(matter.size())
                         .arg(goalName)});
                continue;
            }
            // This entry comes on top of the sentences with conditions below and does not replace
            // them.
            if (ways.clinchesOnTieBreaks) {
                scenarios.push_back(
                    {club, goal, true,
                     QStringLiteral("%1 may clinch %2, depending on other tie-breaks.")
                         .arg(team.name, goalName)});
            }
            for (const bool clinches : {true, false}) {
                const Mark target = clinches ? Mark::Clinched : Mark::Eliminated;
                std::vector<char> wanted(judged.size());
                for (std::size_t way = 0; way < judged.size(); ++way)
                    wanted[way] = judged[way] == target ? 1 : 0;
                // Without a single wanted way there would be no clause, and the sentence would end
                // after "with:".
                const bool any = std::find(wanted.begin(), wanted.end(), 1) != wanted.end();
                const QString subject =
                    clinches ? QStringLiteral("%1 clinch %2").arg(team.name, goalName)
                    : goal == Goal::Playoffs
                        ? QStringLiteral("%1 are eliminated from the playoffs").arg(team.name)
                        : QStringLiteral("%1 are eliminated from %2").arg(team.name, goalName);
                if (!any)
                    continue;
                // Clauses grown widening the club's own game last, and first.
                std::vector<std::size_t> othersFirst;
                // The size of matter stands for no game of its own, as when the club does not play
                // that week.
                std::size_t ownGame = matter.size();
                for (std::size_t game = 0; game < matter.size(); ++game) {
                    if (matter[game].home == club || matter[game].visitor == club)
                        ownGame = game;
                    else
                        othersFirst.push_back(game);
                }
                // Widening the own game last frees the others first and leaves the condition on
                // the club's own result; widening it first leaves the condition on the others.
                // Growing both kinds lets the choice find "a win" as well as "a Denver loss".
                std::vector<std::size_t> ownFirst = othersFirst;
                if (ownGame < matter.size()) {
                    othersFirst.push_back(ownGame);
                    ownFirst.insert(ownFirst.begin(), ownGame);
                }
                std::vector<Clause> chosen =
                    fewestClauses(wanted, matter.size(), {othersFirst, ownFirst}, options.threads);
                // Of clauses as long, the one on the club's own game alone first.
                std::stable_sort(
                    chosen.begin(), chosen.end(), [&](const Clause& a, const Clause& b) {
                        const auto onOwn = [&](const Clause& clause) {
                            return ownGame < matter.size() && clause[ownGame] != anyResult;
                        };
                        return literals(a) == literals(b) && onOwn(a) && !onOwn(b);
                    });
                QStringList clauses;
                for (const Clause& clause : chosen) {
                    QStringList parts;
                    // The club's own game first, then the others in the order of the week.
                    for (std::size_t pass = 0; pass < 2; ++pass) {
                        for (std::size_t game = 0; game < matter.size(); ++game) {
                            // The first pass lets through only the club's own game, the second
                            // only the others; games free to end in any way are skipped in both.
                            if (clause[game] == anyResult || (pass == 0) != (game == ownGame))
                                continue;
                            const NextGame& g = matter[game];
                            if (game == ownGame) {
                                parts << literalText(clause[game], g.home == club, QString());
                                continue;
                            }
                            // Said of the club that can reach this one, else of the home club.
                            const bool homeSubject = now.mayReach(club, g.home, goal) ||
                                                     !now.mayReach(club, g.visitor, goal);
                            // The visitor is named only when it can reach the club and the home
                            // club cannot; the result is then worded from the visitor's side.
                            const int about = homeSubject ? g.home : g.visitor;
                            parts << literalText(clause[game], homeSubject,
                                                 shortClubName(season, season.teams[about].name));
                        }
                    }
                    clauses << parts.join(QStringLiteral(" and "));
                }
                QString text =
                    subject + QStringLiteral(" with: ") + clauses.join(QStringLiteral(", or "));
                if (unsettled)
                    text += QStringLiteral(" (and perhaps in cases the search could not settle)");
                scenarios.push_back({club, goal, clinches, text + QLatin1Char('.')});
            }
        }
    }
    return scenarios;
}

} // namespace quorvane
