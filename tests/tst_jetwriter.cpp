/*
 * Writes four tables into one Access file and reads it back through three readers: libmdb's
 * command line tools, the npm package mdb-reader run under node, and the program's own
 * AccessReader. initTestCase writes that file once, and the reading tests compare against the same
 * in-memory tables it was written from. For each reader, helpers turn the written value and the
 * cell read back into one text form, as exact as that reader's output allows. The node output is
 * kept per table, and the mdb-reader checks are skipped where node or npm is absent. The text
 * encoder and the refusals are tested apart from the shared file, by direct calls.
 */
#include "errormessage.h"
#include "data/access/accessreader.h"
#include "data/csv.h"
#include "data/jettext.h"
#include "data/jetwriter.h"
#include "data/numbertext.h"
#include "toolrun.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace quorvane;

namespace {

// Every value reaches each reader through its own text form; these helpers bring both sides
// to one comparable text per cell.
const QString nullCell = QStringLiteral("NULL");

// The quotes keep a text cell apart from nullCell: the text NULL becomes "NULL" with quotes and an
// empty text becomes a pair of quotes, while a null cell stays bare.
QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// "12.3456" -> "123456": currency compared exactly, in ten-thousandths, whatever the decimals.
QString currencyUnits(const QString& decimal)
{
    const qsizetype point = decimal.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? decimal : decimal.left(point);
    QString fraction = point < 0 ? QString() : decimal.mid(point + 1);
    // The text returned here can equal no unit count, so the comparison fails and shows the
    // printed value.
    if (fraction.size() > 4)
        return QStringLiteral("more than 4 decimals: ") + decimal;
    // Padding gives the digits their place value: the fraction of "0.5" becomes 5000 units, where
    // a bare 5 would count as 0.0005.
    fraction = fraction.leftJustified(4, QLatin1Char('0'));
    // The sign is taken from the text because the whole part of "-0.5" converts to 0 and would
    // lose it.
    const bool negative = whole.startsWith(QLatin1Char('-'));
    bool ok = false;
    // The fraction is added to the magnitude and the sign put back last: -1234.5678 gives 12340000
    // + 5678 = 12345678, then -12345678. Added to the negative whole part, it would give
    // -12334322.
    const qint64 units = qAbs(whole.toLongLong(&ok)) * 10000 + fraction.toLongLong();
    return ok ? QString::number(negative ? -units : units)
              : QStringLiteral("not a number: ") + decimal;
}

// The counterpart for a written value. Rounding to the nearest unit removes the binary error of
// the decimal: 92233720368.5477 gives 922337203685477, as the text form does. Cutting off the
// fraction could land one unit lower.
QString currencyUnits(double value)
{
    return QString::number(std::llround(value * 10000.0));
}

// printf's %g with the given significant digits. Qt's asprintf cannot be used: it drops the
// sign of -0 and has no long double.
QString withDigits(long double value, int digits)
{
    // Ample for the 8 and 16 digits asked for here: a sign, 16 digits, a point and an exponent of
    // up to four digits take well under 64 characters.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*Lg", digits, value);
    return QString::fromLatin1(buffer);
}

// A number printed with a given count of significant digits, compared at that precision.
// Read as long double: the largest Double printed with 16 digits lies beyond the Double range.
QString atPrecision(const QString& printed, int digits)
{
    const QByteArray text = printed.toLatin1();
    char* end = nullptr;
    const long double value = std::strtold(text.constData(), &end);
    // strtold stops at the first character it can't use, so a number counts only if it takes up
    // the whole text. An empty text needs its own test: there the end pointer equals the start,
    // which would look like a full match with the value 0.
    if (text.isEmpty() || end != text.constData() + text.size())
        return QStringLiteral("not a number: ") + printed;
    // Printing the parsed number again gives both sides the same spelling, whatever trailing zeros
    // or exponent style the tool chose.
    return withDigits(value, digits);
}

QString hexBits(double value)
{
    return QStringLiteral("0x%1").arg(std::bit_cast<quint64>(value), 16, 16, QLatin1Char('0'));
}

// The overload for a Single, with 8 digits. The caller has to narrow the value to float first, or
// the Double overload is chosen and the text has 16 digits.
QString hexBits(float value)
{
    return QStringLiteral("0x%1").arg(std::bit_cast<quint32>(value), 8, 16, QLatin1Char('0'));
}

// Has to give the same text as the strftime pattern that mdbExportReadsValues passes to mdb-export
// with -T. It carries whole seconds, no fractions.
const QString dateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

bool isTextType(ColumnType type)
{
    return type == ColumnType::Text || type == ColumnType::Memo;
}

// libmdb converts text as UCS-2: each half of a surrogate pair comes out as "?".
QString asUcs2(const QString& text)
{
    QString result = text;
    for (QChar& ch : result) {
        if (ch.isSurrogate())
            ch = QLatin1Char('?');
    }
    return result;
}

// mdb-export -0 NULL: numbers at libmdb's precision (%.16g Double, %.8g Single), Currency
// with 4 decimals, Boolean 1/0. It cannot tell an empty text from NULL.
QString mdbExportExpected(const Column& column, const QVariant& value)
{
    // Tested before the switch, because a null QVariant converts to false or 0 and would pass for
    // a real value. Row 2 of AllTypes has a null Name and row 3 an empty one; both are expected as
    // NULL.
    if (value.isNull() || (isTextType(column.type) && value.toString().isEmpty()))
        return nullCell;
    switch (column.type) {
    case ColumnType::Boolean:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case ColumnType::Double:
        return withDigits(value.toDouble(), 16);
    case ColumnType::Single:
        // Narrowed to float first, since that is what a Single holds. For 1.0 / 3 the float prints
        // as 0.33333334 with 8 digits, while the Double would give 0.33333333 and a false
        // mismatch.
        return withDigits(static_cast<float>(value.toDouble()), 8);
    case ColumnType::Currency:
        return currencyUnits(value.toDouble());
    case ColumnType::DateTime:
        return value.toDateTime().toString(dateFormat);
    case ColumnType::Text:
    case ColumnType::Memo:
        return asUcs2(value.toString());
    default:
        return value.toString();
    }
}

// The other side of mdbExportExpected: the precisions here, 16 and 8, have to stay the same as
// there.
QString mdbExportActual(const Column& column, const QString& printed)
{
    // Comes before the number parsing, which would turn the marker into "not a number: NULL".
    if (printed == nullCell)
        return nullCell;
    switch (column.type) {
    case ColumnType::Double:
        return atPrecision(printed, 16);
    case ColumnType::Single:
        return atPrecision(printed, 8);
    case ColumnType::Currency:
        return currencyUnits(printed);
    // Booleans, integers, dates and texts are compared exactly as mdb-export printed them.
    default:
        return printed;
    }
}

// mdb-reader decodes text with a UTF-16 decoder that drops a leading U+FEFF, which the file
// does hold (mdb-export shows it).
QString withoutLeadingByteOrderMark(const QString& text)
{
    // Removes one mark at most, and just at the start; U+FEFF further inside a text stays and is
    // compared.
    return text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text;
}

// mdb-reader through tests/js/dump-table.mjs: floating point values as bit patterns, so exact.
QString mdbReaderExpected(const Column& column, const QVariant& value)
{
    if (value.isNull())
        return nullCell;
    switch (column.type) {
    case ColumnType::Boolean:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case ColumnType::Double:
        return hexBits(value.toDouble());
    case ColumnType::Single:
        return hexBits(static_cast<float>(value.toDouble()));
    case ColumnType::Currency:
        return currencyUnits(value.toDouble());
    case ColumnType::DateTime:
        // JavaScript's ISO form. T and Z are copied as plain letters, and no time zone conversion
        // takes place: the written clock time is what is expected, which is why mdbReaderDump runs
        // node with TZ set to UTC.
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
    case ColumnType::Text:
    case ColumnType::Memo:
        return quoted(withoutLeadingByteOrderMark(value.toString()));
    default:
        return value.toString();
    }
}

// Goes by the JSON type of the cell first and by the column type after that. Floating point cells
// arrive as strings of hexadecimal bits and Currency as decimal text, so neither passes through a
// JSON number and loses digits.
QString mdbReaderActual(const Column& column, const QJsonValue& value)
{
    if (value.isNull())
        return nullCell;
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // What is left as a JSON number are the integer columns. toInteger prints 2147483647 in full,
    // matching the default branch of mdbReaderExpected.
    if (value.isDouble())
        return QString::number(value.toInteger());
    if (column.type == ColumnType::Currency)
        return currencyUnits(value.toString());
    if (isTextType(column.type))
        return quoted(value.toString());
    // Dates and the bit patterns of Double and Single are already in the form mdbReaderExpected
    // builds.
    return value.toString();
}

// A value of the own reader or of the written table, as comparable text: shortest round-trip
// numbers (so -0 stays "-0"), Boolean 1/0, NULL as empty.
QString ownReaderText(const Column& column, const QVariant& value)
{
    // Returned before the switch, so that a null number isn't shown as 0 and a null Boolean not as
    // false.
    if (value.isNull())
        return QString();
    switch (column.type) {
    case ColumnType::Boolean:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case ColumnType::Double:
        return shortestText(value.toDouble());
    case ColumnType::Single:
        // The written value is still a Double here, such as 1.0 / 3, while the file holds a float;
        // narrowing both sides lets them meet.
        return shortestText(static_cast<float>(value.toDouble()));
    case ColumnType::Currency:
        return currencyUnits(value.toDouble());
    case ColumnType::DateTime:
        return value.toDateTime().toString(dateFormat);
    // Hexadecimal makes raw bytes comparable as text.
    case ColumnType::Binary:
    case ColumnType::OLE:
        return QString::fromLatin1(value.toByteArray().toHex());
    default:
        return value.toString();
    }
}

// A local date and time, at midnight unless a time is given, and without milliseconds, in keeping
// with dateFormat.
QDateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// One column per type tested, with rows at the edges of their ranges. Other tests rely on its
// layout: countsRows_data expects 9 rows, and thirdsReadBackBitExact reads column 5 (Ratio) of the
// first two rows and needs 62/3 and 64/3 there.
Table allTypesTable()
{
    Table table;
    table.name = QStringLiteral("AllTypes");
    // Name holds 60 characters, which row 9 fills to the last one. Flag has no null in any row,
    // because the writer refuses a null Yes/No value.
    table.columns = {
        {QStringLiteral("Id"), ColumnType::Long},
        {QStringLiteral("Name"), ColumnType::Text, 60},
        {QStringLiteral("Flag"), ColumnType::Boolean},
        {QStringLiteral("Small"), ColumnType::Integer},
        {QStringLiteral("Tiny"), ColumnType::Byte},
        {QStringLiteral("Ratio"), ColumnType::Double},
        {QStringLiteral("Share"), ColumnType::Single},
        {QStringLiteral("Amount"), ColumnType::Currency},
        {QStringLiteral("Moment"), ColumnType::DateTime},
        {QStringLiteral("Notes"), ColumnType::Memo},
    };
    const QVariant null;
    // The smallest Long is written as -2147483647 - 1 because 2147483648, to which a minus sign
    // would apply, does not fit an int. 5e-324 is the smallest Double above zero, and 1e-45 rounds
    // to the smallest such Single. Row 2 has nulls where row 3 has empty texts, so the two can be
    // told apart.
    table.rows = {
        {1, QStringLiteral("plain ASCII"), true, 32767, 255, 62.0 / 3, 1.0 / 3, 12.3456,
         at(2024, 9, 8, 13, 5), QStringLiteral("memo")},
        {2, null, false, -32768, 0, 64.0 / 3, 1234.5678, -0.5, null, null},
        {3, QStringLiteral(""), false, null, null, null, null, null, null, QStringLiteral("")},
        {-2147483647 - 1, QStringLiteral("é"), true, 0, 1, -0.0, 3.4e38, 0.0, at(1899, 12, 30, 6),
         QStringLiteral("Ā at the start keeps this plain")},
        {2147483647, QStringLiteral("naïve – dash €uro"), false, -1, 128, 1e-300,
         static_cast<double>(-FLT_MAX), 92233720368.5477, at(2100, 12, 31, 23, 59, 59),
         QStringLiteral("line one\nline two, with \"quotes\"")},
        {6, QStringLiteral("😀 grin"), true, 1000, 42, 5e-324, static_cast<double>(FLT_MIN),
         -1234.5678, at(2000, 2, 29), QString(1000, QLatin1Char('x'))},
        {7, QStringLiteral("say \"hi\", ok"), false, 12345, 200, DBL_MAX, 0.1, 0.01, at(1970, 1, 1),
         QString(300, QChar(0x20AC))},
        {8, QStringLiteral("\uFEFF leading byte order mark"), true, 99, 99, 0.1 + 0.2, -0.0,
         -0.0001, at(2024, 1, 31, 0, 0, 1), QString(60, QLatin1Char('m'))},
        {9, QString(60, QLatin1Char('n')), false, 1, 2, -62.0 / 3, 1e-45, 100.0, at(2021, 7, 4),
         QStringLiteral("ǅ Ā Ȁ mixed")},
    };
    return table;
}

// 3000 rows: several data pages under a type 0 usage map.
Table longTable()
{
    Table table;
    table.name = QStringLiteral("Long");
    table.columns = {{QStringLiteral("N"), ColumnType::Long},
                     {QStringLiteral("Label"), ColumnType::Text, 20},
                     {QStringLiteral("Value"), ColumnType::Double},
                     {QStringLiteral("Even"), ColumnType::Boolean}};
    // Most of the quotients by 7 have no exact binary form, so the Double column exercises full
    // precision. The longest label, "row 2999", has 8 of the 20 characters allowed.
    for (int i = 0; i < 3000; ++i)
        table.rows.append({i, QStringLiteral("row %1").arg(i), i / 7.0, i % 2 == 0});
    return table;
}

// One row per page, 600 pages: more than a type 0 map covers, so a type 1 map.
Table hugeTable()
{
    Table table;
    table.name = QStringLiteral("Huge");
    table.columns = {{QStringLiteral("N"), ColumnType::Long},
                     {QStringLiteral("Body"), ColumnType::Memo}};
    // 1900 Greek letters at two bytes each take 3800 bytes. A page has room for 4080, so a second
    // row can't share it. A body below about half that size would let rows share pages and the
    // table might no longer need a type 1 map. The letter changes from row to row, so a page read
    // in place of its neighbour shows up.
    for (int i = 0; i < 600; ++i)
        table.rows.append({i, QString(1900, QChar(0x3B1 + i % 20))});
    return table;
}

// A table without rows: it has to be listed and counted as 0. The refusal tests also use it where
// the content doesn't matter, and twice over for the clash of names.
Table emptyTable()
{
    Table table;
    table.name = QStringLiteral("Empty");
    table.columns = {{QStringLiteral("Note"), ColumnType::Text, 10}};
    return table;
}

// The names T and V and the single row are part of the messages expected in refuses_data ("table
// "T", row 1, field "V""), so they have to change together.
Table oneColumnTable(ColumnType type, const QVariant& value, int textLength = 255)
{
    Table table;
    table.name = QStringLiteral("T");
    table.columns = {{QStringLiteral("V"), type, textLength}};
    table.rows = {{value}};
    return table;
}

} // namespace

