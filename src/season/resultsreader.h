#pragma once

#include "data/csv.h"
#include "resultslayout.h"
#include "season.h"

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

// A results file read game by game, in any of the layouts it may have (recognised by its
// header), holding one record in memory at a time. Only regular-season games come out; the
// playoffs are passed over.
class ResultsReader {
public:
    // Opens the file; a DataError when its header is not that of a results file or lacks a
    // column of its layout.
    explicit ResultsReader(const QString& path);
    ~ResultsReader();
    ResultsReader(const ResultsReader&) = delete;
    ResultsReader& operator=(const ResultsReader&) = delete;

    // Whether a header is that of a results file, in one of the layouts.
    static bool isResultsHeader(const QStringList& header);
    // The seasons that a results file holds games of, in order; only the seasons are checked.
    static QList<int> seasonsIn(const QString& path);

    QString fileName() const { return m_file.fileName(); }

    // Only the games of that season, or of that week of it, come out. The records of other
    // seasons are checked for their season only, those of other weeks for their week.
    void onlySeason(int season) { m_season = season; }
    void onlyWeek(int week) { m_week = week; }

    // The next game; nothing at the end of the file. A record with a bad value is a
    // DataError naming the file, the line, the column and the value; reading may go on after
    // it with the next record.
    std::optional<RecordedResult> next();

private:
    // The season of the current record; a RecordFault when it is not a year.
    int recordSeason() const;
    // A fault of the current record as a DataError naming the file and the line.
    [[noreturn]] void fail(const QString& problem) const;

    CsvReader m_file;
    std::unique_ptr<ResultsLayout> m_layout;
    std::optional<int> m_season;
    std::optional<int> m_week;
};

// The season to read from a results file: the one asked for, which the file must hold, or
// else the file's only season. A DataError when the file holds no games, several seasons
// and none was asked for, or not the one asked for.
int chooseSeason(const QString& path, std::optional<int> asked);

} // namespace quorvane
