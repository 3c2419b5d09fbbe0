#pragma once

#include "data/csv.h"
#include "resultslayout.h"
#include "season.h"

#include <QSet>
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

// A results file read game by game in one pass, in any of the layouts it may have (recognised
// by its header), holding one record in memory at a time, so that it may come from a pipe. Only
// regular-season games of one season come out; the playoffs are passed over.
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

    // Before the first game: the season whose games come out, or, when none is asked for, the
    // first season that the file names. The records of other seasons are checked for their
    // season only.
    void chooseSeason(std::optional<int> asked) { m_asked = asked; }
    // Only the games of that week come out; the records of other weeks are checked for their
    // week only.
    void onlyWeek(int week) { m_week = week; }

    // The next game; nothing at the end of the file. A record with a bad value is a
    // DataError naming the file, the line, the column and the value; reading may go on after
    // it with the next record.
    std::optional<RecordedResult> next();

    // After the last game: the season whose games came out. A DataError when the file holds no
    // games, several seasons and none was asked for, or not the one asked for.
    int chosenSeason() const;
    // The weeks of the chosen season that the file has a regular-season record of, sound or
    // not.
    const QSet<int>& weeksRead() const { return m_weeksRead; }

private:
    // The season of the current record; a RecordFault when it is not a year.
    int recordSeason() const;
    // A fault of the current record as a DataError naming the file and the line.
    [[noreturn]] void fail(const QString& problem) const;

    std::unique_ptr<CsvReader> m_file;
    std::unique_ptr<ResultsLayout> m_layout;
    std::optional<int> m_asked;
    std::optional<int> m_season; // the season chosen, once known
    std::optional<int> m_week;
    QSet<int> m_seasons; // every season the file names
    QSet<int> m_weeksRead;
};

} // namespace quorvane