// Qt Test runs the private slots as tests, in the order declared and with initTestCase first. Each
// _data slot supplies the rows for the test of the same name.
class TestJetWriter : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void encodesText_data();
    void encodesText();

    void listsTables();
    void countsRows_data();
    void countsRows();
    void mdbExportReadsValues_data();
    void mdbExportReadsValues();
    void mdbReaderReadsValues_data();
    void mdbReaderReadsValues();
    void ownReaderReadsValues_data();
    void ownReaderReadsValues();
    void thirdsReadBackBitExact();

    void refuses_data();
    void refuses();

private:
    // Kept out of the private slots, or Qt Test would run it as a test of its own. It is called by
    // the _data slots of the three value tests.
    void addColumnRows();
    // The reference points into m_tables and stays valid because that list isn't changed after
    // initTestCase.
    const Table& tableNamed(const QString& name) const;
    QList<QStringList> csvRecords(const QByteArray& csv, const QStringList& header) const;
    QJsonObject mdbReaderDump(const QString& table);

    // Holds the written file and the CSV text under test; the folder is deleted along with the
    // test object.
    QTemporaryDir m_folder;
    QString m_file;
    // The values every reader is held to. Their order is also the order in which listsTables
    // expects the names.
    QList<Table> m_tables;
    QString m_jsFolder;
    QString m_nodeProblem; // why mdb-reader cannot be run, if it cannot
    // The output of dump-table.mjs by table name, so node starts once per table and not again for
    // each of its columns.
    QHash<QString, QJsonObject> m_dumps;
};

