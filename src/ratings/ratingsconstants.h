#pragma once

namespace quorvane {

// How a filter learns a game's result and drifts between weeks, for one kind of game: one with
// a closing line, or one known from its score alone.
struct Learning {
    double resultDeviation = 0;         // how far a result strays from the truth, in points
    double lastWeekResultDeviation = 0; // the same in the season's last week, when clubs rest
    double clubDrift = 0;               // the variance a club's rating gains each week
    double leagueDrift = 0;             // the same for the league's figure
    // The filter's variances are in the scale of its deviations: what a variance of the
    // margin's ratings counts for in a game's doubt, in points squared.
    double doubtShare = 1;
};

// How one of the two filters of the ratings starts, learns within a season and carries its
// ratings into the next: the margin filter rates each club in points better than an average
// club, with the league's home edge; the points filter rates the points a game of the club
// sees beyond the league's mean total, with that mean. A season starts the same way whatever
// its games turn out to have; each game is then learnt as what it is, with its line or from its
// score alone, and a week drifts as the games it learnt from.
struct FilterConstants {
    double startVariance = 0;       // a club's rating with no season before (it starts at 0)
    double startLeague = 0;         // the league's figure with no season before
    double startLeagueVariance = 0; // its variance
    double carriedShare = 0;        // the share of last season's rating a club keeps
    double newSeasonVariance = 0;   // the variance a club's rating gains between seasons
    double leagueNewSeasonVariance = 0;
    double lineDeviation = 0; // how far a closing line strays from the truth, in points
    Learning withLine;        // a game with a closing line (and a week that learnt one)
    Learning scoresOnly;      // a game without one
};

struct RatingsConstants {
    FilterConstants margin;
    FilterConstants total;
    double marginCap = 0; // a result's margin counts as at most this many points either way
    // How far a real margin strays from the one the clubs' true ratings give (a standard
    // deviation, in points). A game's chance adds the doubt of the ratings to it.
    double marginSpread = 0;
    // The doubt a game of the season's last week adds (a variance): some clubs rest their
    // starters then.
    double lastWeekMarginVariance = 0;
};

// How far real margins stray from a forecast that carries no doubt of its own, such as the
// closing line or the classic formula (a standard deviation, in points): real margins miss
// the closing line by 13.45 to 13.86 points in published measures, 13.56 over the 2002 to 2015
// seasons.
inline constexpr double forecastMarginSpread = 13.5;

// The constants the program predicts with.
const RatingsConstants& ratingsConstants();

} // namespace quorvane
