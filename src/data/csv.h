#pragma once

#include <QFile>
#include <QList>
#include <QString>
#include <QStringConverter>
#include <QStringList>

class QTextStream;

namespace quorvane {

// Comma-separated values as RFC 4180 has them: fields quoted where they hold a comma, a quote,
// a line break or leading or trailing spaces; quotes doubled; lines ended by CRLF.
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
    const QStringList& record() const { return m_record; }
    // The field at a header index, "" when the record is short or the index -1.
    QString field(qsizetype index) const { return index < 0 ? QString() : m_record.value(index); }
    int line() const { return m_recordLine; } // the line on which the record starts, 1-based
    // After the last record: whether the file ends with a line break, as a whole one does (a
    // file cut short almost always ends inside its last record).
    bool endsWithLineBreak() const { return m_lastByte == '\n' || m_lastByte == '\r'; }

private:
    bool readRecord();
    bool atEnd();
    void append(QString& field, QChar c);
    [[noreturn]] void fail(int line, const QString& problem) const;
    QChar take();
    bool nextIs(QChar c);

    QString m_fileName;
    QFile m_file;
    QStringDecoder m_decoder{QStringConverter::Utf8};
    QString m_buffer;
    qsizetype m_position = 0;
    int m_line = 1;
    int m_recordLine = 1;
    qsizetype m_recordLength = 0;
    bool m_ended = false;
    qint64 m_bytesRead = 0;
    char m_lastByte = 0;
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