void TestJetWriter::initTestCase()
{
    QVERIFY(m_folder.isValid());
    m_tables = {allTypesTable(), longTable(), hugeTable(), emptyTable()};
    m_file = m_folder.filePath(QStringLiteral("written.mdb"));
    writeJetFile(m_file, m_tables);
    QVERIFY(QFile::exists(m_file));
    // An Access file of this format is made up of whole pages of 4096 bytes; a remainder would
    // mean a page cut short.
    QCOMPARE(QFileInfo(m_file).size() % 4096, 0);

    // mdb-reader comes from npm into tests/js/node_modules, pinned by package-lock.json.
    m_jsFolder = QStringLiteral(QUORVANE_SOURCE_DIR "/tests/js");
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    const QString npm = QStandardPaths::findExecutable(QStringLiteral("npm"));
    if (node.isEmpty() || npm.isEmpty()) {
        m_nodeProblem = QStringLiteral("node and npm are needed to read the file through "
                                       "mdb-reader; scripts/setup installs them");
        // Not a failure: the libmdb and AccessReader checks still run, and the mdb-reader ones
        // skip with this text as the reason.
        return;
    }
    // The package's own package.json stands for a finished install, so npm runs just once for a
    // source folder.
    if (!QFile::exists(m_jsFolder + QStringLiteral("/node_modules/mdb-reader/package.json"))) {
        const ToolRun install =
            runProgram(npm,
                       {QStringLiteral("ci"), QStringLiteral("--prefix"), m_jsFolder,
                        QStringLiteral("--no-audit"), QStringLiteral("--no-fund")},
                       {.timeLimit = std::chrono::minutes(2)});
        // A failure here ends initTestCase, and Qt Test then runs none of the tests. A failed
        // install is thus an error, unlike a missing node.
        QVERIFY2(install.exitCode == 0,
                 qPrintable(QStringLiteral("npm ci failed: ") + QString::fromUtf8(install.errors)));
    }
}

