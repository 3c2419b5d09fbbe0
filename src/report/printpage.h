#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <memory>
#include <string_view>

namespace quorvane {

// What a page rendered to print marks its games with, for the document to lay them out a page
// at a time: rowMark before each game's part, rowsEndMark after the section over them (and
// after its inverted section, which shows when there are none). The page reads past them.
inline constexpr std::string_view reportRowMark = "<!--quorvane row-->";
inline constexpr std::string_view reportRowsEndMark = "<!--quorvane rows end-->";

// A report page rendered to print, in its parts: the texts of the page and, between each two, a
// run of rows that a section repeats for each game. A run's rows may be rendered only when they
// are asked for, a stretch at a time, so that a long list is never held as text whole.
class PrintPage {
public:
    // Renders the rows of a run, count of them from first.
    using RowRenderer = std::function<QStringList(qsizetype run, qsizetype first, qsizetype count)>;

    // A page of HTML, taken apart at its marks; a page without marks is one text. Not explicit:
    // any page of HTML can be printed.
    PrintPage(const QString& html);
    // A page of the given texts, one more than its runs, each run of rowCounts[run] rows that
    // rows renders.
    PrintPage(QStringList texts, QList<qsizetype> rowCounts, RowRenderer rows);

    qsizetype runCount() const { return m_rowCounts.size(); }
    qsizetype rowCount(qsizetype run) const { return m_rowCounts.at(run); }
    // The text before run text (the page's end for runCount()).
    const QString& text(qsizetype text) const { return m_texts.at(text); }
    QStringList rows(qsizetype run, qsizetype first, qsizetype count) const;
    // The whole page, its marks left out.
    QString html() const;

private:
    QStringList m_texts;
    QList<qsizetype> m_rowCounts;
    RowRenderer m_rows;
};

// A page of marked HTML in its parts: the texts, and each run's rows as views into the page.
struct MarkedParts {
    QStringList texts;
    QList<QList<QStringView>> runs;
};
// Takes html apart at its marks; the views are into html.
MarkedParts splitAtMarks(QStringView html);

} // namespace quorvane
