#include "csv.h"

#include "dataerror.h"

#include <QFileInfo>
#include <QTextStream>
#include <bit>
#include <unistd.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    if (!next())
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
    if (!scanRecord())
        return false;
    split();
    return true;
}

bool CsvReader::nextWhere(qsizetype index, const std::function<bool(QStringView field)>& accepted)
{
    while (scanRecord()) {
        bool wanted = true;
        if (index < 0 || index >= qsizetype(m_fields.size())) {
            wanted = accepted(QStringView());
        } else if (const FieldSpan& span = m_fields[std::size_t(index)]; span.doubledQuotes) {
            wanted = accepted(text(span));
        } else {
            wanted = accepted(
                QStringView(m_buffer).sliced(m_recordStart + span.begin, span.end - span.begin));
        }
        if (wanted) {
            split();
            return true;
        }
    }
    return false;
}

namespace {
// A record is read whole into the buffer before it is split. One whose characters in the file
// are more than this many times the limit is longer than it whatever its quotes, and is read on
// to its end without being kept.
constexpr qsizetype fileCharactersPerKept = 4;
} // namespace

bool CsvReader::fill()
{
    // The file is decoded a piece at a time; the decoder keeps a character cut at the end of
    // one piece for the next. A pipe may have nothing to read yet: only an empty read is the
    // end.
    constexpr qint64 pieceSize = qint64{64} * 1024;
    while (!m_ended) {
        const QByteArray piece = m_file.read(pieceSize);
        if (piece.isEmpty()) {
            if (m_file.error() != QFileDevice::NoError) {
                throw DataError(QStringLiteral("%1 could not be read: %2")
                                    .arg(m_fileName, m_file.errorString()));
            }
            m_ended = true;
            break;
        }
        if (!m_tooLong && m_position - m_recordStart > fileCharactersPerKept * maxRecordLength + 2)
            m_tooLong = true;
        const qsizetype passed = m_tooLong ? m_position : m_recordStart;
        m_buffer.remove(0, passed);
        m_position -= passed;
        m_recordStart -= passed;
        const qsizetype kept = m_buffer.size();
        m_buffer += m_decoder.decode(piece);
        if (m_buffer.size() > kept)
            return true;
    }
    return false;
}

void CsvReader::fail(int line, const QString& problem) const
{
    throw DataError(
        QStringLiteral("%1, line %2: %3").arg(m_fileName, QString::number(line), problem));
}

namespace {
// The first place from position on that holds a comma or a line break, or size: eight
// characters at a time where the processor can compare them so.
qsizetype unquotedEnd(const char16_t* data, qsizetype position, qsizetype size)
{
#if defined(__SSE2__)
    const __m128i comma = _mm_set1_epi16(u',');
    const __m128i lineFeed = _mm_set1_epi16(u'\n');
    const __m128i carriageReturn = _mm_set1_epi16(u'\r');
    while (position + 8 <= size) {
        const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + position));
        const __m128i ends = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi16(eight, comma), _mm_cmpeq_epi16(eight, lineFeed)),
            _mm_cmpeq_epi16(eight, carriageReturn));
        if (const auto found = unsigned(_mm_movemask_epi8(ends)); found != 0)
            return position + std::countr_zero(found) / 2;
        position += 8;
    }
#endif
    while (position < size && data[position] != u',' && data[position] != u'\n' &&
           data[position] != u'\r')
        ++position;
    return position;
}
} // namespace

void CsvReader::scanUnquoted()
{
    for (;;) {
        const auto* data = reinterpret_cast<const char16_t*>(m_buffer.constData());
        m_position = unquotedEnd(data, m_position, m_buffer.size());
        if (m_position < m_buffer.size() || !fill())
            return;
    }
}

// Reads to the closing quote and past it, or to the end of the file when it is not closed.
void CsvReader::scanQuoted(FieldSpan& span)
{
    for (;;) {
        const char16_t* data = reinterpret_cast<const char16_t*>(m_buffer.constData());
        const qsizetype size = m_buffer.size();
        qsizetype position = m_position;
        while (position < size && data[position] != u'"') {
            if (data[position] == u'\n')
                ++m_line;
            ++position;
        }
        m_position = position;
        if (position == size) {
            if (fill())
                continue;
            span.end = m_position - m_recordStart;
            return;
        }
        span.end = m_position - m_recordStart;
        ++m_position;
        if (!more() || current() != u'"')
            return;
        span.doubledQuotes = true;
        ++m_position;
    }
}

bool CsvReader::scanRecord()
{
    for (;;) {
        if (!more())
            return false;
        m_recordStart = m_position;
        m_recordLine = m_line;
        m_tooLong = false;
        m_fields.clear();
        qsizetype length = 0; // the characters of the fields and the commas between them
        bool unclosed = false;
        for (;;) {
            FieldSpan span;
            if (more() && current() == u'"') {
                ++m_position;
                span.quoted = true;
                span.begin = m_position - m_recordStart;
                scanQuoted(span);
                unclosed = m_position - m_recordStart == span.end;
            } else {
                span.begin = m_position - m_recordStart;
                scanUnquoted();
                span.end = m_position - m_recordStart;
            }
            if (!m_tooLong) {
                qsizetype characters = span.end - span.begin;
                if (span.doubledQuotes)
                    characters = text(span).size();
                length += characters;
                m_fields.push_back(span);
            }
            if (!more())
                break;
            const char16_t c = current();
            ++m_position;
            if (c == u',') {
                ++length;
                continue;
            }
            if (c == u'\n' || c == u'\r') {
                if (c == u'\r' && more() && current() == u'\n')
                    ++m_position;
                ++m_line;
                break;
            }
            // Text after a closing quote: the rest of the line goes with the bad record, so
            // that reading can go on after it.
            const int line = m_line;
            m_tooLong = true;
            while (more() && m_buffer.at(m_position++) != u'\n') {
            }
            ++m_line;
            fail(line, QStringLiteral("text after a closing quote."));
        }
        if (unclosed)
            fail(m_recordLine, QStringLiteral("a quote is not closed."));
        if (m_tooLong || length > maxRecordLength) {
            fail(m_recordLine,
                 QStringLiteral("the record is longer than %1 characters.").arg(maxRecordLength));
        }
        const FieldSpan& only = m_fields.front();
        const bool emptyLine = m_fields.size() == 1 && only.begin == only.end && !only.quoted;
        if (!emptyLine)
            return true;
    }
}

QString CsvReader::text(const FieldSpan& span) const
{
    const QStringView raw =
        QStringView(m_buffer).sliced(m_recordStart + span.begin, span.end - span.begin);
    if (raw.isEmpty())
        return QString();
    if (!span.doubledQuotes)
        return raw.toString();
    QString unquoted;
    unquoted.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        unquoted += raw[i];
        if (raw[i] == u'"')
            ++i;
    }
    return unquoted;
}

// One allocation a field: the list keeps its room from one record to the next.
void CsvReader::split()
{
    m_record.resize(qsizetype(m_fields.size()));
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        m_record[qsizetype(i)] = text(m_fields[i]);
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