// In the expected bytes, fffe opens compressed text, where a character takes one byte, and 00
// switches between one and two bytes per character. Plain text has two bytes per character, low
// byte first.
void TestJetWriter::encodesText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("allowCompression");
    QTest::addColumn<bool>("encodable");
    // Empty for the rows that have no encoding. The empty text also has empty bytes, which is why
    // encodable is a column of its own.
    QTest::addColumn<QByteArray>("hex");

    QTest::newRow("empty") << QString() << true << true << QByteArray();
    QTest::newRow("one accented letter stays plain")
        << QStringLiteral("é") << true << true << QByteArray("e900");
    // Compressed, the two letters would take 2 + 2 = 4 bytes, no fewer than the 4 plain ones. With
    // "abc" it is 5 against 6, so compression starts to pay there.
    QTest::newRow("two letters: no shorter compressed")
        << QStringLiteral("ab") << true << true << QByteArray("61006200");
    QTest::newRow("ASCII compresses")
        << QStringLiteral("abc") << true << true << QByteArray("fffe616263");
    QTest::newRow("plain when compression is off")
        << QStringLiteral("abc") << false << true << QByteArray("610062006300");
    // The mark, 616263, 00 to go wide, ac20 for the euro sign, 00 to go back, then 64656667: 13
    // bytes against 16 plain.
    QTest::newRow("switches for a run at the end")
        << QStringLiteral("abc€defg") << true << true << QByteArray("fffe61626300ac200064656667");
    // Between the two euro signs, "de" takes 4 bytes wide. Going narrow and back would take 00,
    // 6465 and 00, also 4, so nothing is gained by switching.
    QTest::newRow("a run of two inside stays wide")
        << QStringLiteral("abc€de€fg") << true << true
        << QByteArray("fffe61626300ac2064006500ac20006667");
    // U+0100 is stored as 00 01. Inside compressed text its first byte would be read as a switch,
    // so the whole text stays plain.
    QTest::newRow("a zero low byte rules compression out")
        << QStringLiteral("abcĀ") << true << true << QByteArray("6100620063000001");
    QTest::newRow("outside the BMP stays plain")
        << QStringLiteral("😀") << true << true << QByteArray("3dd800de");
    // Stored plain, U+FEFF gives the bytes fffe, the same as the compression mark, and a reader
    // would take the rest for compressed text. Behind a real mark it is written wide: 00 fffe 00.
    QTest::newRow("leading U+FEFF must be compressed")
        << QStringLiteral("\uFEFFabc") << true << true << QByteArray("fffe00fffe00616263");
    // The two rules collide: U+FEFF in front demands compression and the zero low byte of U+0100
    // forbids it.
    QTest::newRow("leading U+FEFF with U+0100 has no encoding")
        << QStringLiteral("\uFEFFĀ") << true << false << QByteArray();
    QTest::newRow("leading U+FEFF uncompressed has no encoding")
        << QStringLiteral("\uFEFFabc") << false << false << QByteArray();
}

