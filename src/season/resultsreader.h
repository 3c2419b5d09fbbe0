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
    // At the end of the file: the last regular-season record of a season wanted when no line
    // break follows it, as when the file was cut inside it and the record may have lost the
    // end of its last value.
    const std::optional<RecordedResult>& unendedRecord() const { return m_unended; }
    // Whether the file's layout is that of a public data set, which carries each season's whole
    // schedule, the games still to be played included (the project's layout may hold fewer).
    bool holdsWholeSchedules() const;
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
    std::optional<RecordedResult> m_last; // the last regular-season record read, as far as read
    std::optional<RecordedResult> m_unended;
};

// Why a results file seems cut short: its last record is the unended one on that line.
QString unendedRecordProblem(const QString& fileName, int line);
// Why the games of a season stop short, when the reader has read a public data set to its
// end and the season, its latest, stops before its last week; nothing otherwise.
std::optional<QString> cutScheduleProblem(const ResultsReader& reader, int season);

// Reads a results file to its end, as a file downloaded is read before it replaces the last
// good copy: a DataError with the first fault found, a record that cannot be read, a file
// cut short or in UTF-16.
void readWholeResultsFile(const QString& path);

// The season to read from a file that holds the seasons given: the one asked for, which it
// must hold, or else its only season. A DataError naming the file when it holds no games,
// several seasons and none was asked for, or not the one asked for.
int chooseSeason(const QString& fileName, const QSet<int>& seasons, std::optional<int> asked);

} // namespace quorvane
