#pragma once

#include <QList>
#include <QString>

namespace quorvane {

// What a results file holds of one season, for choosing the week to build.
struct SeasonInResults {
    int season = 0;
    int lastWeek = 0; // the last week with a regular-season game, played or not
    // The last week all of whose games were played; 0 when none was.
    int lastPlayedWeek = 0;

    // The week whose files the results are ready for: the one after the last fully played.
    int nextWeek() const { return lastPlayedWeek + 1; }
    bool operator==(const SeasonInResults&) const = default;
};

// The seasons of a results file, in order, read in one pass. A record that cannot be read is
// passed over here (reading its season names it); a file that is not a results file is a
// DataError.
QList<SeasonInResults> seasonsInResults(const QString& path);

} // namespace quorvane