void TestJetWriter::encodesText()
{
    QFETCH(QString, text);
    QFETCH(bool, allowCompression);
    QFETCH(bool, encodable);
    QFETCH(QByteArray, hex);

    const auto bytes = jetTextBytes(text, allowCompression);
    // Whether there is an encoding is settled before the bytes are looked at, so a refusal can't
    // pass for an empty result.
    QCOMPARE(bytes.has_value(), encodable);
    if (bytes)
        QCOMPARE(bytes->toHex(), hex);
}

void TestJetWriter::listsTables()
{
    const ToolRun tables = runProgram(QStringLiteral("mdb-tables"), {QStringLiteral("-1"), m_file});
    QCOMPARE(tables.exitCode, 0);
    QCOMPARE(QString::fromUtf8(tables.output), QStringLiteral("AllTypes\nLong\nHuge\nEmpty\n"));

    // With -S the system tables are listed too, ahead of the four written ones.
    const ToolRun withSystem = runProgram(QStringLiteral("mdb-tables"),
                                          {QStringLiteral("-1"), QStringLiteral("-S"), m_file});
    QCOMPARE(QString::fromUtf8(withSystem.output),
             QStringLiteral("MSysObjects\nMSysACEs\nMSysQueries\nMSysRelationships\nAllTypes\n"
                            "Long\nHuge\nEmpty\n"));

    // Placed after the mdb-tables checks, so those have run even where mdb-reader is missing.
    if (!m_nodeProblem.isEmpty())
        QSKIP(qPrintable(m_nodeProblem));
    // A dump names all the tables of the file, whichever one is asked for; the one without rows is
    // the least to read.
    const QJsonObject dump = mdbReaderDump(QStringLiteral("Empty"));
    QCOMPARE(dump.value(QStringLiteral("tables")).toVariant().toStringList(),
             QStringList({QStringLiteral("AllTypes"), QStringLiteral("Long"),
                          QStringLiteral("Huge"), QStringLiteral("Empty")}));
}

