#pragma once

#include "ratings/ratings.h"

#include <optional>

namespace quorvane {

// What a model expects of a game: the home club's margin (its points less the visitor's) and
// the points of both, not rounded, and how far the real margin strays from that one (a
// standard deviation).
struct ExpectedScore {
    double margin = 0;
    double total = 0;
    double marginDeviation = forecastMarginSpread;
};

// A prediction model as the simulation needs it: the expected score of any game between two of
// the season's clubs, by their places in the season's list. At a neutral site the home club is
// home in name only.
class GameModel {
public:
    virtual ~GameModel() = default;
    virtual ExpectedScore expected(int home, int visitor, bool neutral) const = 0;
    // The expected score of a game of a week (the season's last week may be less certain).
    virtual ExpectedScore expected(int home, int visitor, bool neutral, int week) const
    {
        static_cast<void>(week);
        return expected(home, visitor, neutral);
    }
    // The model's doubt of its margin ratings; nothing for a model that does not know it.
    virtual std::optional<MarginPosterior> doubt() const { return std::nullopt; }
};

} // namespace quorvane
