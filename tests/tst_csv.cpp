/*
 * Feeds small CSV files to CsvReader and checks the records, their starting lines and the messages
 * of the DataErrors it throws; writeCsvRecord is checked by its bytes and by reading them back.
 * Most tests write their content to a file in a fresh temporary folder, then either collect
 * everything with readAll or step through the reader themselves. Calls that should fail go through
 * dataError, which turns the exception into a text to compare.
 */
#include "data/csv.h"
#include "data/dataerror.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTest>

using namespace quorvane;

namespace {
using Records = QList<QStringList>;

// Every record after the header, with the line on which each starts.
struct ReadBack {
    QStringList header;
    Records records;
    // Runs parallel to records: lines[i] belongs to records[i].
    QList<int> lines;
};

// A DataError is not caught here, so content with a fault must be read through dataError instead.
ReadBack readAll(const QString& path)
{
    CsvReader reader(path);
    // The header is there as soon as the reader is constructed, before the first next().
    ReadBack read{reader.header(), {}, {}};
    while (reader.next()) {
        read.records << reader.record();
        read.lines << reader.line();
    }
    return read;
}

// Gives the message of the DataError that action throws, or an empty string when it throws none,
// so a fault that fails to appear shows up as a differing text. Other exceptions pass through.
QString dataError(const std::function<void()>& action)
{
    try {
        action();
    } catch (const DataError& error) {
        return error.message();
    }
    return QString();
}
} // namespace

class CsvTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test method and again before each data row, so no row sees a
    // file left by another.
    void init();
    void records_data();
    void records();
    void recordsAcrossReadPieces();
    void aBrokenCharacterAcrossReadPieces();
    void nextWherePassesOverRecordsNotWanted();
    void aShortRecordHasEmptyFields();
    void faults_data();
    void faults();
    void readingGoesOnAfterTextAfterAQuote();
    void aMissingFileIsNamed();
    void writtenRecordsEndWithLineFeeds();

private:
    QString write(const QByteArray& content);

    // Assigning a new folder in init() destroys the one before it, which removes its files.
    std::unique_ptr<QTemporaryDir> m_folder;
};

void CsvTest::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

// The name is fixed because the expected messages begin with "f.csv"; a second call in one test
// overwrites the first file. The file is closed when it goes out of scope, so the content is on
// disk before a reader opens the returned path. A failure ends the program, since QVERIFY cannot
// be used in a method that returns a value.
QString CsvTest::write(const QByteArray& content)
{
    QString path = m_folder->filePath("f.csv");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void CsvTest::records_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<Records>("records");
    QTest::addColumn<QList<int>>("lines");

    const QStringList ab{"a", "b"};
    QTest::newRow("lines ended by LF") << QByteArray("a,b\n1,2\n3,4\n") << ab
                                       << Records{{"1", "2"}, {"3", "4"}} << QList<int>{2, 3};
    QTest::newRow("lines ended by CRLF") << QByteArray("a,b\r\n1,2\r\n3,4\r\n") << ab
                                         << Records{{"1", "2"}, {"3", "4"}} << QList<int>{2, 3};
    QTest::newRow("lines ended by CR") << QByteArray("a,b\r1,2\r3,4\r") << ab
                                       << Records{{"1", "2"}, {"3", "4"}} << QList<int>{2, 3};
    QTest::newRow("the last line without an end")
        << QByteArray("a,b\n1,2") << ab << Records{{"1", "2"}} << QList<int>{2};
    QTest::newRow("quoted commas and quotes")
        << QByteArray("a,b\n\"x, y\",\"say \"\"hi\"\"\"\n") << ab << Records{{"x, y", "say \"hi\""}}
        << QList<int>{2};
    QTest::newRow("line breaks inside quotes count as lines")
        << QByteArray("a,b\n\"one\ntwo\nthree\",2\n3,4\n") << ab
        << Records{{"one\ntwo\nthree", "2"}, {"3", "4"}} << QList<int>{2, 5};
    QTest::newRow("empty lines are skipped but counted")
        << QByteArray("a,b\n\n1,2\r\n\r\n\n3,4\n\n") << ab << Records{{"1", "2"}, {"3", "4"}}
        << QList<int>{3, 6};
    // The quotes make the difference: a line with nothing on it would be skipped, not read as one
    // empty field.
    QTest::newRow("an empty quoted field is a record")
        << QByteArray("a\n\"\"\n") << QStringList{"a"} << Records{{""}} << QList<int>{2};
    // Only the header is trimmed; the field " 2 " keeps its spaces. The literal is split after the
    // mark because the "a" that follows would otherwise be read as another digit of the
    // hexadecimal escape.
    QTest::newRow("header names trimmed, byte-order mark dropped")
        << QByteArray("\xEF\xBB\xBF"
                      "a , b\n1, 2 \n")
        << ab << Records{{"1", " 2 "}} << QList<int>{2};
    QTest::newRow("UTF-8") << QByteArray("a\nZo\xC3\xAB \xE2\x82\xAC\n") << QStringList{"a"}
                           << Records{{QString::fromUtf8("Zo\xC3\xAB \xE2\x82\xAC")}}
                           << QList<int>{2};
    QTest::newRow("header only") << QByteArray("a,b\n") << ab << Records{} << QList<int>{};
    QTest::newRow("a byte-order mark in a field is kept")
        << QByteArray("a\n\xEF\xBB\xBFx\n") << QStringList{"a"} << Records{{u"\uFEFFx"_qs}}
        << QList<int>{2};
    // The two bytes begin a three-byte character whose last byte never comes; each gives one
    // replacement character, and the record still counts without a line end.
    QTest::newRow("a character cut off at the end of the file")
        << QByteArray("a\nx\xE2\x82") << QStringList{"a"} << Records{{u"x\uFFFD\uFFFD"_qs}}
        << QList<int>{2};
}

