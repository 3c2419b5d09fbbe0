#pragma once

namespace quorvane {

// How one of the two filters of the ratings starts, learns within a season and carries its
// ratings into the next: the margin filter rates each club in points better than an average
// club, with the league's home edge; the points filter rates the points a game of the club
// sees beyond the league's mean total, with that mean.
struct FilterConstants {
    double startVariance = 0;       // a club's rating with no season before (it starts at 0)
    double startLeague = 0;         // the league's figure with no season before
    double startLeagueVariance = 0; // its variance
    double carriedShare = 0;        // the share of last season's rating a club keeps
    double newSeasonVariance = 0;   // the variance a club's rating gains between seasons
    double leagueNewSeasonVariance = 0;
    double lineDeviation = 0;   // how far a closing line strays from the truth, in points
    double resultDeviation = 0; // how far a result strays from it
    double clubDrift = 0;       // the variance a club's rating gains each week
    double leagueDrift = 0;     // the same for the league's figure
};

// The constants of one design: with the closing lines of the games played, or scores alone.
struct DesignConstants {
    FilterConstants margin;
    FilterConstants total;
    double marginCap = 0; // a result's margin counts as at most this many points either way
};

struct RatingsConstants {
    DesignConstants withLines;  // a season whose games have closing lines
    DesignConstants scoresOnly; // one whose games have none
    double marginDeviation = 0; // the spread of real margins around the expected one
};

// The constants the program predicts with.
const RatingsConstants& ratingsConstants();

} // namespace quorvane
