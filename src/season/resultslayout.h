#pragma once

#include "data/records.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace quorvane {

class CsvReader;

// A point spread as a results file states it: the points that one club gets from it, negative
// when that club is favoured and 0 for a pick'em. nflverse and the project's CSV state it for
// the home club; spreadspoke for the favourite, named by the data set's franchise code.
struct StatedSpread {
    QString club; // as the file spells it; empty for a pick'em that names no club
    double points = 0;
};

// What one record of a results file says about a game, its week and scores still as text.
struct RecordedGame {
    bool regularSeason = true; // false for a playoff game, which no week file counts
    QString week;
    QString home;
    QString visitor;
    QString homeScore; // both empty for a game not played (yet)
    QString visitorScore;
    bool neutral = false;
    // The betting line, where the record gives one. A line that cannot be read is left out and
    // does not keep the game from counting; lineFaults says why ("the total_line "x" is not a
    // number.").
    std::optional<StatedSpread> spread;
    std::optional<double> total;
    QStringList lineFaults;
    // The chance that the home club wins, 0 to 1, where the record gives one.
    std::optional<double> homeWinProbability;
};

// A value that a record holds and its layout does not know; the reader adds file and line.
struct RecordFault {
    QString problem;
};

// The columns of a layout in which the values of every game stand, named as the file names
// them, for lookups and for messages.
struct ResultsColumns {
    QString season;
    QString week;
    QString home;
    QString visitor;
    QString homeScore;
    QString visitorScore;
};

// One layout of results file: where it keeps a game's values and how it marks the playoffs
// and neutral sites.
class ResultsLayout {
public:
    virtual ~ResultsLayout();

    const ResultsColumns& columns() const { return m_columns; }
    QString season(const CsvReader& file) const;
    // The game in the file's current record; a RecordFault for a marking the layout does not
    // know. Of a playoff game only that it is one, unless the playoffs are wanted too.
    RecordedGame read(const CsvReader& file, bool playoffs = false) const;

protected:
    // Finds the columns in the file's header; a DataError names the first one missing.
    ResultsLayout(const CsvReader& file, const ResultsColumns& columns,
                  const QStringList& otherColumns);
    // The text of a column in the current record, without surrounding spaces.
    QString value(const CsvReader& file, qsizetype index) const;
    // A column holding one of a few words: whether it is one of yes; a RecordFault that lists
    // the words (in their order) for any other text.
    bool flag(const CsvReader& file, qsizetype index, const QStringList& words,
              const QStringList& yes) const;
    // A column holding a number such as -3.5, from minimum to maximum: nothing when it is empty
    // (or the file lacks the column, index -1); a RecordFault for any other text.
    std::optional<double> number(const CsvReader& file, qsizetype index, double minimum,
                                 double maximum) const;
    std::optional<double> spreadNumber(const CsvReader& file, qsizetype index) const
    {
        return number(file, index, -maxSpread, maxSpread);
    }
    std::optional<double> totalNumber(const CsvReader& file, qsizetype index) const
    {
        return number(file, index, 0, maxTotal);
    }

    virtual bool regularSeason(const CsvReader& file) const = 0;
    virtual bool neutral(const CsvReader& file) const = 0;
    // The record's point spread and total points, nothing where it gives none; a RecordFault
    // for a value that cannot be read.
    virtual std::optional<StatedSpread> spread(const CsvReader& file) const = 0;
    virtual std::optional<double> total(const CsvReader& file) const = 0;
    // The home club's chance of winning, where the layout has one; a RecordFault for a value
    // that is not a chance from 0 to 1.
    virtual std::optional<double> homeWinProbability(const CsvReader& file) const;

private:
    ResultsColumns m_columns;
    qsizetype m_season;
    qsizetype m_week;
    qsizetype m_home;
    qsizetype m_visitor;
    qsizetype m_homeScore;
    qsizetype m_visitorScore;
};

// The layout whose columns the file's header holds, or nothing when it is none of them:
// the project's own (season,week,home,visitor,home_score,visitor_score and optional columns,
// see projectresults.cpp), the public
// nflverse games.csv and the public spreadspoke_scores.csv. A header that holds a layout's
// marks but lacks one of its columns is a DataError naming the column.
std::unique_ptr<ResultsLayout> resultsLayoutOf(const CsvReader& file);

// Whether the header has at least one of the columns.
bool holdsAnyOf(const QStringList& header, const QStringList& columns);

// The three layouts, each in a file of its own: whether a header is of the layout (it holds a
// column that only that layout has), and the layout of such a file.
bool isNflverseHeader(const QStringList& header);
std::unique_ptr<ResultsLayout> nflverseResults(const CsvReader& file);
bool isSpreadspokeHeader(const QStringList& header);
std::unique_ptr<ResultsLayout> spreadspokeResults(const CsvReader& file);
bool isProjectHeader(const QStringList& header);
std::unique_ptr<ResultsLayout> projectResults(const CsvReader& file);

} // namespace quorvane
