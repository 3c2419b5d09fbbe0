/*
 * Takes the width of each column from the captions and all rows before writing anything, then
 * sends captions and rows through the same padding step.
 */
#include "alignedtext.h"

#include <algorithm>

namespace quorvane::cli {

void writeAligned(QTextStream& stream, const QStringList& captions, const QList<bool>& numbers,
                  const QList<QStringList>& rows)
{
    QList<qsizetype> widths;
    for (int column = 0; column < captions.size(); ++column) {
        qsizetype width = captions[column].size();
        // A row shorter than the captions gives an empty string here and prints as blanks; cells
        // past the last caption are dropped.
        for (const QStringList& row : rows)
            width = std::max(width, row.value(column).size());
        widths << width;
    }
    auto writeLine = [&](const QStringList& cells) {
        QStringList padded;
        for (int column = 0; column < captions.size(); ++column) {
            const auto width = static_cast<int>(widths[column]);
            const QString cell = cells.value(column);
            padded << (numbers.value(column) ? cell.rightJustified(width)
                                             : cell.leftJustified(width));
        }
        QString line = padded.join(QStringLiteral("  "));
        // Left-aligned or empty cells at the end of a line leave padding behind, which is cut
        // here.
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        stream << line << '\n';
    };
    writeLine(captions);
    for (const QStringList& row : rows)
        writeLine(row);
}

} // namespace quorvane::cli