void TestJetWriter::countsRows_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("rows");
    // These numbers are written out by hand and have to follow the table builders when those
    // change.
    QTest::newRow("AllTypes") << QStringLiteral("AllTypes") << 9;
    QTest::newRow("Long, several pages") << QStringLiteral("Long") << 3000;
    QTest::newRow("Huge, past 512 pages") << QStringLiteral("Huge") << 600;
    QTest::newRow("Empty") << QStringLiteral("Empty") << 0;
}

void TestJetWriter::countsRows()
{
    QFETCH(QString, table);
    QFETCH(int, rows);
    // Holds the expected number against the test table first, so a mistake in the test data isn't
    // taken for one in the file.
    QCOMPARE(tableNamed(table).rows.size(), rows);

    const ToolRun count = runProgram(QStringLiteral("mdb-count"), {m_file, table});
    QCOMPARE(count.exitCode, 0);
    QCOMPARE(QString::fromUtf8(count.output).trimmed(), QString::number(rows));

    if (!m_nodeProblem.isEmpty())
        QSKIP(qPrintable(m_nodeProblem));
    const QJsonObject dump = mdbReaderDump(table);
    // The count reported and the rows actually delivered are compared separately, since one can be
    // right without the other.
    QCOMPARE(dump.value(QStringLiteral("rowCount")).toInt(), rows);
    QCOMPARE(dump.value(QStringLiteral("rows")).toArray().size(), rows);
}

// One row of test data per table and column: a failure names the column that differs.
void TestJetWriter::addColumnRows()
{
    // The column goes by its index, which the tests use both in the expected row and in the record
    // read. The four tables give 10 + 4 + 2 + 1 = 17 rows of test data.
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("column");
    for (const Table& table : std::as_const(m_tables)) {
        for (int column = 0; column < table.columns.size(); ++column) {
            const QString name = table.name + QLatin1Char('.') + table.columns[column].name;
            QTest::newRow(qPrintable(name)) << table.name << column;
        }
    }
}

const Table& TestJetWriter::tableNamed(const QString& name) const
{
    for (const Table& table : m_tables) {
        if (table.name == name)
            return table;
    }
    // qFatal ends the program, so no return value is needed for a name that isn't there.
    qFatal("no test table %s", qPrintable(name));
}

// Parses with the program's own CSV reader, which takes quoted line breaks and commas in stride.
// As that reads from a path, the bytes go through a file in m_folder.
QList<QStringList> TestJetWriter::csvRecords(const QByteArray& csv, const QStringList& header) const
{
    const QString path = m_folder.filePath(QStringLiteral("export.csv"));
    QFile file(path);
    // The same path is used for every export, so what an earlier, longer one left has to be cut
    // off.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(csv) != csv.size())
        qFatal("cannot write %s", qPrintable(path));
    // Closing flushes the bytes to disk before CsvFile opens the path.
    file.close();
    const CsvFile read = CsvFile::read(path, header);
    // A wrong header comes back as a single record showing it. No test table has exactly one row,
    // so the caller's comparison of sizes fails.
    if (read.header != header)
        return {{QStringLiteral("header: ") + read.header.join(QLatin1Char(','))}};
    return read.records;
}

void TestJetWriter::mdbExportReadsValues_data()
{
    addColumnRows();
}

void TestJetWriter::mdbExportReadsValues()
{
    QFETCH(QString, table);
    QFETCH(int, column);
    const Table& expected = tableNamed(table);
    QStringList header;
    for (const Column& c : expected.columns)
        header.append(c.name);

    // -0 sets the text for a null cell and -T the form of dates; they have to match nullCell and
    // dateFormat.
    const ToolRun exported = runProgram(QStringLiteral("mdb-export"),
                                        {QStringLiteral("-0"), nullCell, QStringLiteral("-T"),
                                         QStringLiteral("%Y-%m-%d %H:%M:%S"), m_file, table});
    QCOMPARE(exported.exitCode, 0);
    const QList<QStringList> records = csvRecords(exported.output, header);
    // Equal sizes are a precondition of the loop below, which indexes the expected rows by the
    // record's number.
    QCOMPARE(records.size(), expected.rows.size());
    QStringList actualCells, expectedCells;
    for (int row = 0; row < records.size(); ++row) {
        const Column& c = expected.columns[column];
        actualCells.append(mdbExportActual(c, records[row].value(column)));
        expectedCells.append(mdbExportExpected(c, expected.rows[row][column]));
    }
    // Comparing whole lists tests the column over all rows, and a failure reports the index of the
    // first row that differs.
    QCOMPARE(actualCells, expectedCells);
}

