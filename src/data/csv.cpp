#include "csv.h"

#include "dataerror.h"

#include <QFileInfo>
#include <QLocale>
#include <QTextStream>
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <unistd.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quorvane {

QString csvField(const QString& value)
{
    // Spaces at either end force quotes too, though a reader that keeps spaces would not need
    // them.
    const bool needsQuotes = value.contains(QLatin1Char(',')) || value.contains(QLatin1Char('"')) ||
                             value.contains(QLatin1Char('\n')) ||
                             value.contains(QLatin1Char('\r')) ||
                             value.startsWith(QLatin1Char(' ')) || value.endsWith(QLatin1Char(' '));
    if (!needsQuotes)
        return value;
    QString escaped = value;
    // The inner quotes are doubled before the outer pair is added, or the outer pair would be
    // doubled too: a "b" becomes "a ""b""".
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
    stream << '\n';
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
    start();
    if (!next())
        throw DataError(QStringLiteral("%1, line 1: the header row is missing.").arg(m_fileName));
    m_header = m_record;
    for (QString& name : m_header)
        name = name.trimmed();
    if (!m_header.isEmpty() && m_header.first().startsWith(QChar(0xFEFF)))
        m_header.first().remove(0, 1);
}

// Names must match exactly, case included; their order and extra columns do not matter.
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
    if (!scanRecord(allFields))
        return false;
    split();
    return true;
}

bool CsvReader::nextWhere(qsizetype index, const std::function<bool(QStringView field)>& accepted)
{
    while (scanRecord(index + 1)) {
        bool wanted = true;
        if (index < 0 || index >= qsizetype(m_fields.size())) {
            wanted = accepted(QStringView());
        } else if (const FieldSpan& span = m_fields[std::size_t(index)];
                   span.doubledQuotes || span.end - span.begin > shortField) {
            wanted = accepted(text(span));
        } else {
            // A short field of ASCII (a season) is looked at where it stands, with no allocation.
            const char* bytes = m_buffer.constData() + m_recordStart + span.begin;
            const qsizetype size = span.end - span.begin;
            std::array<char16_t, shortField> characters{};
            bool ascii = true;
            for (qsizetype i = 0; i < size; ++i) {
                ascii = ascii && static_cast<unsigned char>(bytes[i]) < 0x80;
                characters[std::size_t(i)] = static_cast<unsigned char>(bytes[i]);
            }
            wanted = ascii ? accepted(QStringView(characters.data(), size)) : accepted(text(span));
        }
        if (wanted) {
            if (!m_fieldsFound) { // found up to the field looked at: find the others
                m_position = m_recordStart;
                m_line = m_recordLine;
                scanRecord(allFields);
            }
            split();
            return true;
        }
    }
    return false;
}

namespace {
// A record is read whole into the buffer before it is split. One whose bytes in the file are
// more than this many times the limit is longer than it whatever its quotes and characters,
// and is read on to its end without being kept.
constexpr qsizetype fileBytesPerKept = 4;
const QByteArray byteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");
} // namespace

bool CsvReader::fill()
{
    // A pipe may have nothing to read yet: only an empty read is the end.
    constexpr qint64 pieceSize = qint64{64} * 1024;
    while (!m_ended) {
        const QByteArray piece = m_file.read(std::min(pieceSize, maxFileSize + 1 - m_bytesRead));
        if (piece.isEmpty()) {
            if (m_file.error() != QFileDevice::NoError) {
                throw DataError(QStringLiteral("%1 could not be read: %2")
                                    .arg(m_fileName, m_file.errorString()));
            }
            m_ended = true;
            break;
        }
        m_bytesRead += piece.size();
        if (m_bytesRead > maxFileSize) {
            // Nothing more is read, not even the rest of the record under way.
            m_ended = true;
            m_buffer.clear();
            m_position = 0;
            m_recordStart = 0;
            throw DataError(QStringLiteral("%1 goes on beyond %2 bytes, more than the program "
                                           "reads from a file.")
                                .arg(m_fileName, QLocale(QLocale::English).toString(maxFileSize)));
        }
        m_lastByte = piece.back();
        if (!m_tooLong && m_position - m_recordStart > fileBytesPerKept * maxRecordLength + 2)
            m_tooLong = true;
        // Of a record too long, the byte before the place reached is kept: it tells whether a
        // quote there opens a field.
        const qsizetype passed = m_tooLong ? std::max<qsizetype>(m_position - 1, 0) : m_recordStart;
        m_buffer.remove(0, passed);
        m_position -= passed;
        m_recordStart -= passed;
        m_buffer += piece;
        return true;
    }
    return false;
}

// The file's first bytes, a byte-order mark passed over.
void CsvReader::start()
{
    while (m_buffer.size() < byteOrderMark.size() && fill()) {
    }
    if (m_buffer.startsWith(byteOrderMark))
        m_position = byteOrderMark.size();
}

void CsvReader::fail(int line, const QString& problem) const
{
    throw DataError(
        QStringLiteral("%1, line %2: %3").arg(m_fileName, QString::number(line), problem));
}

namespace {
// The first place from position on that holds one of the bytes a, b and c, or size: sixteen
// bytes at a time where the processor can compare them so.
qsizetype firstOf(const char* data, qsizetype position, qsizetype size, char a, char b, char c)
{
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi8(a);
    const __m128i second = _mm_set1_epi8(b);
    const __m128i third = _mm_set1_epi8(c);
    while (position + 16 <= size) {
        const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + position));
        const __m128i found = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(sixteen, first), _mm_cmpeq_epi8(sixteen, second)),
            _mm_cmpeq_epi8(sixteen, third));
        if (const auto mask = unsigned(_mm_movemask_epi8(found)); mask != 0)
            return position + std::countr_zero(mask);
        position += 16;
    }
