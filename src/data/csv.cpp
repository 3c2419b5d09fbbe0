#include "csv.h"

#include "dataerror.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace quorvane {

QString csvField(const QString& value)
{
    const bool needsQuotes = value.contains(QLatin1Char(',')) || value.contains(QLatin1Char('"')) ||
                             value.contains(QLatin1Char('\n')) ||
                             value.contains(QLatin1Char('\r')) ||
                             value.startsWith(QLatin1Char(' ')) || value.endsWith(QLatin1Char(' '));
    if (!needsQuotes)
        return value;
    QString escaped = value;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

void writeCsvRecord(QTextStream& stream, const QStringList& fields)
{
    QStringList escaped;
    escaped.reserve(fields.size());
    for (const QString& field : fields)
        escaped << csvField(field);
    stream << escaped.join(QLatin1Char(',')) << "\r\n";
}

namespace {
// Splits the whole text into records; fields may be quoted and then hold commas, quotes and
// line breaks.
void parseCsv(const QString& text, const QString& fileName, QList<QStringList>& records,
              QList<int>& lineNumbers)
{
    QStringList record;
    QString field;
    bool quoted = false;
    bool fieldWasQuoted = false;
    int line = 1;
    int recordLine = 1;
    auto endRecord = [&] {
        record << field;
        if (!(record.size() == 1 && record.first().isEmpty() && !fieldWasQuoted)) {
            records << record;
            lineNumbers << recordLine;
        }
        record.clear();
        field.clear();
        fieldWasQuoted = false;
    };

    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == QLatin1Char('\n'))
                    ++line;
                field += c;
            }
        } else if (c == QLatin1Char('"') && field.isEmpty() && !fieldWasQuoted) {
            quoted = true;
            fieldWasQuoted = true;
        } else if (c == QLatin1Char(',')) {
            record << field;
            field.clear();
            fieldWasQuoted = false;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            endRecord();
            recordLine = ++line;
        } else if (fieldWasQuoted) {
            throw DataError(
                QStringLiteral("%1, line %2: text after a closing quote.").arg(fileName).arg(line));
        } else {
            field += c;
        }
    }
    if (quoted)
        throw DataError(
            QStringLiteral("%1, line %2: a quote is not closed.").arg(fileName).arg(recordLine));
    if (!field.isEmpty() || !record.isEmpty() || fieldWasQuoted)
        endRecord();
}
} // namespace

CsvFile CsvFile::read(const QString& path, const QStringList& requiredColumns)
{
    CsvFile csv;
    csv.fileName = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DataError(QStringLiteral("%1 could not be opened: %2").arg(path, file.errorString()));

    QList<QStringList> records;
    QList<int> lines;
    parseCsv(QString::fromUtf8(file.readAll()), csv.fileName, records, lines);
    if (records.isEmpty())
        throw DataError(QStringLiteral("%1, line 1: the header row is missing.").arg(csv.fileName));

    csv.header = records.takeFirst();
    lines.removeFirst();
    for (QString& name : csv.header)
        name = name.trimmed();
    if (!csv.header.isEmpty() && csv.header.first().startsWith(QChar(0xFEFF)))
        csv.header.first().remove(0, 1);
    for (const QString& column : requiredColumns) {
        if (!csv.header.contains(column)) {
            throw DataError(QStringLiteral("%1, line 1: the column \"%2\" is missing.")
                                .arg(csv.fileName, column));
        }
    }
    csv.records = records;
    csv.lineNumbers = lines;
    return csv;
}

QString CsvFile::value(int record, const QString& column) const
{
    const qsizetype index = header.indexOf(column);
    return index < 0 ? QString() : records.value(record).value(index);
}

} // namespace quorvane
