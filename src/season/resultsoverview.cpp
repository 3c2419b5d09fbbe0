/*
 * Tallies a results file season by season in one pass: each record that can be read goes to the
 * week count of its season, and the counts become a list ordered by season.
 */
#include "resultsoverview.h"

#include "data/dataerror.h"
#include "playedweeks.h"
#include "resultsreader.h"

#include <QMap>

namespace quorvane {

QList<SeasonInResults> seasonsInResults(const QString& path)
{
    // Made outside the try, so a header that is not recognised ends the call instead of being
    // passed over.
    ResultsReader reader(path);
    QMap<int, PlayedWeeks> seasons;
    for (;;) {
        std::optional<RecordedResult> result;
        try {
            result = reader.next();
        } catch (const DataError&) {
            continue;
        }
        if (!result)
            break;
        seasons[result->season].count(result->game);
    }

    QList<SeasonInResults> overview;
    for (auto season = seasons.cbegin(); season != seasons.cend(); ++season) {
        overview << SeasonInResults{.season = season.key(),
                                    .lastWeek = season->lastWeek(),
                                    .lastPlayedWeek = season->lastFullyPlayed()};
    }
    return overview;
}

} // namespace quorvane