#endif
    while (position < size && data[position] != a && data[position] != b && data[position] != c)
        ++position;
    return position;
}
} // namespace

void CsvReader::scanUnquoted()
{
    for (;;) {
        m_position = firstOf(m_buffer.constData(), m_position, m_buffer.size(), ',', '\n', '\r');
        if (m_position < m_buffer.size() || !fill())
            return;
    }
}

bool CsvReader::skipFields()
{
    for (;;) {
        m_position = firstOf(m_buffer.constData(), m_position, m_buffer.size(), '"', '\n', '\r');
        if (m_position == m_buffer.size()) {
            if (fill())
                continue;
            return false;
        }
        if (current() != '"')
            return false;
        // A quote opens a field only at its start.
        const bool opens = m_position == m_recordStart || m_buffer.at(m_position - 1) == ',';
        ++m_position;
        if (!opens)
            continue;
        FieldSpan span;
        span.begin = m_position - m_recordStart;
        scanQuoted(span);
        if (m_position - m_recordStart == span.end)
            return true;
        if (!more())
            return false;
        const char c = current();
        if (c == '\n' || c == '\r')
            return false;
        ++m_position;
        if (c != ',')
            failTextAfterQuote();
    }
}

void CsvReader::failTextAfterQuote()
{
    // The rest of the line goes with the bad record, so that reading can go on after it.
    const int line = m_line;
    m_tooLong = true;
    while (more() && m_buffer.at(m_position++) != '\n') {
    }
    ++m_line;
    fail(line, QStringLiteral("text after a closing quote."));
}

// Reads to the closing quote and past it, or to the end of the file when it is not closed.
void CsvReader::scanQuoted(FieldSpan& span)
{
    for (;;) {
        const char* data = m_buffer.constData();
        const qsizetype size = m_buffer.size();
        const auto* quote = static_cast<const char*>(
            std::memchr(data + m_position, '"', size_t(size - m_position)));
        const qsizetype position = quote ? quote - data : size;
        m_line += int(std::count(data + m_position, data + position, '\n'));
        m_position = position;
        if (position == size) {
            if (fill())
                continue;
            span.end = m_position - m_recordStart;
            return;
        }
        span.end = m_position - m_recordStart;
        ++m_position;
        if (!more() || current() != '"')
            return;
        span.doubledQuotes = true;
        ++m_position;
    }
}

bool CsvReader::scanRecord(qsizetype fieldsWanted)
{
    for (;;) {
        if (!more())
            return false;
        m_recordStart = m_position;
        m_recordLine = m_line;
        m_tooLong = false;
        m_fieldsFound = true;
        m_fields.clear();
        qsizetype bytes = 0; // before the line break: never fewer than the characters counted
        bool unclosed = false;
        for (;;) {
            if (fieldsWanted != allFields && qsizetype(m_fields.size()) >= fieldsWanted) {
                m_fieldsFound = false;
                unclosed = skipFields();
            } else {
                FieldSpan span;
                if (more() && current() == '"') {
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
                if (!m_tooLong)
                    m_fields.push_back(span);
            }
            const bool atEnd = !more();
            bytes = m_position - m_recordStart;
            if (atEnd)
                break;
            const char c = current();
            ++m_position;
            if (c == ',')
                continue;
            if (c == '\n' || c == '\r') {
                if (c == '\r' && more() && current() == '\n')
                    ++m_position;
                ++m_line;
                break;
            }
            failTextAfterQuote();
        }
        if (unclosed)
            fail(m_recordLine, QStringLiteral("a quote is not closed."));
        if (!m_tooLong && bytes > maxRecordLength && !m_fieldsFound) {
            // Perhaps too long: counted, the fields must be found.
            m_position = m_recordStart;
            m_line = m_recordLine;
            return scanRecord(allFields);
        }
        if (m_tooLong || (bytes > maxRecordLength && characters() > maxRecordLength)) {
            fail(m_recordLine,
                 QStringLiteral("the record is longer than %1 characters.").arg(maxRecordLength));
        }
        if (bytes > 0)
            return true;
    }
}

// The characters of the record's fields and the commas between them.
qsizetype CsvReader::characters() const
{
    qsizetype count = qsizetype(m_fields.size()) - 1;
    for (const FieldSpan& span : m_fields)
        count += text(span).size();
    return count;
}

QString CsvReader::text(const FieldSpan& span) const
{
    const QByteArrayView raw(m_buffer.constData() + m_recordStart + span.begin,
                             span.end - span.begin);
    if (raw.isEmpty())
        return QString();
    // Each field is decoded on its own, a byte-order mark at its start kept as the character
    // it is (which QString::fromUtf8, the quicker, drops).
    if (!span.doubledQuotes)
        return raw.startsWith(byteOrderMark) ? m_fieldDecoder.decode(raw) : QString::fromUtf8(raw);
    QByteArray unquoted;
    unquoted.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        unquoted += raw[i];
        if (raw[i] == '"')
            ++i;
    }
    return m_fieldDecoder.decode(unquoted);
}

// One allocation a field: the list keeps its room from one record to the next.
void CsvReader::split()
{
    m_record.resize(qsizetype(m_fields.size()));
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        m_record[qsizetype(i)] = text(m_fields[i]);
}

// The columns are checked before any data is read. Both lists grow together, so lineNumbers[i]
// belongs to records[i].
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
    // An unknown column and a record number out of range give an empty string too.
    return index < 0 ? QString() : records.value(record).value(index);
}

} // namespace quorvane