QJsonObject TestJetWriter::mdbReaderDump(const QString& table)
{
    if (m_dumps.contains(table))
        return m_dumps.value(table);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Makes node's local time UTC, so that dates come out the same on a machine in another time
    // zone.
    environment.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    const ToolRun dump = runProgram(QStringLiteral("node"),
                                    {m_jsFolder + QStringLiteral("/dump-table.mjs"), m_file, table},
                                    {.environment = environment});
    // Just a warning: the empty object that results is kept like a good dump, and the callers'
    // comparisons of names and counts fail on it.
    if (dump.exitCode != 0)
        qWarning("dump-table.mjs failed: %s", dump.errors.constData());
    QJsonObject object = QJsonDocument::fromJson(dump.output).object();
    m_dumps.insert(table, object);
    return object;
}

void TestJetWriter::mdbReaderReadsValues_data()
{
    addColumnRows();
}

void TestJetWriter::mdbReaderReadsValues()
{
    if (!m_nodeProblem.isEmpty())
        QSKIP(qPrintable(m_nodeProblem));
    QFETCH(QString, table);
    QFETCH(int, column);
    const Table& expected = tableNamed(table);
    const Column& c = expected.columns[column];
    const QJsonObject dump = mdbReaderDump(table);
    const QJsonObject described =
        dump.value(QStringLiteral("columns")).toArray().at(column).toObject();
    QCOMPARE(described.value(QStringLiteral("name")).toString(), c.name);
    // mdb-reader gives the size in bytes and the table holds characters of two bytes: Name, with
    // 60 characters, is described as 120.
    if (c.type == ColumnType::Text)
        QCOMPARE(described.value(QStringLiteral("size")).toInt(), 2 * c.textLength);

    const QJsonArray rows = dump.value(QStringLiteral("rows")).toArray();
    QCOMPARE(rows.size(), expected.rows.size());
    QStringList actualCells, expectedCells;
    for (int row = 0; row < rows.size(); ++row) {
        actualCells.append(mdbReaderActual(c, rows.at(row).toArray().at(column)));
        expectedCells.append(mdbReaderExpected(c, expected.rows[row][column]));
    }
    QCOMPARE(actualCells, expectedCells);
}

void TestJetWriter::ownReaderReadsValues_data()
{
    addColumnRows();
}

// The program's own Access reader, in this process: nothing stands between it and the file, so
// every value must come back as it was written, the sign of -0 included.
void TestJetWriter::ownReaderReadsValues()
{
    QFETCH(QString, table);
    QFETCH(int, column);
    const Table& expected = tableNamed(table);
    const Table read = AccessReader(m_file).readTable(table);
    // Checked before the loop, which runs over the rows read and indexes the expected ones with
    // the same number.
    QCOMPARE(read.rows.size(), expected.rows.size());
    const Column& c = expected.columns[column];
    QCOMPARE(read.columns.value(column).name, c.name);
    QStringList actualCells, expectedCells;
    for (int row = 0; row < read.rows.size(); ++row) {
        actualCells.append(ownReaderText(c, read.rows[row].value(column)));
        expectedCells.append(ownReaderText(c, expected.rows[row][column]));
    }
    QCOMPARE(actualCells, expectedCells);
}

// 62/3 is where libmdb's 16-digit text is one unit in the last place off; the stored value
// itself must be exact.
void TestJetWriter::thirdsReadBackBitExact()
{
    const ToolRun exported =
        runQuorvaneData({QStringLiteral("export"), m_file, QStringLiteral("AllTypes")});
    QVERIFY2(exported.exitCode == 0, exported.errors.constData());
    const QStringList lines = QString::fromUtf8(exported.output).split(QStringLiteral("\n"));
    QVERIFY(lines.size() > 2);
    QCOMPARE(lines[1].split(QLatin1Char(',')).value(5), QStringLiteral("20.666666666666668"));
    QCOMPARE(lines[2].split(QLatin1Char(',')).value(5), QStringLiteral("21.333333333333332"));

    if (!m_nodeProblem.isEmpty())
        QSKIP(qPrintable(m_nodeProblem));
    const QJsonArray rows = mdbReaderDump(QStringLiteral("AllTypes")).value("rows").toArray();
    // The same two values as bits, so no decimal printing is involved.
    QCOMPARE(rows.at(0).toArray().at(5).toString(), QStringLiteral("0x4034aaaaaaaaaaab"));
    QCOMPARE(rows.at(1).toArray().at(5).toString(), QStringLiteral("0x4035555555555555"));
}

