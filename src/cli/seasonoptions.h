#pragma once

#include "command.h"

#include "playoffs/playoffformat.h"
#include "season/season.h"

namespace quorvane::cli {

// Where seeds and simulate find the season: a results file with --games (and --season,
// --teams as build reads them), or else the week folder in the working directory (its table
// Games); --through-week for the last week whose results count, in either.
class SeasonOptions {
public:
    explicit SeasonOptions(CommandLine& line);

    struct Input {
        Season season;
        int throughWeek = 0;
        PlayoffFormat format;
    };
    // Reads the season and prints the warnings. A played game of a club that the league does
    // not know is an error by the last week that counts, or in every week when everyWeekCounts
    // (for work that plays the rest of the season), and a warning after it.
    Input read(const CommandLine& line, bool everyWeekCounts) const;

private:
    QCommandLineOption m_games;
    QCommandLineOption m_season;
    QCommandLineOption m_teams;
    QCommandLineOption m_throughWeek;
};

} // namespace quorvane::cli
