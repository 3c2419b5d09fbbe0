#include "divisionorder.h"

#include "record.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <functional>

namespace quorvane {

namespace {

Fraction whole(qint64 value)
{
    return Fraction{value, 1};
}

// One game as one of its clubs saw it.
struct ClubGame {
    QString opponent;
    int own = 0;
    int other = 0;
};

bool byName(const QString& a, const QString& b)
{
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}

// The league's steps for clubs of one division that are level in winning percentage, over the
// games played through one week.
class TieBreaker {
public:
    TieBreaker(const Season& season, int throughWeek);

    Record record(const QString& club) const;
    // The tied clubs in the league's order.
    QStringList order(QStringList tied) const;

private:
    // A step's measure of one club among the tied ones; the greater is the better.
    using Step = Fraction (TieBreaker::*)(const QStringList& tied, const QString& club) const;

    QString setApartAtTop(QStringList tied) const;
    QStringList bestBy(Step step, const QStringList& tied) const;

    Fraction headToHead(const QStringList& tied, const QString& club) const;
    Fraction divisionGames(const QStringList& tied, const QString& club) const;
    Fraction commonGames(const QStringList& tied, const QString& club) const;
    Fraction conferenceGames(const QStringList& tied, const QString& club) const;
    Fraction strengthOfVictory(const QStringList& tied, const QString& club) const;
    Fraction strengthOfSchedule(const QStringList& tied, const QString& club) const;
    Fraction conferenceRanking(const QStringList& tied, const QString& club) const;
    Fraction leagueRanking(const QStringList& tied, const QString& club) const;
    Fraction commonNetPoints(const QStringList& tied, const QString& club) const;
    Fraction netPoints(const QStringList& tied, const QString& club) const;

    // The league's steps, in its order and by its numbers. The eleventh, net touchdowns, needs
    // touchdowns, which results files do not hold: it is left out. The twelfth, a coin toss,
    // ends setApartAtTop.
    static constexpr std::array<Step, 10> steps{
        &TieBreaker::headToHead,         // 1
        &TieBreaker::divisionGames,      // 2
        &TieBreaker::commonGames,        // 3
        &TieBreaker::conferenceGames,    // 4
        &TieBreaker::strengthOfVictory,  // 5
        &TieBreaker::strengthOfSchedule, // 6
        &TieBreaker::conferenceRanking,  // 7
        &TieBreaker::leagueRanking,      // 8
        &TieBreaker::commonNetPoints,    // 9
        &TieBreaker::netPoints,          // 10
    };

    Record recordAgainst(const QString& club,
                         const std::function<bool(const QString&)>& countsOpponent) const;
    qint64 netPointsAgainst(const QString& club,
                            const std::function<bool(const QString&)>& countsOpponent) const;
    QSet<QString> commonOpponents(const QStringList& tied) const;
    // Rank by points scored (most first) plus rank by points allowed (fewest first) among
    // clubs; clubs level in points share the better rank.
    int rankSum(const QString& club, const QList<SeasonTeam>& clubs) const;

