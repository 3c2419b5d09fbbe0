#pragma once

#include "season.h"

#include <QStringList>
#include <optional>

namespace quorvane {

// Where a season's clubs and games come from.
struct SeasonSource {
    QString gamesPath = {};         // a results file in any of its layouts
    QString teamsPath = {};         // a teams file (id,team,conference,division); empty for the
                                    // program's clubs table
    std::optional<int> season = {}; // empty: the games file's only season
    // The last week whose games count. A club the league does not know is an error in a game
    // played by then, and only a warning in a later one, which does not count yet.
    int throughWeek = lastThroughWeek;
};

struct SeasonRead {
    // the clubs in id order, the regular-season games with their names and lines, and the year
    // of the season read (2022 for 2022-23)
    Season season;
    // "file, line N: ..." for each later game that was left out, and for each line left out of
    // a game: a spread or total that is not a number, a favourite that is neither club
    QStringList warnings;
};

// Reads a season. Every fault found is named ("file, line N: ..."), one to a line, in one
// DataError: a bad value, an unknown club in a game that counts, a club playing itself or
// twice in one week; the warnings follow, each line starting "warning: ". A spread stated for
// the favourite is matched to one of the game's two clubs by the names and codes the league
// knows them by.
SeasonRead readSeason(const SeasonSource& source);

} // namespace quorvane
