#include "csv.h"

#include "dataerror.h"

#include <QFileInfo>
#include <QLocale>
#include <QTextStream>
#include <algorithm>
#include <unistd.h>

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

namespace {
const QString standardInput = QStringLiteral("-");
} // namespace

QString CsvReader::displayName(const QString& path)
{
    return path == standardInput ? QStringLiteral("standard input") : QFileInfo(path).fileName();
}

CsvReader::CsvReader(const QString& path) : m_fileName(displayName(path))
{
    bool opened = false;
    if (path == standardInput) {
        opened = m_file.open(STDIN_FILENO, QIODevice::ReadOnly);
    } else {
        m_file.setFileName(path);
        opened = m_file.open(QIODevice::ReadOnly);
    }
    if (!opened)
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
    // one piece for the next. A pipe may have nothing to read yet: only an empty read is the
    // end.
    constexpr qint64 pieceSize = qint64{64} * 1024;
    while (m_position >= m_buffer.size()) {
        if (m_ended)
            return true;
        const QByteArray piece = m_file.read(std::min(pieceSize, maxFileSize + 1 - m_bytesRead));
        if (piece.isEmpty()) {
            if (m_file.error() != QFileDevice::NoError) {
                throw DataError(QStringLiteral("%1 could not be read: %2")
                                    .arg(m_fileName, m_file.errorString()));
            }
            m_ended = true;
            return true;
        }
        m_bytesRead += piece.size();
        if (m_bytesRead > maxFileSize) {
            m_ended = true;
            throw DataError(QStringLiteral("%1 goes on beyond %2 bytes, more than the program "
                                           "reads from a file.")
                                .arg(m_fileName, QLocale(QLocale::English).toString(maxFileSize)));
        }
        m_lastByte = piece.back();
        m_buffer = m_decoder.decode(piece);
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

void CsvReader::fail(int line, const QString& problem) const
{
    throw DataError(
        QStringLiteral("%1, line %2: %3").arg(m_fileName, QString::number(line), problem));
}

// A record longer than the limit is read to its end, but no more of it is kept.
void CsvReader::append(QString& field, QChar c)
{
    if (++m_recordLength <= maxRecordLength)
        field += c;
}

bool CsvReader::readRecord()
{
    for (;;) {
        if (atEnd())
            return false;
        m_record.clear();
        m_recordLine = m_line;
        m_recordLength = 0;
        QString field;
        bool quoted = false;
        bool fieldWasQuoted = false;
        while (!atEnd()) {
            const QChar c = take();
            if (quoted) {
                if (c == QLatin1Char('"')) {
                    if (nextIs(QLatin1Char('"'))) {
                        append(field, c);
                        take();
                    } else {
                        quoted = false;
                    }
                } else {
                    if (c == QLatin1Char('\n'))
                        ++m_line;
                    append(field, c);
                }
            } else if (c == QLatin1Char('"') && field.isEmpty() && !fieldWasQuoted) {
                quoted = true;
                fieldWasQuoted = true;
            } else if (c == QLatin1Char(',')) {
                if (++m_recordLength <= maxRecordLength)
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
                fail(line, QStringLiteral("text after a closing quote."));
            } else {
                append(field, c);
            }
        }
        if (quoted)
            fail(m_recordLine, QStringLiteral("a quote is not closed."));
        if (m_recordLength > maxRecordLength) {
            fail(m_recordLine,
                 QStringLiteral("the record is longer than %1 characters.").arg(maxRecordLength));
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
