#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringConverter>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <vector>

class QTextStream;

namespace quorvane {

// Comma-separated values as RFC 4180 quotes them: fields quoted where they hold a comma, a quote,
// a line break or leading or trailing spaces; quotes doubled. Lines end with LF, as the rest of
// a command's output does, so that line-based tools (grep '...$', cut, awk) read them.
QString csvField(const QString& value);
void writeCsvRecord(QTextStream& stream, const QStringList& fields);

// A CSV file read record by record, front to back in one pass, so that a file of any length
// takes the same memory and a pipe can be read too: "-" stands for standard input. The header
// is read on opening; fields may be quoted and then hold commas, quotes and line breaks; empty
// lines are skipped. A DataError names the file and the line of a malformed record, and of
// one longer than maxRecordLength characters; one names the file when it goes on beyond
// maxFileSize bytes (a pipe that never ends, /dev/zero), which are not read.
class CsvReader {
public:
    static constexpr qsizetype maxRecordLength = qsizetype{1} << 20;
    static constexpr qint64 maxFileSize = qint64{64} * 1024 * 1024;

    // Opens the file and reads its header (names trimmed, a byte-order mark dropped).
    explicit CsvReader(const QString& path);

    // The name of a file in messages: without the folder, "standard input" for "-".
    static QString displayName(const QString& path);

    QString fileName() const { return m_fileName; } // without the folder, for messages
    const QStringList& header() const { return m_header; }
    // The header's index of a column, -1 when it has none.
    qsizetype columnIndex(const QString& column) const { return m_header.indexOf(column); }
    // A DataError "file, line 1: the column "x" is missing." for the first one not there.
    void requireColumns(const QStringList& columns) const;

    // Reads the next record; false at the end of the file.
    bool next();
    // Reads on to the next record whose field at a header index (its text as the file holds
    // it, "" where the record is short) accepted says it wants; false at the end of the file.
    // The records passed over are checked as every record is, but never split into fields.
    bool nextWhere(qsizetype index, const std::function<bool(QStringView field)>& accepted);
    const QStringList& record() const { return m_record; }
    // The field at a header index, "" when the record is short or the index -1.
    QString field(qsizetype index) const { return index < 0 ? QString() : m_record.value(index); }
    int line() const { return m_recordLine; } // the line on which the record starts, 1-based
    // After the last record: whether the file ends with a line break, as a whole one does (a
    // file cut short almost always ends inside its last record).
    bool endsWithLineBreak() const { return m_lastByte == '\n' || m_lastByte == '\r'; }

private:
    // Where a field of the record being read stands, in bytes from the record's first.
    struct FieldSpan {
        qsizetype begin = 0;
        qsizetype end = 0;
        bool quoted = false;
        bool doubledQuotes = false; // holds "" for each quote of its text
    };

    // The longest field that nextWhere looks at without making a string of it.
    static constexpr qsizetype shortField = 16;

    static constexpr qsizetype allFields = -1;

    // Reads the next record that is not an empty line, finding the places of its first
    // fieldsWanted fields (or all); false at the end.
    bool scanRecord(qsizetype fieldsWanted);
    // Reads on to the end of the current field, its opening quote (if any) taken.
    void scanUnquoted();
    void scanQuoted(FieldSpan& span);
    // Reads on to the record's line break (or the end of the file) without finding its fields;
    // true when a quote is left open at the end of the file.
    bool skipFields();
    [[noreturn]] void failTextAfterQuote();
    // Appends the next piece of the file to the buffer, keeping the record being read (or,
    // once it is known to be too long, nothing of it); false at the end of the file.
    bool fill();
    void start();
    bool more() { return m_position < m_buffer.size() || fill(); }
    char current() const { return m_buffer.at(m_position); }
    qsizetype characters() const;
    QString text(const FieldSpan& span) const;
    void split();
    [[noreturn]] void fail(int line, const QString& problem) const;

    QString m_fileName;
    QFile m_file;
    QByteArray m_buffer; // the bytes of the file from the record being read on
    mutable QStringDecoder m_fieldDecoder{QStringConverter::Utf8,
                                          QStringConverter::Flag::ConvertInitialBom |
                                              QStringConverter::Flag::Stateless};
    qsizetype m_position = 0;
    qsizetype m_recordStart = 0;
    bool m_tooLong = false;    // the record is longer than the limit, and no more of it is kept
    bool m_fieldsFound = true; // m_fields holds every field of the record
    int m_line = 1;
    int m_recordLine = 1;
    bool m_ended = false;
    qint64 m_bytesRead = 0;
    char m_lastByte = 0;
    std::vector<FieldSpan> m_fields;
    QStringList m_header;
    QStringList m_record;
};

// A CSV file read whole, for the small files that are wanted entire.
struct CsvFile {
    QString fileName;
    QStringList header;
    QList<QStringList> records; // without the header
    QList<int> lineNumbers;     // the line on which each record starts, 1-based

    // Reads the file and checks that the header has every one of requiredColumns.
    static CsvFile read(const QString& path, const QStringList& requiredColumns);
    // The value of a named column in a record, "" when the record is short.
    QString value(int record, const QString& column) const;
};

} // namespace quorvane
