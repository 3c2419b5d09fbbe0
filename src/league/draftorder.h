#pragma once

#include "season/leaguerecords.h"
#include "tiebreaking.h"

#include <vector>

namespace quorvane {

// One choice of the draft: the club, and how it came before the clubs level with it.
struct DraftPick {
    int club = 0;
    TieStep step = TieStep::None; // the step that set it apart (None: it was alone)
    std::vector<int> levelWith;   // the clubs still level with it when it chose
};

// The order in which the clubs choose in the next draft, by the league's rule. group gives each
// club's group, by club: the clubs that missed the playoffs 0, the playoff clubs by the round
// they went out in, 1 for the first; the lower group chooses first. Within a group the worst
// winning percentage chooses first; of clubs level, the lower strength of schedule; then the
// club that would lose the tie-break: within a division by its procedure, within a conference
// by the seeding's steps after the division ties, and between conferences by their games
// against each other, common games (four or more), strength of victory, the points ranking in
// the league and net points; last, in place of a coin toss, the name (Z to A, the loser of A to
// Z). With three or more level, one choice is settled at a time and the rest start again.
//
// Where it differs from the seeding: the worse club comes first, strength of schedule comes
// before every tie-break, clubs of a division are not kept to the best placed of them but to
// the worst, and clubs of both conferences meet on steps of their own.
std::vector<DraftPick> draftOrder(const LeagueRecords& records, const std::vector<int>& group);

// The club that chooses first, as draftOrder orders them, found without ordering the others
// where one club alone has the worst record of the first group.
int firstPick(const LeagueRecords& records, const std::vector<int>& group);

} // namespace quorvane
