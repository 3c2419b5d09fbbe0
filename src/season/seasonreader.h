#pragma once

#include "season.h"

#include <QMap>
#include <QSet>
#include <QStringList>
#include <functional>
#include <optional>

namespace quorvane {

// How one season of a results file is read: its clubs, and the last week whose games count.
// A club that is empty or that the league does not know is an error in a game of a week by
// then, played or not, and only a warning in a later one, which does not count yet.
struct SeasonReading {
    QString teamsPath = {}; // a teams file (id,team,conference,division); empty for the
                            // program's clubs table
    // Empty: the last week all of whose games the file holds played (0 when there is none), as
    // seasonsInResults finds it, in the same pass.
    std::optional<int> throughWeek = lastThroughWeek;
};

// Where a season's clubs and games come from.
struct SeasonSource {
    QString gamesPath = {};         // a results file in any of its layouts; "-" for standard input
    QString teamsPath = {};         // as SeasonReading
    std::optional<int> season = {}; // empty: the games file's only season
    std::optional<int> throughWeek = lastThroughWeek; // as SeasonReading
};

struct SeasonRead {
    int year = 0;  // the season read, 2022 for 2022-23, as season.year
    Season season; // the clubs in id order, the regular-season games with their names and lines
    // "file, line N: ..." for each later game that was left out, and for each line left out of
    // a game: a spread or total that is not a number, a favourite that is neither club
    QStringList warnings;
    int throughWeek = 0; // the last week whose games counted
};

// The seasons of a results file read in one pass.
struct SeasonsRead {
    QString fileName; // as messages name the file
    QList<int> years; // every season the file names, in order
    QMap<int, SeasonRead> read;
    // The seasons read that could not be, with the message that readSeason throws for them.
    QMap<int, QString> refused;
    // Those of them refused for an option the call must give (--teams for clubs the program
    // does not know), which readSeason throws as a ChoiceNeeded.
    QSet<int> needingChoice;
    // The faults of the file that belong to no season (a record cut short before its season),
    // which count against each season read.
    QStringList faultsOfNoSeason;

    // Throws a refused season's message, as a ChoiceNeeded or a DataError.
    [[noreturn]] void throwRefusal(int season) const;
};

// Reads the seasons of a results file that readingOf gives a reading for (asked once of each
// season, in the order in which the file first names them), each as readSeason reads one, in
// one pass over the file, so that a pipe serves as well as a file.
SeasonsRead readSeasons(const QString& gamesPath,
                        const std::function<std::optional<SeasonReading>(int season)>& readingOf);

// Reads a season, in one pass over the games file. Every fault found is named ("file, line N:
// ..."), one to a line, in one DataError: a bad value, a record cut short, an empty or unknown
// club in a game that counts, a club playing itself or twice in one week, a week that counts
// but has no games while later weeks have some; the warnings follow, each line starting
// "warning: ". Of each kind of fault and warning the first few are named, and then how many
// more there were. A spread stated for the favourite is matched to one of the game's two clubs
// by the names and codes the league knows them by. When earlier is given, the seasons before
// the one read that the program's clubs table knows are read into it in the same pass (with
// those clubs, every week counting), for the ratings, which learn from them.
SeasonRead readSeason(const SeasonSource& source, SeasonsRead* earlier = nullptr);

} // namespace quorvane
