#include "ratingsconstants.h"

namespace quorvane {

const RatingsConstants& ratingsConstants()
{
    // Found by quorvane-tune-ratings (tools/tuneratings.cpp) on demo/games-2002-2015.csv, 2003 to
    // 2015 measured (2002 lays the first prior down), weeks 2 to the end, from round starting
    // values: each constant walked up and down in steps of 50%, 20% and 5% while the margin's
    // and the total's mean errors added up fell, the file read with its lines and without them;
    // the spread of margins and the last week's doubt then fitted to the chances' log loss.
    // Later seasons were not looked at.
    static const RatingsConstants constants{
        .margin = {.startVariance = 50,
                   .startLeague = 2.5,
                   .startLeagueVariance = 1,
                   .carriedShare = 0.42,
                   .newSeasonVariance = 50,
                   .leagueNewSeasonVariance = 1.575,
                   .lineDeviation = 4.762,
                   .withLine = {.resultDeviation = 10,
                                .lastWeekResultDeviation = 10,
                                .clubDrift = 8.4,
                                .leagueDrift = 0.015},
                   .scoresOnly = {.resultDeviation = 22.5,
                                  .lastWeekResultDeviation = 22.5,
                                  .clubDrift = 5.333,
                                  .leagueDrift = 0.018}},
        .total = {.startVariance = 24,
                  .startLeague = 42,
                  .startLeagueVariance = 16,
                  .carriedShare = 0.5,
                  .newSeasonVariance = 24,
                  .leagueNewSeasonVariance = 1.693,
                  .lineDeviation = 3.5,
                  .withLine = {.resultDeviation = 10,
                               .lastWeekResultDeviation = 10,
                               .clubDrift = 1.5,
                               .leagueDrift = 0.01},
                  .scoresOnly = {.resultDeviation = 22.5,
                                 .lastWeekResultDeviation = 22.5,
                                 .clubDrift = 0.6667,
                                 .leagueDrift = 0.0105}},
        .marginCap = 14,
        .marginSpread = 13.5,
        .lastWeekMarginVariance = 0};
    return constants;
}

} // namespace quorvane
