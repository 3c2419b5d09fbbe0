#include "tiebreaking.h"

#include <algorithm>
#include <array>

namespace quorvane {

namespace {
// The steps of each procedure, in the league's order and by its numbers. Net touchdowns (the
// division's eleventh, the seed's tenth) need touchdowns, which results files do not hold: they
// are left out. The coin toss that ends each list ends setApartAtTop.
constexpr std::array divisionSteps{
    TieStep::HeadToHead,         // 1
    TieStep::DivisionGames,      // 2
    TieStep::CommonGames,        // 3
    TieStep::ConferenceGames,    // 4
    TieStep::StrengthOfVictory,  // 5
    TieStep::StrengthOfSchedule, // 6
    TieStep::ConferenceRanking,  // 7
    TieStep::LeagueRanking,      // 8
    TieStep::CommonNetPoints,    // 9
    TieStep::NetPoints,          // 10
};
constexpr std::array seedSteps{
    TieStep::HeadToHeadSweep,       // 1 (head-to-head when two clubs are tied)
    TieStep::ConferenceGames,       // 2
    TieStep::CommonGamesFourOrMore, // 3
    TieStep::StrengthOfVictory,     // 4
    TieStep::StrengthOfSchedule,    // 5
    TieStep::ConferenceRanking,     // 6
    TieStep::LeagueRanking,         // 7
    TieStep::ConferenceNetPoints,   // 8
    TieStep::NetPoints,             // 9
};

// Clubs of different conferences, for the draft: their games against each other, common games
// (four or more), strength of victory, the points ranking in the league, net points.
// Net touchdowns are left out, as above.
constexpr std::array interconferenceSteps{
    TieStep::HeadToHeadSweep,   TieStep::CommonGamesFourOrMore,
    TieStep::StrengthOfVictory, TieStep::LeagueRanking,
    TieStep::NetPoints,
};

Fraction whole(qint64 value)
{
    return Fraction{value, 1};
}

// Adds times the other record's games.
void addTimes(Record& sum, const Record& other, int times)
{
    sum.wins += times * other.wins;
    sum.losses += times * other.losses;
    sum.ties += times * other.ties;
}

bool wonEvery(const Record& record)
{
    return record.games() > 0 && record.wins == record.games();
}
bool lostEvery(const Record& record)
{
    return record.games() > 0 && record.losses == record.games();
}
} // namespace

bool isPointsStep(TieStep step)
{
    switch (step) {
    case TieStep::ConferenceRanking:
    case TieStep::LeagueRanking:
    case TieStep::CommonNetPoints:
    case TieStep::ConferenceNetPoints:
    case TieStep::NetPoints:
        return true;
    default:
        return false;
    }
}

QString tieStepText(TieStep step)
{
    switch (step) {
    case TieStep::None:
        return QString();
    case TieStep::DivisionPlace:
        return QStringLiteral("one club a division");
    case TieStep::HeadToHead:
        return QStringLiteral("head-to-head");
    case TieStep::HeadToHeadSweep:
        return QStringLiteral("head-to-head sweep");
    case TieStep::DivisionGames:
        return QStringLiteral("games within the division");
    case TieStep::CommonGames:
        return QStringLiteral("common games");
    case TieStep::CommonGamesFourOrMore:
        return QStringLiteral("common games (four or more)");
    case TieStep::ConferenceGames:
        return QStringLiteral("games within the conference");
    case TieStep::StrengthOfVictory:
        return QStringLiteral("strength of victory");
    case TieStep::StrengthOfSchedule:
        return QStringLiteral("strength of schedule");
    case TieStep::ConferenceRanking:
        return QStringLiteral("points ranking in the conference");
    case TieStep::LeagueRanking:
        return QStringLiteral("points ranking in the league");
    case TieStep::CommonNetPoints:
        return QStringLiteral("net points in common games");
    case TieStep::ConferenceNetPoints:
        return QStringLiteral("net points in conference games");
    case TieStep::NetPoints:
        return QStringLiteral("net points in all games");
    case TieStep::Name:
        return QStringLiteral("name, in place of a coin toss");
    }
    return QString();
}

Fraction strengthOfSchedule(const LeagueRecords& records, int club)
{
    // Each opponent counts once per game.
    Record opponents;
    for (int opponent = 0; opponent < records.clubCount(); ++opponent)
        addTimes(opponents, records.record(opponent), records.against(club, opponent).games());
    return opponents.percentage();
}

TieBreaking::TieBreaking(int clubCount)
    : m_values(clubCount), m_common(clubCount), m_tied(clubCount), m_best(clubCount)
{
}

TieBreaking::Top TieBreaking::setApartAtTop(const LeagueRecords& records, std::span<const int> tied,
                                            TieProcedure procedure)
{
    const std::span<const TieStep> steps =
        procedure == TieProcedure::Division ? std::span<const TieStep>(divisionSteps)
        : procedure == TieProcedure::Seed   ? std::span<const TieStep>(seedSteps)
                                            : std::span<const TieStep>(interconferenceSteps);
    m_tied.assign(tied.begin(), tied.end());
    UnknownSteps* const unknown = m_unknown && m_unknown->matters(tied) ? m_unknown : nullptr;
    std::size_t step = 0;
    while (step < steps.size()) {
        const std::span<const int> current(m_tied);
        if (unknown && isPointsStep(steps[step]))
            return Top{unknown->choose(current), steps[step]};
        if (unknown && (steps[step] == TieStep::StrengthOfVictory ||
                        steps[step] == TieStep::StrengthOfSchedule)) {
            if (!bestByStrengthRanges(steps[step], current))
                return Top{unknown->choose(m_best), steps[step]};
        } else {
            measure(records, steps[step], current);
            const auto measured = m_values.begin() + std::ptrdiff_t(current.size());
            const Fraction best = *std::max_element(m_values.begin(), measured);
            m_best.clear();
            for (std::size_t i = 0; i < current.size(); ++i) {
                if (m_values[i] == best)
                    m_best.push_back(current[i]);
            }
        }
        if (m_best.size() == 1) {
            const bool twoClubs = current.size() == 2;
            const TieStep decided = steps[step] == TieStep::HeadToHeadSweep && twoClubs
                                        ? TieStep::HeadToHead
                                        : steps[step];
            return Top{m_best.front(), decided};
        }
        if (m_best.size() < current.size()) {
            // The clubs below the best group drop out; the rest go on with the next step,
            // except that two clubs left begin the two-club procedure at its first step.
            m_tied.swap(m_best);
            if (m_tied.size() == 2) {
                step = 0;
                continue;
            }
        }
        ++step;
    }
    // The league would toss a coin here. A toss cannot be repeated each time the standings are
    // worked out, so the clubs go by name, A to Z; while games remain, any of them may win it.
    if (unknown)
        return Top{unknown->choose(m_tied), TieStep::Name};
    const auto first = std::min_element(m_tied.begin(), m_tied.end(), [&](int a, int b) {
        return records.places().nameOrder[a] < records.places().nameOrder[b];
    });
    return Top{*first, TieStep::Name};
}

bool TieBreaking::bestByStrengthRanges(TieStep step, std::span<const int> tied)
{
    // A club ahead of every other whatever the open games bring is set apart; otherwise the clubs
    // that may be level with or ahead of every other are the best group when every difference is
    // known, and the candidates for the top when one is not. Two clubs are judged exactly: the
    // top may be either, or they may be level and go on.
    m_best.clear();
    if (tied.size() == 2) {
        // Two clubs: either may be ahead as far as the range reaches, or, where it takes in 0,
        // both level and the next step deciding (-1 for that).
        const UnknownSteps::Range range = m_unknown->strengthDifference(step, tied[0], tied[1]);
        std::array<int, 3> ways{};
        std::size_t count = 0;
        if (range.most > 0)
            ways[count++] = tied[0];
        if (range.least < 0)
            ways[count++] = tied[1];
        if (range.least <= 0 && range.most >= 0)
            ways[count++] = -1;
        const int way = count == 1 ? ways[0] : m_unknown->choose(std::span(ways.data(), count));
        if (way < 0)
            m_best.assign(tied.begin(), tied.end());
        else
            m_best.assign(1, way);
        return true;
    }
    bool known = true;
    for (const int club : tied) {
        bool surelyAhead = true;
        bool mayLead = true;
        for (const int other : tied) {
            if (other == club)
                continue;
            const UnknownSteps::Range range = m_unknown->strengthDifference(step, club, other);
            known = known && range.least == range.most;
            surelyAhead = surelyAhead && range.least > 0;
            mayLead = mayLead && range.most >= 0;
        }
        if (surelyAhead) {
            m_best.assign(1, club);
            return true;
        }
        if (mayLead)
            m_best.push_back(club);
    }
    // Where every difference is known, the clubs that may lead are the best group.
    return known;
}

TieStep TieBreaking::orderDivision(const LeagueRecords& records, std::span<int> clubs)
{
    const auto standing = [&](int club) { return standingOf(records.record(club)); };
    // A division has a handful of clubs: sorting by insertion is the quickest.
    for (std::size_t i = 1; i < clubs.size(); ++i) {
        const int club = clubs[i];
        const Standing own = standing(club);
        std::size_t j = i;
        for (; j > 0 && standing(clubs[j - 1]) < own; --j)
            clubs[j] = clubs[j - 1];
        clubs[j] = club;
    }

    TieStep leaderStep = TieStep::None;
    for (std::size_t first = 0; first < clubs.size();) {
        const Standing level = standing(clubs[first]);
        std::size_t end = first + 1;
        while (end < clubs.size() && standing(clubs[end]) == level)
            ++end;
        // Once a club is set apart it takes the highest open place, and the clubs still tied
        // start again from the first step.
        for (; end - first > 1; ++first) {
            const std::span<int> tied = clubs.subspan(first, end - first);
            const Top top = setApartAtTop(records, tied, TieProcedure::Division);
            std::swap(tied.front(), *std::find(tied.begin(), tied.end(), top.club));
            if (first == 0)
                leaderStep = top.step;
        }
        first = end;
    }
    return leaderStep;
}

void TieBreaking::measure(const LeagueRecords& records, TieStep step, std::span<const int> tied)
{
    const auto each = [&](auto&& value) {
        for (std::size_t i = 0; i < tied.size(); ++i)
            m_values[i] = value(tied[i]);
    };
    const auto againstTied = [&](int club) {
        Record record;
        for (const int other : tied) {
            if (other != club)
                record += records.against(club, other);
        }
        return record;
    };

    switch (step) {
    case TieStep::HeadToHeadSweep:
        if (tied.size() > 2) {
            // A club that beat every other takes the place; one that lost to every other drops
            // out; otherwise the step decides nothing.
            each([&](int club) {
                bool beatAll = true;
                bool lostToAll = true;
                for (const int other : tied) {
                    if (other == club)
                        continue;
                    beatAll = beatAll && wonEvery(records.against(club, other));
                    lostToAll = lostToAll && lostEvery(records.against(club, other));
                }
                return whole(1 + int(beatAll) - int(lostToAll));
            });
            return;
        }
        [[fallthrough]]; // two clubs: their games against each other, if they met
    case TieStep::HeadToHead:
        each([&](int club) { return againstTied(club).percentage(); });
        return;
    case TieStep::DivisionGames:
        each([&](int club) { return records.divisionRecord(club).percentage(); });
        return;
    case TieStep::CommonGames:
        markCommonOpponents(records, tied);
        each([&](int club) { return commonRecord(records, club).percentage(); });
        return;
    case TieStep::CommonGamesFourOrMore: {
        markCommonOpponents(records, tied);
        const bool counted = std::all_of(tied.begin(), tied.end(), [&](int club) {
            return commonRecord(records, club).games() >= 4;
        });
        each([&](int club) {
            return counted ? commonRecord(records, club).percentage() : Fraction{};
        });
        return;
    }
    case TieStep::ConferenceGames:
        each([&](int club) { return records.conferenceRecord(club).percentage(); });
        return;
    case TieStep::StrengthOfVictory:
        // Each beaten opponent counts once per win.
        each([&](int club) {
            Record beaten;
            for (int opponent = 0; opponent < records.clubCount(); ++opponent)
                addTimes(beaten, records.record(opponent), records.against(club, opponent).wins);
            return beaten.percentage();
        });
        return;
    case TieStep::StrengthOfSchedule:
        each([&](int club) { return strengthOfSchedule(records, club); });
        return;
    case TieStep::ConferenceRanking:
    case TieStep::LeagueRanking: {
        const bool conferenceOnly = step == TieStep::ConferenceRanking;
        // The lower sum is the better.
        each([&](int club) { return whole(-rankSum(records, club, conferenceOnly)); });
        return;
    }
    case TieStep::CommonNetPoints:
        markCommonOpponents(records, tied);
        each([&](int club) {
            qint64 net = 0;
            for (int opponent = 0; opponent < records.clubCount(); ++opponent) {
                if (m_common[opponent])
                    net += records.netPointsAgainst(club, opponent);
            }
            return whole(net);
        });
        return;
    case TieStep::ConferenceNetPoints:
        each([&](int club) { return whole(records.conferenceNetPoints(club)); });
        return;
    case TieStep::NetPoints:
        each(
            [&](int club) { return whole(records.pointsFor(club) - records.pointsAllowed(club)); });
        return;
    case TieStep::None:
    case TieStep::DivisionPlace:
    case TieStep::Name:
        break;
    }
    each([](int) { return Fraction{}; });
}

void TieBreaking::markCommonOpponents(const LeagueRecords& records, std::span<const int> tied)
{
    for (int opponent = 0; opponent < records.clubCount(); ++opponent) {
        const bool everyOne = std::all_of(tied.begin(), tied.end(), [&](int club) {
            return records.against(club, opponent).games() > 0;
        });
        m_common[opponent] = everyOne ? 1 : 0;
    }
}

Record TieBreaking::commonRecord(const LeagueRecords& records, int club) const
{
    Record record;
    for (int opponent = 0; opponent < records.clubCount(); ++opponent) {
        if (m_common[opponent])
            record += records.against(club, opponent);
    }
    return record;
}

int TieBreaking::rankSum(const LeagueRecords& records, int club, bool conferenceOnly) const
{
    // Rank 1 for the most points scored and for the fewest allowed; clubs level in points share
    // the better rank.
    const qint64 scored = records.pointsFor(club);
    const qint64 allowed = records.pointsAllowed(club);
    int scoredRank = 1;
    int allowedRank = 1;
    for (int other = 0; other < records.clubCount(); ++other) {
        if (conferenceOnly && !records.sameConference(club, other))
            continue;
        scoredRank += records.pointsFor(other) > scored ? 1 : 0;
        allowedRank += records.pointsAllowed(other) < allowed ? 1 : 0;
    }
    return scoredRank + allowedRank;
}

} // namespace quorvane
