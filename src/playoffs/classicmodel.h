#pragma once

#include "gamemodel.h"
#include "season/season.h"

#include <vector>

namespace quorvane {

// The classic formula as a model: each side's predicted points as Calculate works them out
// (ScoreFormula over the statistics that build writes for the week after throughWeek), the
// home and road bonuses left out at a neutral site. Calculate's replacement of a score of 6
// or less by a common score drawn at random belongs to its display, not to the expectation.
class ClassicModel final : public GameModel {
public:
    ClassicModel(const Season& season, int throughWeek);
    ExpectedScore expected(int home, int visitor, bool neutral) const override;

private:
    struct Side {
        double scored = 0;  // average points scored a game
        double allowed = 0; // average points allowed a game
    };
    std::vector<Side> m_sides; // by club
    double m_homeBonus = 0;
    double m_roadBonus = 0;
};

} // namespace quorvane