void CsvTest::records()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, header);
    QFETCH(Records, records);
    QFETCH(QList<int>, lines);
    const ReadBack read = readAll(write(content));
    QCOMPARE(read.header, header);
    QCOMPARE(read.records, records);
    QCOMPARE(read.lines, lines);
}

void CsvTest::recordsAcrossReadPieces()
{
    // The file is read a piece at a time: several hundred kilobytes of records, with
    // characters of two and three bytes and quoted line breaks, fall across the pieces' ends
    // at every place.
    QByteArray content = "id,name,note\n";
    Records expected;
    QList<int> lines;
    int line = 2;
    for (int i = 0; i < 20000; ++i) {
        const QString name = QStringLiteral("Zo\u00EB \u20AC%1").arg(i);
        const QString note = i % 3 == 0 ? QStringLiteral("one\ntwo, \"three\"") : QString();
        // The note is always quoted, with its own quotes doubled, so an empty note is written as
        // two quotes.
        content += QString::number(i).toUtf8() + ',' + name.toUtf8() + ",\"" +
                   note.toUtf8().replace("\"", "\"\"") + "\"\r\n";
        expected << QStringList{QString::number(i), name, note};
        lines << line;
        line += 1 + int(note.count('\n'));
    }
    // Keeps the test meaningful if the records are changed: the content must span more than four
    // pieces of 64 KiB.
    QVERIFY(content.size() > qsizetype{4} * 64 * 1024);
    const ReadBack read = readAll(write(content));
    QCOMPARE(read.records.size(), expected.size());
    QCOMPARE(read.records, expected);
    QCOMPARE(read.lines, lines);
}

void CsvTest::aBrokenCharacterAcrossReadPieces()
{
    // A broken character cut by the end of the first piece read is shown as the same
    // replacement characters as anywhere else, and the quote after it still closes the field.
    constexpr qsizetype pieceSize = qsizetype{64} * 1024;
    QByteArray content = "a,b\n\"";
    // Fills up to one byte short of the piece, so that of the next two bytes \xE2 ends the first
    // piece and \x82 begins the second.
    content += QByteArray(pieceSize - content.size() - 1, 'x');
    content += "\xE2\x82\",2\n3,4\n";
    const ReadBack read = readAll(write(content));
    // Six bytes of the first piece are not an x: four of the header line, the opening quote and
    // \xE2.
    const QString field = QString(pieceSize - 6, u'x') + u"\uFFFD\uFFFD"_qs;
    QCOMPARE(read.records, (Records{{field, "2"}, {"3", "4"}}));
    QCOMPARE(read.lines, (QList<int>{2, 3}));
}

void CsvTest::nextWherePassesOverRecordsNotWanted()
{
    CsvReader reader(write("season,note\n2014,\"a\nb\"\n2015,x\n2014,y\n\n"
                           "2015,\"say \"\"hi\"\"\"\n2014,\"open\n"));
    QStringList seen;
    // Notes each season it is asked about, so that the end of the test can tell which records
    // reached it.
    const auto season2015 = [&](QStringView season) {
        seen << season.toString();
        return season == u"2015";
    };
    QVERIFY(reader.nextWhere(0, season2015));
    QCOMPARE(reader.record(), (QStringList{"2015", "x"}));
    QCOMPARE(reader.line(), 4);
    QVERIFY(reader.nextWhere(0, season2015));
    QCOMPARE(reader.record(), (QStringList{"2015", "say \"hi\""}));
    QCOMPARE(reader.line(), 7);
    // A record passed over is checked all the same, before its field is looked at.
    QCOMPARE(dataError([&] { reader.nextWhere(0, season2015); }),
             QStringLiteral("f.csv, line 8: a quote is not closed."));
    // The unclosed quote ran to the end of the file, so nothing is left to read after the error.
    QVERIFY(!reader.nextWhere(0, season2015));
    QCOMPARE(seen, (QStringList{"2014", "2015", "2014", "2015"}));
}

