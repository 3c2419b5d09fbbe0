#include "csv.h"

#include "dataerror.h"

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
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            stream << ',';
        stream << csvField(fields[i]);
    }
    stream << "\r\n";
}

CsvReader::CsvReader(const QString& path) : m_fileName(QFileInfo(path).fileName()), m_file(path)
{
    if (!m_file.open(QIODevice::ReadOnly))
        throw DataError(
            QStringLiteral("%1 could not be opened: %2").arg(path, m_file.errorString()));
    if (!readRecord())
        throw DataError(QStringLiteral("%1, line 1: the header row is missing.").arg(m_fileName));
    m_header = m_record;
    for (QString& name : m_header)
        name = name.trimmed();
    if (!m_header.isEmpty() && m_header.first().startsWith(QChar(0xFEFF)))
        m_header.first().remove(0, 1);
}

void CsvReader::requireColumns(const QStringList& columns) const
{
    for (const QString& column : columns) {
        if (!m_header.contains(column)) {
            throw DataError(QStringLiteral("%1, line 1: the column \"%2\" is missing.")
                                .arg(m_fileName, column));
        }
    }
}

bool CsvReader::next()
{
    return readRecord();
}

bool CsvReader::atEnd()
{
    // The file is decoded a piece at a time; the decoder keeps a character cut at the end of
    // one piece for the next.
    constexpr qint64 pieceSize = qint64{64} * 1024;
    while (m_position >= m_buffer.size()) {
        if (m_file.atEnd())
            return true;
        m_buffer = m_decoder.decode(m_file.read(pieceSize));
        m_position = 0;
    }
    return false;
}

QChar CsvReader::take()
{
    return m_buffer[m_position++];
}

bool CsvReader::nextIs(QChar c)
{
    return !atEnd() && m_buffer[m_position] == c;
}

bool CsvReader::readRecord()
{
    for (;;) {
        if (atEnd())
            return false;
        m_record.clear();
        m_recordLine = m_line;
        QString field;
        bool quoted = false;
        bool fieldWasQuoted = false;
        while (!atEnd()) {
            const QChar c = take();
            if (quoted) {
                if (c == QLatin1Char('"')) {
                    if (nextIs(QLatin1Char('"'))) {
                        field += c;
                        take();
                    } else {
                        quoted = false;
                    }
                } else {
                    if (c == QLatin1Char('\n'))
                        ++m_line;
                    field += c;
                }
            } else if (c == QLatin1Char('"') && field.isEmpty() && !fieldWasQuoted) {
                quoted = true;
                fieldWasQuoted = true;
            } else if (c == QLatin1Char(',')) {
                m_record << field;
                field.clear();
                fieldWasQuoted = false;
            } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
                if (c == QLatin1Char('\r') && nextIs(QLatin1Char('\n')))
                    take();
                ++m_line;
                break;
            } else if (fieldWasQuoted) {
                // The rest of the line goes with the bad record, so reading can go on after it.
                const int line = m_line;
                while (!atEnd() && take() != QLatin1Char('\n')) {
                }
                ++m_line;
                throw DataError(QStringLiteral("%1, line %2: text after a closing quote.")
                                    .arg(m_fileName)
                                    .arg(line));
            } else {
                field += c;
            }
        }
        if (quoted) {
            throw DataError(QStringLiteral("%1, line %2: a quote is not closed.")
                                .arg(m_fileName)
                                .arg(m_recordLine));
        }
        m_record << field;
        const bool emptyLine = m_record.size() == 1 && field.isEmpty() && !fieldWasQuoted;
        if (!emptyLine)
            return true;
    }
}

CsvFile CsvFile::read(const QString& path, const QStringList& requiredColumns)
{
    CsvReader reader(path);
    reader.requireColumns(requiredColumns);
    CsvFile csv;
    csv.fileName = reader.fileName();
    csv.header = reader.header();
    while (reader.next()) {
        csv.records << reader.record();
        csv.lineNumbers << reader.line();
    }
    return csv;
}

QString CsvFile::value(int record, const QString& column) const
{
    const qsizetype index = header.indexOf(column);
    return index < 0 ? QString() : records.value(record).value(index);
}

} // namespace quorvane
