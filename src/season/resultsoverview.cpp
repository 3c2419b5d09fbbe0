/*
 * Reads a results file once, counts the played and unplayed games of each season and week, and
 * reduces the counts to one summary per season.
 */
#include "resultsoverview.h"

#include "data/dataerror.h"
#include "resultsreader.h"

#include <QMap>

namespace quorvane {

namespace {
struct WeekGames {
    int played = 0;
    int unplayed = 0;
};
} // namespace

QList<SeasonInResults> seasonsInResults(const QString& path)
{
    ResultsReader reader(path);
    QMap<int, QMap<int, WeekGames>> seasons; // season, week
    for (;;) {
        std::optional<RecordedResult> result;
        try {
            result = reader.next();
        } catch (const DataError&) {
            // The reader has already moved on to the bad record, so the next call takes the one
            // after it.
            continue;
        }
        if (!result)
            break;
        // A missing season or week is created here with zero counts, so a week in the map has at
        // least one game.
        WeekGames& week = seasons[result->season][result->game.week];
        ++(result->game.played() ? week.played : week.unplayed);
    }

    QList<SeasonInResults> overview;
    for (auto season = seasons.cbegin(); season != seasons.cend(); ++season) {
        SeasonInResults held{.season = season.key(), .lastWeek = season->lastKey()};
        for (auto week = season->cbegin(); week != season->cend(); ++week) {
            // Weeks come in ascending order and the last match stays: with weeks 1 and 2 played, 3
            // partly and 4 fully, the result is 4.
            if (week->unplayed == 0)
                held.lastPlayedWeek = week.key();
        }
        overview << held;
    }
    return overview;
}

} // namespace quorvane