void CsvTest::aShortRecordHasEmptyFields()
{
    CsvReader reader(write("a,b,c\n1\n"));
    QCOMPARE(reader.columnIndex("c"), 2);
    QCOMPARE(reader.columnIndex("d"), -1);
    QVERIFY(reader.next());
    QCOMPARE(reader.field(0), QStringLiteral("1"));
    QCOMPARE(reader.field(2), QString());
    // An index of -1, as columnIndex gives for an unknown column, reads as an empty field, so
    // callers can pass it on unchecked.
    QCOMPARE(reader.field(-1), QString());
    QVERIFY(!reader.next());
}

void CsvTest::faults_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("required");
    QTest::addColumn<QString>("message");
    QTest::newRow("a quote not closed") << QByteArray("a,b\n1,2\n3,\"4\n5,6\n") << QStringList{}
                                        << "f.csv, line 3: a quote is not closed.";
    QTest::newRow("text after a closing quote") << QByteArray("a,b\n\"1\"x,2\n") << QStringList{}
                                                << "f.csv, line 2: text after a closing quote.";
    // Empty lines are skipped in the search for a header too, so the file counts as having none.
    QTest::newRow("no header") << QByteArray("\n\n") << QStringList{}
                               << "f.csv, line 1: the header row is missing.";
    QTest::newRow("a column missing") << QByteArray("a,b\n1,2\n") << QStringList{"a", "c"}
                                      << "f.csv, line 1: the column \"c\" is missing.";
}

void CsvTest::faults()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, required);
    QFETCH(QString, message);
    const QString path = write(content);
    // Construction, the column check and reading all happen inside the action, because the rows
    // fail at different stages. The empty loop reads to the end so that a fault behind good
    // records is reached.
    QCOMPARE(dataError([&] {
                 CsvReader reader(path);
                 reader.requireColumns(required);
                 while (reader.next()) {
                 }
             }),
             message);
}

void CsvTest::readingGoesOnAfterTextAfterAQuote()
{
    CsvReader reader(write("a,b\n1,2\n\"3\"x,4\n5,6\n"));
    QVERIFY(reader.next());
    QCOMPARE(dataError([&] { reader.next(); }),
             QStringLiteral("f.csv, line 3: text after a closing quote."));
    QVERIFY(reader.next());
    QCOMPARE(reader.record(), (QStringList{"5", "6"}));
    QCOMPARE(reader.line(), 4);
    QVERIFY(!reader.next());
}

void CsvTest::aMissingFileIsNamed()
{
    const QString missing = m_folder->filePath("none.csv");
    // The braces matter: with round brackets the statement would declare a new variable called
    // missing instead of opening the file. Here the message gives the whole path, while faults in
    // the content give the file name alone.
    QCOMPARE(dataError([&] { CsvReader{missing}; }),
             missing + " could not be opened: No such file or directory");
}

// Lines end with LF alone, as a command's other output does, so that "grep ',Chiefs$'" finds
// them; a line break inside a field is quoted as it is, and the records read back.
void CsvTest::writtenRecordsEndWithLineFeeds()
{
    QByteArray written;
    {
        // The stream buffers what it is given; leaving this block destroys it and flushes the text
        // into written before the comparison.
        QTextStream stream(&written);
        writeCsvRecord(stream, {"team", "note"});
        writeCsvRecord(stream, {"Kansas City Chiefs", "one\r\ntwo"});
        writeCsvRecord(stream, {"Buffalo Bills", " spaced, \"quoted\" "});
    }
    // Spaces inside a name need no quotes; a line break, a comma or a quote in the field brings
    // them.
    QCOMPARE(written, QByteArray("team,note\n"
                                 "Kansas City Chiefs,\"one\r\ntwo\"\n"
                                 "Buffalo Bills,\" spaced, \"\"quoted\"\" \"\n"));
    const ReadBack read = readAll(write(written));
    QCOMPARE(read.records, (Records{{"Kansas City Chiefs", "one\r\ntwo"},
                                    {"Buffalo Bills", " spaced, \"quoted\" "}}));
}

QTEST_GUILESS_MAIN(CsvTest)
#include "tst_csv.moc"
