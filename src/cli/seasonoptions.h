#pragma once

#include "command.h"

#include "league/playoffformat.h"
#include "playoffs/weekmodels.h"
#include "ratings/ratings.h"
#include "season/season.h"
#include "season/seasonreader.h"

namespace quorvane::cli {

// Where seeds, simulate, clinch and draft find the season: a results file with --games (and
// --season, --teams as build reads them), or else the week folder in the working directory
// (its table Games); --through-week for the last week whose results count, in either.
class SeasonOptions {
public:
    explicit SeasonOptions(CommandLine& line);

    // The season, the week, the format and, when asked for, the ratings' prior of the season.
    using Input = WeekModels;
    // What the command does with the season: look at the week (a game of a club the league
    // does not know is an error by the week and a warning after it), or play the rest of the
    // season out (an error in every week), with the ratings' prior too.
    enum class Use { Week, PlayOut, PlayOutWithPrior };
    // Reads the season and prints the warnings. The prior is learnt from the seasons before in
    // the results file (read in the same pass), or is the one the week files keep.
    Input read(const CommandLine& line, Use use) const;

private:
    QCommandLineOption m_games;
    DownloadDeadline m_deadline;
    QCommandLineOption m_season;
    QCommandLineOption m_teams;
    QCommandLineOption m_throughWeek;
};

// A results file's season after the week: a week after the season's last is a wrong call, one
// not played yet a file that lacks the results. The message of the second ends in what the
// command does with the last week played (%1) and, building files, with the week after (%2).
void checkThroughWeek(const QString& fileName, const SeasonRead& read, int throughWeek,
                      const QString& lastPlayed);

// The club of the season by its name, for an option that names one; a DataError naming the
// season otherwise.
int clubOf(const Season& season, const QString& name);

// Says on standard error that the season's ratings start level, when the file holds no season
// before it.
void noteZeroPrior(const QString& fileName, int year, const RatingsPrior& prior);

} // namespace quorvane::cli
