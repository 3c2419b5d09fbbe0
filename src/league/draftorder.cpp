/*
 * Puts the clubs in draft order by sorting on group and then on standing, the worst first, and
 * settling each run of equal clubs one choice at a time. Strength of schedule narrows a run first;
 * clubs still equal go to loser, which splits them by conference, has conferenceLoser split those
 * by division, and brings the losers back up to meet each other. The levels share lastOf, which
 * ranks from the top until one club is left. firstPick answers for the first choice alone and
 * falls back on the full order when clubs share the worst rank.
 */
#include "draftorder.h"

#include <algorithm>

namespace quorvane {

namespace {
// The club of tied that would lose the tie-break by the procedure, and the step that set it
// last: the clubs are ranked from the top, one at a time, and the last left loses.
TieBreaking::Top lastOf(TieBreaking& breaking, const LeagueRecords& records, std::vector<int> tied,
                        TieProcedure procedure)
{
    // A club with no rival is returned as it came, with step None; tied must not be empty.
    TieBreaking::Top last{tied.front(), TieStep::None};
    while (tied.size() > 1) {
        const TieBreaking::Top top = breaking.setApartAtTop(records, tied, procedure);
        std::erase(tied, top.club);
        // Provisional until one club is left. With {4, 7, 9}, if 7 is set apart first, last is 4
        // for the moment; if 4 is set apart next, last becomes 9 with the step that parted 4 from
        // 9.
        last = TieBreaking::Top{tied.front(), top.step};
    }
    return last;
}

// The loser of a tie between clubs of one conference: in each division the worst placed of its
// tied clubs, then those by the seeding's steps.
TieBreaking::Top conferenceLoser(TieBreaking& breaking, const LeagueRecords& records,
                                 const std::vector<int>& tied)
{
    std::vector<int> worst;
    TieStep divisionStep = TieStep::None;
    std::vector<int> done;
    for (const int club : tied) {
        // A club already gathered with an earlier club of its division is skipped, so a division
        // sends one club on.
        if (std::find(done.begin(), done.end(), club) != done.end())
            continue;
        std::vector<int> division;
        std::copy_if(tied.begin(), tied.end(), std::back_inserter(division),
                     [&](int other) { return records.sameDivision(club, other); });
        done.insert(done.end(), division.begin(), division.end());
        const TieBreaking::Top last = lastOf(breaking, records, division, TieProcedure::Division);
        worst.push_back(last.club);
        if (last.step != TieStep::None)
            divisionStep = last.step;
    }
    // One entry means that one division held the whole tie, so divisionStep is the step that
    // decided it. With more, the division steps are dropped and the Seed procedure's last step is
    // reported.
    if (worst.size() == 1)
        return TieBreaking::Top{worst.front(), divisionStep};
    return lastOf(breaking, records, worst, TieProcedure::Seed);
}

// The loser of a tie: within one conference, or each conference's loser then across them.
TieBreaking::Top loser(TieBreaking& breaking, const LeagueRecords& records,
                       const std::vector<int>& tied)
{
    std::vector<int> losers;
    TieStep conferenceStep = TieStep::None;
    std::vector<int> done;
    for (const int club : tied) {
        if (std::find(done.begin(), done.end(), club) != done.end())
            continue;
        std::vector<int> conference;
        std::copy_if(tied.begin(), tied.end(), std::back_inserter(conference),
                     [&](int other) { return records.sameConference(club, other); });
        done.insert(done.end(), conference.begin(), conference.end());
        const TieBreaking::Top last = conferenceLoser(breaking, records, conference);
        losers.push_back(last.club);
        if (last.step != TieStep::None)
            conferenceStep = last.step;
    }
    // As in conferenceLoser, a lone conference keeps the step found inside it; otherwise the
    // conference losers meet under the Interconference procedure.
    if (losers.size() == 1)
        return TieBreaking::Top{losers.front(), conferenceStep};
    return lastOf(breaking, records, losers, TieProcedure::Interconference);
}
} // namespace

std::vector<DraftPick> draftOrder(const LeagueRecords& records, const std::vector<int>& group)
{
    const int clubs = records.clubCount();
    std::vector<int> order(clubs);
    for (int club = 0; club < clubs; ++club)
        order[club] = club;
    const auto standing = [&](int club) { return standingOf(records.record(club)); };
    // A smaller standing is a worse record, so ascending order puts the worst club of the lowest
    // group first. Equal clubs stay in club number order until the loop below settles them.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (group[a] != group[b])
            return group[a] < group[b];
        return standing(a) < standing(b);
    });

    TieBreaking breaking(clubs);
    std::vector<DraftPick> picks;
    for (std::size_t first = 0; first < order.size();) {
        // The run [first, end) holds the clubs equal in both group and standing; the sort has made
        // them neighbours, so one forward scan finds them.
        std::size_t end = first + 1;
        while (end < order.size() && group[order[end]] == group[order[first]] &&
               standing(order[end]) == standing(order[first]))
            ++end;
        std::vector<int> level(order.begin() + std::ptrdiff_t(first),
                               order.begin() + std::ptrdiff_t(end));
        // After each choice the lowest strength of schedule is sought again among the clubs left,
        // so a club that lost out on one step can be chosen next on another.
        while (!level.empty()) {
            DraftPick pick{level.front(), TieStep::None, {}};
            if (level.size() > 1) {
                // The lower strength of schedule first, then the loser of the tie-break.
                Fraction lowest = strengthOfSchedule(records, level.front());
                for (const int club : level)
                    lowest = std::min(lowest, strengthOfSchedule(records, club));
                std::vector<int> low;
                std::copy_if(level.begin(), level.end(), std::back_inserter(low),
                             [&](int club) { return strengthOfSchedule(records, club) == lowest; });
                if (low.size() == 1) {
                    pick.club = low.front();
                    pick.step = TieStep::StrengthOfSchedule;
                } else {
                    const TieBreaking::Top last = loser(breaking, records, low);
                    pick.club = last.club;
                    pick.step = last.step;
                }
                // Taken from level and not from low, so it also names the clubs that strength of
                // schedule had already put behind this one.
                std::copy_if(level.begin(), level.end(), std::back_inserter(pick.levelWith),
                             [&](int club) { return club != pick.club; });
            }
            std::erase(level, pick.club);
            picks.push_back(pick);
        }
        first = end;
    }
    return picks;
}

int firstPick(const LeagueRecords& records, const std::vector<int>& group)
{
    const auto rank = [&](int club) {
        return std::pair(group[club], standingOf(records.record(club)));
    };
    int worst = 0;
    int level = 0;
    // level counts the clubs sharing the lowest rank so far and restarts at 1 when a lower one
    // turns up. Ranks 3, 2, 2 give level 1, 1, 2, so the tie has to go through draftOrder.
    for (int club = 0; club < records.clubCount(); ++club) {
        if (club == 0 || rank(club) < rank(worst)) {
            worst = club;
            level = 1;
        } else if (rank(club) == rank(worst)) {
            ++level;
        }
    }
    return level == 1 ? worst : draftOrder(records, group).front().club;
}

} // namespace quorvane
