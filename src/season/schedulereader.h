#pragma once

#include "data/csv.h"

#include <map>
#include <memory>
#include <optional>

namespace quorvane {

class League;
class ResultsReader;

// One game to predict, its clubs by name.
struct ScheduledGame {
    int line = 0; // the line of the file on which it stands (the header is line 1)
    QString home;
    QString visitor;
    bool neutral = false; // as a results file gives it; a schedule has no neutral sites
    int season = 0;       // of a results file's game
};

// The games to predict from a file, read one at a time in one pass: every row of a schedule
// with the columns home,visitor, or the games of one week of a results file, played or not,
// the regular season's or, in the weeks after it, the playoffs'.
class ScheduleReader {
public:
    // Opens the file; a DataError when it is neither a schedule nor a results file.
    explicit ScheduleReader(const QString& path);
    ~ScheduleReader();
    ScheduleReader(const ScheduleReader&) = delete;
    ScheduleReader& operator=(const ScheduleReader&) = delete;

    QString fileName() const { return m_fileName; }
    bool holdsResults() const { return m_results != nullptr; }
    // For a results file, before the first game: the week whose games are wanted, of the season
    // asked for; or else, when the file holds several seasons, of the week folder's season
    // (folderSeason, where known); or else of the file's only season. Until the file's end
    // shows which, the games of the week of the file's first season and of the folder's come
    // out, each with its season. Where the clubs table knows the season, the clubs come out by
    // the names they had then, however the file spells them; otherwise as the file spells them.
    void chooseWeek(std::optional<int> season, int week, std::optional<int> folderSeason = {});

    // The next game; nothing at the end. A record with a bad value is a DataError naming the
    // file and the line; reading may go on after it.
    std::optional<ScheduledGame> next();

    // For a results file, after the last game: the season whose games are wanted. A DataError
    // when the file holds no games, several seasons and none was asked for nor the folder's, or
    // not the one asked for.
    int chosenSeason() const;

private:
    QString clubName(int season, const QString& spelling);

    QString m_fileName;
    std::unique_ptr<CsvReader> m_schedule;
    std::unique_ptr<ResultsReader> m_results;
    std::map<int, std::unique_ptr<League>> m_leagues; // by season; null where the table has none
    std::optional<int> m_asked;                       // the season asked for
    std::optional<int> m_folder; // the week folder's season, wanted when the file holds several
    std::optional<int> m_first;  // the first season the file names
    qsizetype m_home = -1;
    qsizetype m_visitor = -1;
};

} // namespace quorvane
