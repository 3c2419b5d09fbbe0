#pragma once

namespace quorvane {

// What a model expects of a game: the home club's margin (its points less the visitor's) and
// the points of both, not rounded.
struct ExpectedScore {
    double margin = 0;
    double total = 0;
};

// A prediction model as the simulation needs it: the expected score of any game between two of
// the season's clubs, by their places in the season's list. At a neutral site the home club is
// home in name only.
class GameModel {
public:
    virtual ~GameModel() = default;
    virtual ExpectedScore expected(int home, int visitor, bool neutral) const = 0;
};

} // namespace quorvane
