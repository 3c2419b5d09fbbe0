#pragma once

#include "gamemodel.h"
#include "ratings/ratings.h"
#include "season/season.h"

#include <vector>

namespace quorvane {

// The ratings as a model: the margin and total they expect of a game, the clubs rated from the
// season's games of weeks 1..throughWeek that were played (and their lines), starting from the
// prior.
class RatingsModel final : public GameModel {
public:
    RatingsModel(const Season& season, int throughWeek, const RatingsPrior& prior);
    // A game after the season's last week, a playoff game.
    ExpectedScore expected(int home, int visitor, bool neutral) const override;
    ExpectedScore expected(int home, int visitor, bool neutral, int week) const override;
    std::optional<MarginPosterior> doubt() const override;

private:
    Ratings m_ratings;
};

} // namespace quorvane
