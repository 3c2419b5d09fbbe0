#pragma once

#include "data/csv.h"
#include "data/dataerror.h"
#include "resultslayout.h"
#include "season.h"

#include <QHash>
#include <QSet>
#include <functional>
#include <memory>
#include <optional>

namespace quorvane {

// One regular-season game of a results file, its clubs as the file spells them. The game's
// total is read; its spread is as the file states it, for the club it names (game.homeLine is
// left unset).
struct RecordedResult {
    int line = 0; // the line of the file on which the game stands (the header is line 1)
    int season = 0;
    GameResult game;
    std::optional<StatedSpread> spread;
    QStringList lineFaults; // why a spread or total that the record holds was left out
};

// A fault of one record of a results file: a DataError naming the file and the line, and the
// season of the record where it could be read.
class RecordError : public DataError {
public:
    RecordError(const QString& message, std::optional<int> season)
        : DataError(message), m_season(season)
    {
    }
    std::optional<int> season() const { return m_season; }

private:
    std::optional<int> m_season;
};

// A results file read game by game in one pass, in any of the layouts it may have (recognised
// by its header), holding one record in memory at a time, so that it may come from a pipe. Only
// regular-season games come out, the playoffs passed over, unless they are asked for.
class ResultsReader {
public:
    // Opens the file; a DataError when its header is not that of a results file or lacks a
    // column of its layout.
    explicit ResultsReader(const QString& path);
    // Reads on from a file whose header has been read.
    explicit ResultsReader(std::unique_ptr<CsvReader> file);
    ~ResultsReader();
    ResultsReader(const ResultsReader&) = delete;
    ResultsReader& operator=(const ResultsReader&) = delete;

    // Whether a header is that of a results file, in one of the layouts.
    static bool isResultsHeader(const QStringList& header);

    QString fileName() const { return m_file->fileName(); }
    const ResultsColumns& columns() const { return m_layout->columns(); }

    // Before the first game: only the games of the seasons wanted come out (asked of each
    // record's season); the records of other seasons are checked for their season only.
    void onlySeasons(std::function<bool(int season)> wanted) { m_wanted = std::move(wanted); }
    // Only the games of that week come out; the records of other weeks are checked for their
    // week only.
    void onlyWeek(int week) { m_week = week; }
    // Before the first game: the playoffs come out too, in the weeks after the regular season's
    // (19 to 22 since 2021, 18 to 21 before), numbered as nflverse numbers them, and for the
    // rounds spreadspoke names (Wildcard, Division, Conference, Superbowl) the week after the
    // regular season's last, and so on. The weeks read count the regular season only.
    void alsoPlayoffs() { m_playoffs = true; }

    // The next game; nothing at the end of the file. A record with a bad value is a RecordError
    // naming the file, the line, the column and the value, a malformed one a DataError; reading
    // may go on after either with the next record.
    std::optional<RecordedResult> next();

    // Every season that the records so far name.
    const QSet<int>& seasons() const { return m_seasons; }
    // The weeks of a season wanted that the file has a regular-season record of, sound or not.
    QSet<int> weeksRead(int season) const { return m_weeksRead.value(season); }

private:
    // The season that a record's field names, nothing when it is not a year.
    static std::optional<int> seasonOf(QStringView field);
    // A fault of the current record as a RecordError naming the file and the line.
    [[noreturn]] void fail(const QString& problem, std::optional<int> season) const;

    std::unique_ptr<CsvReader> m_file;
    std::unique_ptr<ResultsLayout> m_layout;
    qsizetype m_seasonColumn = -1;
    std::function<bool(int)> m_wanted;
    std::optional<int> m_week;
    bool m_playoffs = false;
    QSet<int> m_seasons;
    QHash<int, QSet<int>> m_weeksRead;
};

// The season to read from a file that holds the seasons given: the one asked for, which it
// must hold, or else its only season. A DataError naming the file when it holds no games,
// several seasons and none was asked for, or not the one asked for.
int chooseSeason(const QString& fileName, const QSet<int>& seasons, std::optional<int> asked);

} // namespace quorvane
