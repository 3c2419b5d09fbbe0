#pragma once

#include "clinchsearch.h"

#include <QString>
#include <vector>

namespace quorvane {

// What a club needs from next week's games to clinch a goal it has not yet clinched (or to be
// eliminated from it), in the league's wording.
struct Scenario {
    int club = 0;
    Goal goal = Goal::Playoffs;
    bool clinches = true; // false: the club is eliminated
    // "Kansas City Chiefs clinch the AFC West with: a win or a tie, or a Denver loss or tie."
    QString text;
};

// Next week's scenarios of every club, or of one club (onlyClub, by its number): for each goal
// still open, the results of the next week's games that can matter to it (those of the club and
// of the clubs that can still finish level with it) are tried every way on the threads, each
// judged by the search (the ways whose first results already settle the goal at once), and the
// results that settle the goal are put as the fewest and shortest clauses,
// OR of ANDs, that cover exactly them. With more than mostScenarioGames games that matter the
// club is named without conditions; where a search ran out of its budget, the conditions say
// that there may be more. A club that some results would clinch only if a step that cannot be
// known yet goes its way is also told as "may clinch, depending on other tie-breaks".
std::vector<Scenario> nextWeekScenarios(const Season& season, int throughWeek, PlayoffFormat format,
                                        const ClinchSearch::Options& options, int onlyClub = -1);
inline constexpr int mostScenarioGames = 12;

// How a sentence names a club: its city, or its whole name where another club shares the city
// or the name is one word ("Denver", "New York Jets").
QString shortClubName(const Season& season, const QString& name);

} // namespace quorvane