    QList<SeasonTeam> m_league;
    QHash<QString, SeasonTeam> m_teams;
    QHash<QString, QList<ClubGame>> m_games;
};

TieBreaker::TieBreaker(const Season& season, int throughWeek) : m_league(season.teams)
{
    for (const SeasonTeam& team : season.teams)
        m_teams.insert(team.name, team);
    for (const GameResult& game : season.games) {
        if (game.week > throughWeek || !game.played())
            continue;
        m_games[game.home] << ClubGame{game.visitor, *game.homeScore, *game.visitorScore};
        m_games[game.visitor] << ClubGame{game.home, *game.visitorScore, *game.homeScore};
    }
}

Record TieBreaker::record(const QString& club) const
{
    return recordAgainst(club, [](const QString&) { return true; });
}

QStringList TieBreaker::order(QStringList tied) const
{
    QStringList ordered;
    while (tied.size() > 1) {
        // Once a club is set apart it takes the highest open place, and the clubs still tied
        // start again from the first step.
        const QString top = setApartAtTop(tied);
        ordered << top;
        tied.removeOne(top);
    }
    return ordered + tied;
}

QString TieBreaker::setApartAtTop(QStringList tied) const
{
    std::size_t step = 0;
    while (step < steps.size()) {
        const QStringList best = bestBy(steps[step], tied);
        if (best.size() == 1)
            return best.first();
        if (best.size() < tied.size()) {
            // The clubs below the best group drop out; the rest go on with the next step,
            // except that two clubs left begin the two-club procedure at its first step.
            tied = best;
            if (tied.size() == 2) {
                step = 0;
                continue;
            }
        }
        ++step;
    }
    // The league would toss a coin here. A toss cannot be repeated each time the standings are
    // built, so the clubs go by name, A to Z.
    return *std::min_element(tied.begin(), tied.end(), byName);
}

QStringList TieBreaker::bestBy(Step step, const QStringList& tied) const
{
    QList<Fraction> values;
    for (const QString& club : tied)
        values << (this->*step)(tied, club);
    const Fraction best = *std::max_element(values.begin(), values.end());
    QStringList bestClubs;
    for (int i = 0; i < tied.size(); ++i) {
        if (values[i] == best)
            bestClubs << tied[i];
    }
    return bestClubs;
}

Fraction TieBreaker::headToHead(const QStringList& tied, const QString& club) const
{
    return recordAgainst(club, [&](const QString& opponent) { return tied.contains(opponent); })
        .percentage();
}

Fraction TieBreaker::divisionGames(const QStringList&, const QString& club) const
{
    const SeasonTeam self = m_teams.value(club);
    return recordAgainst(club,
                         [&](const QString& opponent) {
                             const SeasonTeam other = m_teams.value(opponent);
                             return other.conference == self.conference &&
                                    other.division == self.division;
                         })
        .percentage();
}

Fraction TieBreaker::commonGames(const QStringList& tied, const QString& club) const
{
    const QSet<QString> common = commonOpponents(tied);
    return recordAgainst(club, [&](const QString& opponent) { return common.contains(opponent); })
        .percentage();
}

Fraction TieBreaker::conferenceGames(const QStringList&, const QString& club) const
{
    const QString conference = m_teams.value(club).conference;
    return recordAgainst(club,
                         [&](const QString& opponent) {
                             return m_teams.value(opponent).conference == conference;
                         })
        .percentage();
}

Fraction TieBreaker::strengthOfVictory(const QStringList&, const QString& club) const
{
    Record beaten;
    for (const ClubGame& game : m_games.value(club)) {
        if (game.own > game.other)
            beaten += record(game.opponent);
    }
    return beaten.percentage();
}

Fraction TieBreaker::strengthOfSchedule(const QStringList&, const QString& club) const
{
    Record opponents;
    for (const ClubGame& game : m_games.value(club))
        opponents += record(game.opponent);
    return opponents.percentage();
}

Fraction TieBreaker::conferenceRanking(const QStringList&, const QString& club) const
{
    const QString conference = m_teams.value(club).conference;
    QList<SeasonTeam> clubs;
    std::copy_if(m_league.begin(), m_league.end(), std::back_inserter(clubs),
                 [&](const SeasonTeam& team) { return team.conference == conference; });
    return whole(-rankSum(club, clubs)); // the lower sum is the better
}

Fraction TieBreaker::leagueRanking(const QStringList&, const QString& club) const
{
    return whole(-rankSum(club, m_league));
}

Fraction TieBreaker::commonNetPoints(const QStringList& tied, const QString& club) const
{
    const QSet<QString> common = commonOpponents(tied);
    return whole(
        netPointsAgainst(club, [&](const QString& opponent) { return common.contains(opponent); }));
}

Fraction TieBreaker::netPoints(const QStringList&, const QString& club) const
{
    return whole(netPointsAgainst(club, [](const QString&) { return true; }));
}

Record TieBreaker::recordAgainst(const QString& club,
                                 const std::function<bool(const QString&)>& countsOpponent) const
{
    Record result;
    for (const ClubGame& game : m_games.value(club)) {
        if (countsOpponent(game.opponent))
            result.add(game.own, game.other);
    }
    return result;
}

qint64 TieBreaker::netPointsAgainst(const QString& club,
                                    const std::function<bool(const QString&)>& countsOpponent) const
{
    qint64 net = 0;
    for (const ClubGame& game : m_games.value(club)) {
        if (countsOpponent(game.opponent))
            net += game.own - game.other;
    }
    return net;
}

QSet<QString> TieBreaker::commonOpponents(const QStringList& tied) const
{
    QSet<QString> common;
    for (int i = 0; i < tied.size(); ++i) {
        QSet<QString> opponents;
        for (const ClubGame& game : m_games.value(tied[i]))
            opponents.insert(game.opponent);
        common = i == 0 ? opponents : common.intersect(opponents);
    }
    return common;
}

int TieBreaker::rankSum(const QString& club, const QList<SeasonTeam>& clubs) const
{
    const auto points = [&](const QString& name) {
        std::pair<qint64, qint64> scoredAllowed{0, 0};
        for (const ClubGame& game : m_games.value(name)) {
            scoredAllowed.first += game.own;
            scoredAllowed.second += game.other;
        }
        return scoredAllowed;
    };
    const auto [scored, allowed] = points(club);
    int scoredRank = 1;
    int allowedRank = 1;
    for (const SeasonTeam& other : clubs) {
        const auto [otherScored, otherAllowed] = points(other.name);
        scoredRank += otherScored > scored ? 1 : 0;
        allowedRank += otherAllowed < allowed ? 1 : 0;
    }
    return scoredRank + allowedRank;
}

} // namespace

QStringList orderDivision(const Season& season, const QStringList& divisionClubs, int throughWeek)
{
    const TieBreaker league(season, throughWeek);
    // Winning percentage first; a club without a game sorts behind every club with one.
    const auto standing = [&](const QString& club) {
        const Record record = league.record(club);
        return std::pair{record.games() > 0, record.percentage()};
    };
    QStringList clubs = divisionClubs;
    clubs.removeDuplicates();
    std::sort(clubs.begin(), clubs.end(),
              [&](const QString& a, const QString& b) { return standing(a) > standing(b); });

    QStringList ordered;
    for (auto first = clubs.begin(); first != clubs.end();) {
        const auto level = standing(*first);
        const auto end = std::find_if(first, clubs.end(),
                                      [&](const QString& club) { return standing(club) != level; });
        ordered << league.order(QStringList(first, end));
        first = end;
    }
    return ordered;
}

} // namespace quorvane
