/*
 * Cuts marked HTML into texts and runs of rows, and joins them up again on request. Both
 * constructors fill the same three members, so later calls don't depend on whether the rows were
 * split from a finished page or come from a renderer. Texts and runs alternate, beginning and
 * ending with a text, so there is one more text than runs.
 */
#include "printpage.h"

namespace quorvane {

// With R for a row mark and E for an end mark, aRbRcEd gives the texts a and d around one run of b
// and c.
MarkedParts splitAtMarks(QStringView html)
{
    const QString rowMark = QString::fromLatin1(reportRowMark);
    const QString endMark = QString::fromLatin1(reportRowsEndMark);
    MarkedParts parts;
    QString text;
    QList<QStringView> run;
    bool inRun = false;
    qsizetype position = 0;
    qsizetype nextRow = html.indexOf(rowMark);
    qsizetype nextEnd = html.indexOf(endMark);
    while (nextRow >= 0 || nextEnd >= 0) {
        if (nextRow >= 0 && (nextEnd < 0 || nextRow < nextEnd)) {
            if (inRun) {
                run.append(html.sliced(position, nextRow - position));
            } else {
                parts.texts.append(text += html.sliced(position, nextRow - position));
                text.clear();
                inRun = true;
            }
            position = nextRow + rowMark.size();
            nextRow = html.indexOf(rowMark, position);
            continue;
        }
        // The end of a section over the games; after an inverted one, nothing but text precedes.
        if (inRun) {
            run.append(html.sliced(position, nextEnd - position));
            parts.runs.append(run);
            run.clear();
            inRun = false;
        } else {
            // An end mark outside a run doesn't close the text: aEb stays one text, ab, with no
            // empty run.
            text += html.sliced(position, nextEnd - position);
        }
        position = nextEnd + endMark.size();
        nextEnd = html.indexOf(endMark, position);
    }
    if (inRun) {
        run.append(html.sliced(position));
        parts.runs.append(run);
        // Keeps a text after the last run, which html() reads at run + 1.
        parts.texts.append(QString());
    } else {
        parts.texts.append(text += html.sliced(position));
    }
    return parts;
}

PrintPage::PrintPage(const QString& html)
{
    // The views must point into this shared copy, since html may be gone when rows are asked for.
    const auto page = std::make_shared<const QString>(html);
    const auto parts = std::make_shared<const MarkedParts>(splitAtMarks(*page));
    m_texts = parts->texts;
    for (const QList<QStringView>& run : parts->runs)
        m_rowCounts.append(run.size());
    // The page is held for the views into it.
    m_rows = [page, parts](qsizetype run, qsizetype first, qsizetype count) {
        QStringList rows;
        // The stretch must lie within the run; sliced() doesn't clamp it.
        for (const QStringView row : parts->runs.at(run).sliced(first, count))
            rows.append(row.toString());
        return rows;
    };
}

PrintPage::PrintPage(QStringList texts, QList<qsizetype> rowCounts, RowRenderer rows)
    : m_texts(std::move(texts)), m_rowCounts(std::move(rowCounts)), m_rows(std::move(rows))
{
}

QStringList PrintPage::rows(qsizetype run, qsizetype first, qsizetype count) const
{
    return m_rows(run, first, count);
}

QString PrintPage::html() const
{
    QString html = m_texts.first();
    for (qsizetype run = 0; run < runCount(); ++run)
        html += rows(run, 0, rowCount(run)).join(QString()) + m_texts.at(run + 1);
    return html;
}

} // namespace quorvane
