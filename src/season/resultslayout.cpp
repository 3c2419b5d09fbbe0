/*
 * Turns the current record of a results file into a RecordedGame, whichever layout the file has.
 * resultsLayoutOf picks the layout from the header, and the base constructor finds the shared
 * columns once. After that, read takes the text of those columns itself and asks the layout's
 * virtual methods for what differs. Values that cannot be understood travel as RecordFault, which
 * read catches only for the betting line.
 */
#include "resultslayout.h"

#include "data/csv.h"
#include "data/numbertext.h"
#include "data/quotedvalue.h"

namespace quorvane {

ResultsLayout::ResultsLayout(const CsvReader& file, const ResultsColumns& columns,
                             const QStringList& otherColumns)
    : m_columns(columns)
{
    // This check comes before the lookups, so the indexes below belong to columns that exist. A
    // derived layout's own members are initialised after this constructor, and so can rely on
    // columns().
    file.requireColumns(QStringList{columns.season, columns.week, columns.home, columns.visitor,
                                    columns.homeScore, columns.visitorScore} +
                        otherColumns);
    m_season = file.columnIndex(columns.season);
    m_week = file.columnIndex(columns.week);
    m_home = file.columnIndex(columns.home);
    m_visitor = file.columnIndex(columns.visitor);
    m_homeScore = file.columnIndex(columns.homeScore);
    m_visitorScore = file.columnIndex(columns.visitorScore);
}

ResultsLayout::~ResultsLayout() = default;

QString ResultsLayout::value(const CsvReader& file, qsizetype index) const
{
    return file.field(index).trimmed();
}

bool ResultsLayout::flag(const CsvReader& file, qsizetype index, const QStringList& words,
                         const QStringList& yes) const
{
    const QString text = value(file, index);
    if (words.contains(text))
        return yes.contains(text);
    // An empty word is accepted but cannot be shown, so it is dropped from the message: Home,
    // Neutral and "" read as "Home or Neutral".
    QStringList named = words;
    named.removeAll(QString());
    const QString either = named.mid(0, named.size() - 1).join(QStringLiteral(", ")) +
                           QStringLiteral(" or ") + named.last();
    throw RecordFault{QStringLiteral("the %1 %2 is not %3.")
                          .arg(file.header().value(index), quotedValue(text), either)};
}

std::optional<double> ResultsLayout::number(const CsvReader& file, qsizetype index, double minimum,
                                            double maximum) const
{
    const QString text = value(file, index);
    if (text.isEmpty())
        return std::nullopt;
    const std::optional<double> number = numberFromValue(text);
    // Both limits are themselves accepted: a chance of 0 or 1 passes, 1.2 does not.
    if (!number || *number < minimum || *number > maximum) {
        throw RecordFault{QStringLiteral("the %1 %2 is not a number from %3 to %4.")
                              .arg(file.header().value(index), quotedValue(text),
                                   shortestText(minimum), shortestText(maximum))};
    }
    return number;
}

std::optional<double> ResultsLayout::homeWinProbability(const CsvReader&) const
{
    return std::nullopt;
}

QString ResultsLayout::season(const CsvReader& file) const
{
    return value(file, m_season);
}

RecordedGame ResultsLayout::read(const CsvReader& file, bool playoffs) const
{
    RecordedGame game;
    game.regularSeason = regularSeason(file);
    // A playoff game that is not wanted leaves before its other values are read, so a bad one
    // among them raises no fault.
    if (!game.regularSeason && !playoffs)
        return game;
    game.week = value(file, m_week);
    game.home = value(file, m_home);
    game.visitor = value(file, m_visitor);
    game.homeScore = value(file, m_homeScore);
    game.visitorScore = value(file, m_visitorScore);
    // A fault from this call or the next leaves read, and no game is returned.
    game.neutral = neutral(file);
    game.homeWinProbability = homeWinProbability(file);
    // Spread and total are tried separately, so a bad spread is left empty and noted while the
    // total is still read.
    try {
        game.spread = spread(file);
    } catch (const RecordFault& fault) {
        game.lineFaults << fault.problem;
    }
    try {
        game.total = total(file);
    } catch (const RecordFault& fault) {
        game.lineFaults << fault.problem;
    }
    return game;
}

bool holdsAnyOf(const QStringList& header, const QStringList& columns)
{
    for (const QString& column : columns) {
        if (header.contains(column))
            return true;
    }
    return false;
}

std::unique_ptr<ResultsLayout> resultsLayoutOf(const CsvReader& file)
{
    // nflverse has the project's season, week and home_score too: look for it first.
    if (isNflverseHeader(file.header()))
        return nflverseResults(file);
    if (isSpreadspokeHeader(file.header()))
        return spreadspokeResults(file);
    if (isProjectHeader(file.header()))
        return projectResults(file);
    return nullptr;
}

} // namespace quorvane