void TestJetWriter::refuses_data()
{
    QTest::addColumn<QList<Table>>("tables");
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QString>("message");

    const QString prefix = QStringLiteral("Cannot write refused.mdb: ");
    // The start of the messages about a value, made for the tables of oneColumnTable.
    const QString atValue = prefix + QStringLiteral("table \"T\", row 1, field \"V\": ");
    QTest::newRow("file exists") << QList<Table>{emptyTable()} << true
                                 << prefix + QStringLiteral("the file exists already.");

    Table wide;
    wide.name = QStringLiteral("Wide");
    // Nine texts of 255 euro signs at two bytes each come to 4590 bytes, already beyond the 4080
    // of a page. The characters are ones that compression can't shorten.
    for (int i = 0; i < 9; ++i)
        wide.columns.append({QStringLiteral("C%1").arg(i), ColumnType::Text, 255});
    wide.rows = {QVariantList(9, QString(255, QChar(0x20AC)))};
    QTest::newRow("row too big for a page")
        << QList<Table>{wide} << false
        << prefix + QStringLiteral("table \"Wide\", row 1 takes 4616 bytes, more than the 4080 "
                                   "that fit in a page.");
    // Just above the largest float, about 3.4028e38, though well inside the range of a Double.
    QTest::newRow("Single out of range")
        << QList<Table>{oneColumnTable(ColumnType::Single, 3.5e38)} << false
        << atValue + QStringLiteral("3.5e+38 is beyond the range of a Single field.");
    // One more than the largest Long, 2147483647; it is held as a qint64 so that the value itself
    // doesn't overflow.
    QTest::newRow("Long too big")
        << QList<Table>{oneColumnTable(ColumnType::Long, qint64(2147483648LL))} << false
        << atValue + QStringLiteral("\"2147483648\" does not fit a field of type Long.");
    QTest::newRow("Integer too big")
        << QList<Table>{oneColumnTable(ColumnType::Integer, 32768)} << false
        << atValue + QStringLiteral("\"32768\" does not fit a field of type Integer.");
    QTest::newRow("Byte negative")
        << QList<Table>{oneColumnTable(ColumnType::Byte, -1)} << false
        << atValue + QStringLiteral("\"-1\" does not fit a field of type Byte.");
    // A fraction is refused and not rounded.
    QTest::newRow("fraction in a Long")
        << QList<Table>{oneColumnTable(ColumnType::Long, 1.5)} << false
        << atValue + QStringLiteral("\"1.5\" does not fit a field of type Long.");
    // The type of the value counts, not whether it could be converted; the number in a Text field
    // below is the reverse case.
    QTest::newRow("text in a Double")
        << QList<Table>{oneColumnTable(ColumnType::Double, QStringLiteral("7"))} << false
        << atValue + QStringLiteral("\"7\" does not fit a field of type Double.");
    // Currency counts ten-thousandths, so 1e15 would need 1e19 units, more than the 9.2e18 or so
    // that a signed 64-bit number reaches.
    QTest::newRow("Currency beyond 64 bits")
        << QList<Table>{oneColumnTable(ColumnType::Currency, 1e15)} << false
        << atValue + QStringLiteral("\"1e+15\" does not fit a field of type Currency.");
    QTest::newRow("number in a Text") << QList<Table>{oneColumnTable(ColumnType::Text, 7)} << false
                                      << atValue + QStringLiteral("\"7\" is not a text.");
    QTest::newRow("text longer than its field")
        << QList<Table>{oneColumnTable(ColumnType::Text, QString(11, QLatin1Char('a')), 10)}
        << false
        << atValue + QStringLiteral("the text has 11 characters, more than the field's 10.");
    QTest::newRow("NULL Yes/No") << QList<Table>{oneColumnTable(ColumnType::Boolean, QVariant())}
                                 << false
                                 << atValue + QStringLiteral("a Yes/No field cannot be NULL.");
    QTest::newRow("two tables of one name")
        << QList<Table>{emptyTable(), emptyTable()} << false
        << prefix + QStringLiteral("there are two tables named \"Empty\".");
}

void TestJetWriter::refuses()
{
    QFETCH(QList<Table>, tables);
    QFETCH(bool, fileExists);
    QFETCH(QString, message);

    // A folder of its own for each row, because the check below lists everything found in it.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("refused.mdb"));
    const QByteArray earlier("not to be replaced");
    // The block closes the file before writeJetFile meets it, so its content is on disk by then.
    if (fileExists) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(earlier);
    }
    QCOMPARE(errorMessageOf([&] { writeJetFile(path, tables); }), message);
    // Nothing left behind: no file under the name, no temporary file beside it.
    const QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    // Hidden files are listed too, so a temporary file with a leading dot would also be noticed.
    QCOMPARE(left, fileExists ? QStringList{QStringLiteral("refused.mdb")} : QStringList());
    if (fileExists) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file that was there first must keep its content byte for byte; the message alone
        // wouldn't show that.
        QCOMPARE(file.readAll(), earlier);
    }
}

QTEST_GUILESS_MAIN(TestJetWriter)
#include "tst_jetwriter.moc"
