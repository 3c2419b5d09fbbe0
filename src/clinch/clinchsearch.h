#pragma once

#include "marks.h"
#include "league/playoffformat.h"
#include "league/seeding.h"
#include "season/leaguerecords.h"
#include "season/season.h"

#include <QHash>
#include <QList>
#include <memory>
#include <vector>

namespace quorvane {

// Which clubs have clinched or are out of a playoff place, their division's title and the first
// seed after a week, proved by search over the games left (each a home win, a tie or a visitor
// win). First the bounds of each club's best and worst record, then a few chosen seasons (the
// club wins out or loses out, the others at random) for witnesses, then a depth-first search
// that branches on the club's own games first and then only on games of clubs that can still
// finish level with or ahead of it, cut short wherever the bounds decide. While games remain,
// the points steps and the coin toss may go either way, and strength of victory and of schedule
// are decided only where their exact range between two clubs leaves no doubt. A search that
// runs out of its budget says Unknown.
class ClinchSearch {
public:
    // Whether the scores of the games played by the week are the real ones, or stand in for
    // results chosen without a score (What if's), so that the points steps stay unknown even
    // when no game is left.
    enum class PlayedScores { Real, StandIns };
    ClinchSearch(const Season& season, int throughWeek, PlayoffFormat format,
                 PlayedScores scores = PlayedScores::Real);
    ~ClinchSearch();

    struct Options {
        int threads = 1;
        // The most positions (games set and seasons judged) one search may visit.
        qint64 budget = 4'000'000;
    };
    // Each club's marks, by club in the season's order; the clubs are shared out among the
    // threads.
    std::vector<ClubMarks> run(const Options& options) const;

    // One club's marks, decided on the calling thread.
    ClubMarks marksOf(int club, qint64 budget) const;
    // The club's mark of the goal for each way some of the games left can end (given by their
    // place among them, gameLeftOf): way = the sum of each game's result (0 a home win, 1 a tie,
    // 2 a visitor win) times 3 to its place in games. The ways are shared out among the threads;
    // where the first games' results already decide the goal, the rest are not searched.
    struct WaysJudged {
        std::vector<Mark> marks; // by way
        // Whether some way leaves the goal open only through steps that cannot be known yet
        // (the points, the coin toss, a strength still in doubt): the club gets it wherever
        // they go its way.
        bool clinchesOnTieBreaks = false;
    };
    WaysJudged marksEveryWay(int club, Goal goal, const std::vector<int>& games,
                             const Options& options) const;
    // A game of the season's (by its place in season.games) among the games left, -1 if none.
    int gameLeftOf(qsizetype seasonGame) const;
    // Whether other may still finish level with club, or either side of it, among the clubs a
    // goal is decided between (the division's for its title, the conference's for the others).
    bool mayReach(int club, int other, Goal goal) const;

    const Seeding& seeding() const { return m_seeding; }
    const ClubPlaces& places() const { return *m_places; }
    const LeagueRecords& recordsSoFar() const { return m_soFar; }
    int gamesLeft() const { return int(m_games.size()); }

private:
    struct Game {
        int home = 0;
        int visitor = 0;
    };
    struct Worker;
    friend struct Worker;

    std::shared_ptr<const ClubPlaces> m_places;
    LeagueRecords m_soFar;
    Seeding m_seeding;
    std::vector<Game> m_games;                     // the games left
    std::vector<qsizetype> m_seasonGames;          // by game left: its place in season.games
    std::vector<std::vector<int>> m_clubGames;     // by club: its games left, by place in m_games
    std::vector<int> m_finalGames;                 // by club: its games at the end of the season
    std::vector<std::vector<int>> m_divisionClubs; // by division
    std::vector<std::vector<int>> m_conferenceDivisions; // by conference: its divisions
    std::vector<int> m_wildCards;                        // by conference
    std::vector<bool> m_winnersIn; // by conference: whether every division winner is seeded
    bool m_pointsKnown = true;     // at the end of the season: real scores, no stand-ins
};

// Each club's marks by its name.
QHash<QString, ClubMarks> marksByName(const Season& season, int throughWeek, PlayoffFormat format,
                                      const ClinchSearch::Options& options);

class FootballFile;
struct TeamEntry;
// Each club's marks after the week of a week folder's files, on every core, by name; none when
// the files hold no season (no table Games, or one that cannot be read).
QHash<QString, ClubMarks> weekMarksByName(const FootballFile& football,
                                          const QList<TeamEntry>& teams);

} // namespace quorvane
