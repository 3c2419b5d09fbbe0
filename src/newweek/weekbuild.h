#pragma once

#include "data/weekfilewriter.h"
#include "season/seasonreader.h"

#include <QStringList>

namespace quorvane {

// The week files of one week, built from a results file and not yet written.
struct PreparedWeek {
    WeekFileTables tables;
    int season = 0;         // the season's year
    int week = 0;           // the week the files are for, the one after the last that counts
    int gamesCounted = 0;   // the games played by then, which the statistics count
    int lastWeek = 0;       // the season's last week, as the league has it or the results do
    int lastPlayedWeek = 0; // the last week with a result; 0 before the first
    QStringList warnings;   // what was left out of the season, or of the seasons before it
    QStringList notes = {}; // for the record: the ratings starting level, for want of a season
                            // to learn from

    // True when the files are built through a week that the results have not reached yet.
    bool aheadOfResults() const { return week - 1 > lastPlayedWeek; }
};

// Reads the source's season strictly (a DataError names every fault) and builds the tables
// of the week files for the week after source.throughWeek: the season's tables and the prior
// the ratings learn from the seasons before it, read in the same pass. The command line's
// build and the program's New Week from Results both make their week files here, and write
// them with writeWeekFiles.
PreparedWeek prepareWeek(const SeasonSource& source);

// The same for the week after the last one fully played of a season of the results file (see
// seasonsInResults), with the program's clubs.
PreparedWeek prepareNextWeek(const QString& gamesPath, int season);

} // namespace quorvane
