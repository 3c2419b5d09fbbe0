#pragma once

#include "data/weekfilewriter.h"
#include "ratings/ratings.h"
#include "season/seasonreader.h"

#include <QStringList>

namespace quorvane {

// The week files of one week, built from a results file and not yet written.
struct PreparedWeek {
    SeasonRead read; // the season as read: its year, its games and what was left out of it
    WeekFileTables tables;
    int week = 0;              // the week the files are for, the one after the last that counts
    int gamesCounted = 0;      // the games played by then, which the statistics count
    RatingsPrior prior;        // what the ratings start the season from
    QStringList priorWarnings; // the seasons before that could not be read for the prior
    // Each week that counts with games not played yet, naming them: their results are missing
    // from the statistics, or the week should not count yet.
    QStringList unplayedWarnings;

    // Everything left out, of the season and of the seasons before it.
    QStringList warnings() const { return read.warnings + priorWarnings + unplayedWarnings; }
    // True when the files are built through a week that the results have not reached yet.
    bool aheadOfResults() const;
};

// Reads the source's season strictly (a DataError names every fault) and builds the tables
// of the week files for the week after source.throughWeek: the season's tables and the prior
// the ratings learn from the seasons before it, read in the same pass. The command line's
// build and the program's New Week from Results both make their week files here, and write
// them with writeWeekFiles.
PreparedWeek prepareWeek(const SeasonSource& source);

// The same for the week after the last one fully played of a season of the results file (as
// seasonsInResults finds it), with the program's clubs, in one pass over the file.
PreparedWeek prepareNextWeek(const QString& gamesPath, int season);

} // namespace quorvane
