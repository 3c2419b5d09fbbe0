#pragma once

#include "league/tiebreaking.h"

#include <array>
#include <cstdint>

namespace quorvane {

// What a club may still reach: a playoff place, its division's title, its conference's first
// seed.
enum class Goal : std::uint8_t { Playoffs, DivisionTitle, FirstSeed };
inline constexpr int goalCount = 3;
inline constexpr std::array allGoals{Goal::Playoffs, Goal::DivisionTitle, Goal::FirstSeed};

// Clinched: no way of finishing the games left leaves the club without the goal; eliminated:
// none gives it the goal; open: a season of each kind was found; unknown: the search ran out of
// its budget before it knew.
enum class Mark : std::uint8_t { Open, Clinched, Eliminated, Unknown };

struct ClubMarks {
    std::array<Mark, goalCount> marks{Mark::Unknown, Mark::Unknown, Mark::Unknown};
    // For a goal clinched or eliminated that the records alone did not decide: the tie-breaking
    // steps that settled the club's ties for it in the seasons searched, one bit a TieStep.
    std::array<std::uint32_t, goalCount> steps{};

    Mark mark(Goal goal) const { return marks[std::size_t(goal)]; }
};

} // namespace quorvane
