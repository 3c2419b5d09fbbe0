#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QIODevice;
class QTextStream;

namespace quorvane {

// Comma-separated values as RFC 4180 has them: fields quoted where they hold a comma, a quote,
// a line break or leading or trailing spaces; quotes doubled; lines ended by CRLF.
QString csvField(const QString& value);
void writeCsvRecord(QTextStream& stream, const QStringList& fields);

// A CSV file read whole. A DataError names the file and the line of a malformed record.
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
