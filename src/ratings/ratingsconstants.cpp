#include "ratingsconstants.h"

namespace quorvane {

const RatingsConstants& ratingsConstants()
{
    // Found by quorvane-tune-ratings (tools/tuneratings.cpp) on demo/games-2002-2015.csv, 2003 to
    // 2015 measured from week 1 (2002 lays the first prior down), the file read with its lines
    // and without them: each constant walked up and down in steps of 50%, 20% and 5% while the
    // margin's and the total's mean errors of both readings added up fell; the spread of
    // margins, the share of the ratings' doubt and the last week's doubt then fitted to the
    // chances' log loss. Later seasons were not looked at.
    static const RatingsConstants constants{
        .margin = {.startVariance = 16.08,
                   .startLeague = 2.5,
                   .startLeagueVariance = 1,
                   .carriedShare = 0.63,
                   .newSeasonVariance = 50,
                   .leagueNewSeasonVariance = 2.362,
                   .lineDeviation = 4.762,
                   .withLine = {.resultDeviation = 10,
                                .lastWeekResultDeviation = 6.667,
                                .clubDrift = 8.4,
                                .leagueDrift = 0.02363,
                                .doubtShare = 1},
                   .scoresOnly = {.resultDeviation = 22.5,
                                  .lastWeekResultDeviation = 22.5,
                                  .clubDrift = 5.333,
                                  .leagueDrift = 0.0405,
                                  .doubtShare = 0.1783}},
        .total = {.startVariance = 16,
                  .startLeague = 42,
                  .startLeagueVariance = 16,
                  .carriedShare = 0.75,
                  .newSeasonVariance = 20,
                  .leagueNewSeasonVariance = 1.354,
                  .lineDeviation = 3.5,
                  .withLine = {.resultDeviation = 10,
                               .lastWeekResultDeviation = 8.333,
                               .clubDrift = 1.5,
                               .leagueDrift = 0.0119},
                  .scoresOnly = {.resultDeviation = 33.75,
                                 .lastWeekResultDeviation = 40.5,
                                 .clubDrift = 0.6667,
                                 .leagueDrift = 0.01575}},
        .marginCap = 14,
        .marginSpread = 8.45,
        .lastWeekMarginVariance = 32.4};
    return constants;
}

} // namespace quorvane
