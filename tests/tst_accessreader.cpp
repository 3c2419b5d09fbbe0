/*
 * Checks the reading of Access files at two levels: AccessReader called directly, and the
 * quorvane-data tool run with convert, export and tables. The test files are made with
 * writeJetFile, so a value counts as read correctly when it survives the trip from that writer
 * back through the reader. initTestCase writes one shared alltypes.mdb before the tests run, and
 * tests reach it through m_allTypes; those that need other content write files of their own. The
 * expected rows, column names and exported text repeat the contents of allTypesTable, so a change
 * there has to be carried into them.
 */
#include "errormessage.h"
#include "data/access/accessreader.h"
#include "data/jetwriter.h"
#include "data/sqliteconnection.h"
#include "data/sqlitetables.h"
#include "toolrun.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <bit>

using namespace quorvane;

namespace {

// Fixed to UTC, so that the expected dates do not shift with the time zone or the clock changes of
// the machine running the tests.
QDateTime utc(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

// The length matters for Text columns; the default lets calls for the other types leave it out.
Column column(const QString& name, ColumnType type, int textLength = 255)
{
    return Column{name, type, textLength};
}

// One table with a column of every type the writer stores, and rows of NULLs and extremes.
Table allTypesTable()
{
    Table table;
    table.name = QStringLiteral("AllTypes");
    table.columns = {column("Flag", ColumnType::Boolean),   column("Small", ColumnType::Byte),
                     column("Short", ColumnType::Integer),  column("Whole", ColumnType::Long),
                     column("Money", ColumnType::Currency), column("Single", ColumnType::Single),
                     column("Real", ColumnType::Double),    column("When", ColumnType::DateTime),
                     column("Name", ColumnType::Text, 40),  column("Notes", ColumnType::Memo),
                     column("Raw", ColumnType::Binary),     column("Object", ColumnType::OLE)};
    // Row 0 holds highest values and fractions without a finite binary form, row 1 the opposite
    // ends and empty texts, row 2 NULL wherever a column can hold it. Flag is false in row 2
    // because an Access Yes/No column has no NULL. The lowest long is written as -2147483647 - 1
    // because 2147483648 does not fit an int, and the QVariant would then hold a wider type.
    table.rows = {
        {true, 255, -32768, 2147483647, 12.3456, 1.0 / 3.0, 62.0 / 3.0, utc(2024, 3, 5, 14, 7, 9),
         QStringLiteral("Bills"), QStringLiteral("first"), QVariant(), QVariant()},
        {false, 0, 32767, -2147483647 - 1, -0.5, 1234.5678, 64.0 / 3.0, utc(1899, 12, 29, 6, 0, 0),
         QString(""), QString(""), QVariant(), QVariant()},
        {false, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
         QVariant(), QVariant(), QVariant(), QVariant()},
    };
    return table;
}

// Enough rows for several data pages, numbered in a scrambled but known order.
Table scrambledRows()
{
    Table table{QStringLiteral("Many"),
                {column("Number", ColumnType::Long), column("Label", ColumnType::Text, 30)},
                {}};
    for (int i = 0; i < 1500; ++i) {
        // 7919 shares no factor with 1500, so the products visit each number from 0 to 1499
        // exactly once. Each step adds 419 modulo 1500: 0, 419, 838, 1257, 176 and so on. The
        // largest product, 1499 * 7919, is below 12 million and fits an int.
        const int number = (i * 7919) % 1500;
        table.rows << QVariantList{number, QStringLiteral("row %1").arg(number)};
    }
    return table;
}

} // namespace

// Qt Test runs the private slots in the order declared, initTestCase before the others. A slot
// whose name ends in _data fills the table of cases for the slot of the same name, which then runs
// once per case.
class TestAccessReader : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void listsUserTablesInCatalogOrder();
    void readsColumnsWithTheirTypes();
    void readsEveryValueExactly_data();
    void readsEveryValueExactly();
    void tellsNullFromEmptyText();
    void keepsNonAsciiText();
    void keepsRowOrderAcrossPages();
    void refusesAMissingTable();

    void convertKeepsDoublesBitExact();
    void convertLeavesOnlyTheNewFile();
    void convertKeepsEveryRowInOrder();
    void exportsEachTypeAsText_data();
    void exportsEachTypeAsText();
    void exportsAccessAndSqliteAlike_data();
    void exportsAccessAndSqliteAlike();
    void listsTablesOfEitherFormat_data();
    void listsTablesOfEitherFormat();
    void failsWithAMessageNamingTheFile_data();
    void failsWithAMessageNamingTheFile();
    void printsHelp_data();
    void printsHelp();

private:
    QString writeAccess(const QString& name, const QList<Table>& tables);

    // Shared by the whole run and removed with its contents at the end. Each test that writes here
    // uses file names of its own; convert refuses a target that exists, so the names of its copies
    // must not be taken already.
    QTemporaryDir m_dir;
    // Full path of alltypes.mdb, set once in initTestCase. Tests only read the file, so the order
    // in which they run does not matter to it.
    QString m_allTypes;
};

// Returns the full path, so that a call can be passed straight to the AccessReader constructor.
QString TestAccessReader::writeAccess(const QString& name, const QList<Table>& tables)
{
    QString path = m_dir.filePath(name);
    writeJetFile(path, tables);
    return path;
}

// Qt Test runs no test function when this one fails, so the others can rely on the directory and
// on m_allTypes.
void TestAccessReader::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_allTypes = writeAccess(QStringLiteral("alltypes.mdb"), {allTypesTable()});
}

// The names are in neither alphabetical nor reverse order: sorted, they would start with Alpha and
// Mid. Comparing the whole list also catches a system table of the Access catalog slipping in.
void TestAccessReader::listsUserTablesInCatalogOrder()
{
    // A pattern for the four tables, which differ in name alone. One column is enough because only
    // the names are read back.
    const Table empty{QString(), {column("A", ColumnType::Long)}, {}};
    QList<Table> tables;
    for (const char* name : {"Zeta", "Alpha", "Standings", "Mid"}) {
        Table table = empty;
        table.name = QString::fromLatin1(name);
        tables << table;
    }
    const AccessReader reader(writeAccess(QStringLiteral("order.mdb"), tables));
    QCOMPARE(reader.tableNames(), QStringList({"Zeta", "Alpha", "Standings", "Mid"}));
}

void TestAccessReader::readsColumnsWithTheirTypes()
{
    const Table table = AccessReader(m_allTypes).readTable(QStringLiteral("AllTypes"));
    QCOMPARE(table.name, QStringLiteral("AllTypes"));
    const Table written = allTypesTable();
    QCOMPARE(table.columns.size(), written.columns.size());
    for (int i = 0; i < written.columns.size(); ++i) {
        QCOMPARE(table.columns[i].name, written.columns[i].name);
        QCOMPARE(table.columns[i].type, written.columns[i].type);
    }
    // Name is the one column declared with a length other than the default, so a reader that
    // returned a fixed 255 would be caught here.
    QCOMPARE(table.columns[table.columnIndex("Name")].textLength, 40);
    QCOMPARE(table.rows.size(), 3);
}

// Each case names a row index and a column of allTypesTable with the value expected there. The
// type of the expected QVariant counts too: Byte, Integer and Long must come back as int, Currency
// and Single as double.
void TestAccessReader::readsEveryValueExactly_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("boolean true") << 0 << "Flag" << QVariant(true);
    QTest::newRow("boolean false") << 1 << "Flag" << QVariant(false);
    QTest::newRow("boolean of a NULL row") << 2 << "Flag" << QVariant(false);
    QTest::newRow("byte highest") << 0 << "Small" << QVariant(255);
    QTest::newRow("byte zero") << 1 << "Small" << QVariant(0);
    QTest::newRow("integer lowest") << 0 << "Short" << QVariant(-32768);
    QTest::newRow("integer highest") << 1 << "Short" << QVariant(32767);
    QTest::newRow("long highest") << 0 << "Whole" << QVariant(2147483647);
    QTest::newRow("long lowest") << 1 << "Whole" << QVariant(-2147483647 - 1);
    QTest::newRow("currency") << 0 << "Money" << QVariant(12.3456);
    QTest::newRow("currency negative") << 1 << "Money" << QVariant(-0.5);
    // The table is given the double 1.0 / 3.0, but a Single column keeps only a float. The
    // expected value is therefore rounded to float first and then widened, about 0.33333334, which
    // differs from the double written.
    QTest::newRow("single third") << 0 << "Single" << QVariant(double(1.0f / 3.0f));
    QTest::newRow("single 1234.5678") << 1 << "Single" << QVariant(double(1234.5678f));
    QTest::newRow("double 62/3") << 0 << "Real" << QVariant(62.0 / 3.0);
    QTest::newRow("double 64/3") << 1 << "Real" << QVariant(64.0 / 3.0);
    QTest::newRow("date and time") << 0 << "When" << QVariant(utc(2024, 3, 5, 14, 7, 9));
    // Access stores a date as days from 1899-12-30 with the time of day as the fraction, and
    // before that day the fraction still counts forwards. 1899-12-29 06:00 is thus -1.25: day -1
    // plus a quarter day. Simply adding -1.25 days would give 1899-12-28 18:00.
    QTest::newRow("before 1899-12-30") << 1 << "When" << QVariant(utc(1899, 12, 29, 6, 0, 0));
    QTest::newRow("text") << 0 << "Name" << QVariant(QStringLiteral("Bills"));
    QTest::newRow("memo") << 0 << "Notes" << QVariant(QStringLiteral("first"));
    // Flag is missing from this list because its NULL row reads as false, which has a case above.
    // Raw and Object appear only here, as they are NULL in each row of the table.
    for (const char* field : {"Small", "Short", "Whole", "Money", "Single", "Real", "When", "Name",
                              "Notes", "Raw", "Object"})
        QTest::addRow("NULL %s", field) << 2 << field << QVariant();
}

void TestAccessReader::readsEveryValueExactly()
{
    QFETCH(int, row);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);
    const Table table = AccessReader(m_allTypes).readTable(QStringLiteral("AllTypes"));
    const QVariant value = table.rows.at(row).at(table.columnIndex(field));

    // NULL is settled first: a NULL where a value is expected, or the reverse, fails here, and the
    // type and value checks below run only for real values.
    QCOMPARE(value.isNull(), expected.isNull());
    if (expected.isNull())
        return;
    QCOMPARE(value.typeId(), expected.typeId());
    if (expected.typeId() == QMetaType::Double) {
        // QCOMPARE on two doubles allows a small relative difference. Comparing the 64 bits as
        // integers makes a change in the very last bit fail.
        QCOMPARE(std::bit_cast<quint64>(value.toDouble()),
                 std::bit_cast<quint64>(expected.toDouble()));
    } else if (expected.typeId() == QMetaType::QDateTime) {
        // Qt::ISODate writes whole seconds, so fractions of a second are not compared. The time
        // spec is, since a UTC time ends in Z.
        QCOMPARE(value.toDateTime().toString(Qt::ISODate),
                 expected.toDateTime().toString(Qt::ISODate));
    } else {
        QCOMPARE(value, expected);
    }
}

void TestAccessReader::tellsNullFromEmptyText()
{
    const Table table = AccessReader(m_allTypes).readTable(QStringLiteral("AllTypes"));
    for (const QString& field : {QStringLiteral("Name"), QStringLiteral("Notes")}) {
        const int index = table.columnIndex(field);
        const QVariant empty = table.rows.at(1).at(index);
        QVERIFY2(!empty.isNull(), qPrintable(field));
        QCOMPARE(empty.typeId(), QMetaType::QString);
        // Qt treats a null QString and an empty one as equal, so this line alone would not tell
        // them apart. The isNull check on the variant above does that.
        QCOMPARE(empty.toString(), QString());
        QVERIFY2(table.rows.at(2).at(index).isNull(), qPrintable(field));
    }
}

void TestAccessReader::keepsNonAsciiText()
{
    // The samples go from characters within Latin-1 to ones outside it and outside 16 bits. Ā is
    // U+0100, so the low byte of its UTF-16 form is zero, and the emoji takes two UTF-16 units.
    const QStringList texts = {QStringLiteral("Müller – €uro naïve"),
                               QStringLiteral("é"),
                               QStringLiteral("Ærø, \"Å\""),
                               QStringLiteral("Ōsaka 東京"),
                               QStringLiteral("Ā first"),
                               QStringLiteral("😀 beyond the first plane")};
    Table table{QStringLiteral("Texts"),
                {column("Short", ColumnType::Text, 50), column("Long", ColumnType::Memo)},
                {}};
    for (const QString& text : texts)
        table.rows << QVariantList{text, text + text};

    const Table read =
        AccessReader(writeAccess(QStringLiteral("texts.mdb"), {table})).readTable("Texts");
    QCOMPARE(read.rows.size(), texts.size());
    for (int i = 0; i < texts.size(); ++i) {
        QCOMPARE(read.rows[i][0].toString(), texts[i]);
        QCOMPARE(read.rows[i][1].toString(), texts[i] + texts[i]);
    }
}

// Rows must come back in the order they were written, not sorted by Number: the second row holds
// 419, the third 838. The count is checked first, so the loop never reads past the end of a short
// result.
void TestAccessReader::keepsRowOrderAcrossPages()
{
    const Table table = scrambledRows();
    const Table read =
        AccessReader(writeAccess(QStringLiteral("many.mdb"), {table})).readTable("Many");
    QCOMPARE(read.rows.size(), 1500);
    for (int i = 0; i < 1500; ++i) {
        QCOMPARE(read.rows[i][0], table.rows[i][0]);
        QCOMPARE(read.rows[i][1], table.rows[i][1]);
    }
}

void TestAccessReader::refusesAMissingTable()
{
    const AccessReader reader(m_allTypes);
    // Called directly, the reader names the file by its full path. The export command reports the
    // same failure with the bare file name, as the cases of failsWithAMessageNamingTheFile show.
    QCOMPARE(errorMessageOf([&] { reader.readTable(QStringLiteral("Standings")); }),
             m_allTypes + QStringLiteral(" has no table Standings."));
}

void TestAccessReader::convertKeepsDoublesBitExact()
{
    const QString copy = m_dir.filePath(QStringLiteral("alltypes.sqlite"));
    const ToolRun run = runQuorvaneData({"convert", m_allTypes, copy});
    // Standard error is compared before the exit code, so that a failing run prints the tool's own
    // message and not just a number.
    QCOMPARE(run.err(), QString());
    QCOMPARE(run.exitCode, 0);

    const SqliteConnection connection(copy, SqliteConnection::Mode::ReadOnly);
    QCOMPARE(connection.tableNames(), QStringList{"AllTypes"});
    const Table table = readSqliteTable(connection, QStringLiteral("AllTypes"));
    const Table written = allTypesTable();
    QCOMPARE(table.columns.size(), written.columns.size());
    for (int i = 0; i < written.columns.size(); ++i) {
        QCOMPARE(table.columns[i].name, written.columns[i].name);
        // SQLite has fewer storage classes than Access has types, so this holds only if the copy
        // records the declared type of each column.
        QCOMPARE(table.columns[i].type, written.columns[i].type);
    }
    const int real = table.columnIndex(QStringLiteral("Real"));
    // The bits of 62.0 / 3.0 written out: 0x403 is the exponent 4, and 16 times the fraction
    // 1.291666... gives 20.666.... The repeating A digits end in B because the value is rounded up
    // in the last place.
    QCOMPARE(std::bit_cast<quint64>(table.rows[0][real].toDouble()), 0x4034AAAAAAAAAAABull);
    QCOMPARE(std::bit_cast<quint64>(table.rows[1][real].toDouble()),
             std::bit_cast<quint64>(64.0 / 3.0));
    const int single = table.columnIndex(QStringLiteral("Single"));
    QCOMPARE(table.rows[0][single].toDouble(), double(1.0f / 3.0f));
    QCOMPARE(table.rows[1][table.columnIndex("Name")], QVariant(QString("")));
    QVERIFY(table.rows[2][table.columnIndex("Name")].isNull());
    // The copy gives the date back as text with a space between date and time. A variant holding a
    // QDateTime would print a T there.
    QCOMPARE(table.rows[0][table.columnIndex("When")].toString(),
             QStringLiteral("2024-03-05 14:07:09"));
}

// Uses a directory of its own so that the listing can be compared whole. Hidden and system files
// are included, which would reveal a journal or temporary file left behind. QDir sorts by name, so
// week.mdb comes before week.sqlite.
void TestAccessReader::convertLeavesOnlyTheNewFile()
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("week.mdb"));
    writeJetFile(source, {allTypesTable()});
    const ToolRun run = runQuorvaneData({"convert", source, dir.filePath("week.sqlite")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out(), QString());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList({"week.mdb", "week.sqlite"}));
}

// Rows go into the copy in batches: a table that ends part-way through a batch, one of a
// single row, one of none and one of many columns all come through whole and in order.
void TestAccessReader::convertKeepsEveryRowInOrder()
{
    const Table many = scrambledRows();
    const Table single{QStringLiteral("Single"), {column("Value", ColumnType::Double)}, {{0.5}}};
    const Table none{QStringLiteral("None"), {column("Value", ColumnType::Double)}, {}};
    Table wide{QStringLiteral("Wide"), {}, {}};
    for (int i = 0; i < 80; ++i)
        wide.columns << column(QStringLiteral("C%1").arg(i), ColumnType::Long);
    // The wide table has 70 rows of 80 columns, 5600 values. Each value tells its own place, for
    // example 3012 for row 3, column 12, so a shifted or repeated value cannot go unnoticed.
    for (int row = 0; row < 70; ++row) {
        QVariantList values;
        for (int i = 0; i < 80; ++i)
            values << row * 1000 + i;
        wide.rows << values;
    }
    const QList<Table> written{many, single, none, wide};
    const QString source = writeAccess(QStringLiteral("batches.mdb"), written);
    const QString copy = m_dir.filePath(QStringLiteral("batches.sqlite"));
    const ToolRun run = runQuorvaneData({"convert", source, copy});
    QCOMPARE(run.err(), QString());
    QCOMPARE(run.exitCode, 0);

    const SqliteConnection connection(copy, SqliteConnection::Mode::ReadOnly);
    QCOMPARE(connection.tableNames(), QStringList({"Many", "Single", "None", "Wide"}));
    for (const Table& table : written) {
        const Table read = readSqliteTable(connection, table.name);
        QCOMPARE(read.rows.size(), table.rows.size());
        for (int row = 0; row < table.rows.size(); ++row) {
            // Compared as text, so that the integer type in which each side returns a number does
            // not matter, only its value and place.
            for (int i = 0; i < table.columns.size(); ++i)
                QCOMPARE(read.rows[row][i].toString(), table.rows[row][i].toString());
        }
    }
}

void TestAccessReader::exportsEachTypeAsText_data()
{
    QTest::addColumn<Column>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");

    const Column real = column("Value", ColumnType::Double);
    const Column single = column("Value", ColumnType::Single);
    const Column money = column("Value", ColumnType::Currency);
    const Column text = column("Value", ColumnType::Text, 100);
    // A double is written with the fewest digits that read back as the same double. 62/3 needs all
    // 17, while 7.0 further down becomes plain 7.
    QTest::newRow("62/3") << real << QVariant(62.0 / 3.0) << "20.666666666666668";
    QTest::newRow("64/3") << real << QVariant(64.0 / 3.0) << "21.333333333333332";
    QTest::newRow("0.1 + 0.2") << real << QVariant(0.1 + 0.2) << "0.30000000000000004";
    QTest::newRow("whole double") << real << QVariant(7.0) << "7";
    // Read through its SQLite copy, where a REAL column keeps no sign of zero.
    QTest::newRow("negative zero") << real << QVariant(-0.0) << "0";
    QTest::newRow("largest double")
        << real << QVariant(1.7976931348623157e308) << "1.7976931348623157e+308";
    // A Single is written with the fewest digits that identify the float, not the double it is
    // widened to.
    QTest::newRow("single third") << single << QVariant(1.0 / 3.0) << "0.33333334";
    // The stored float is 1234.5677490234375. Both 1234.5677 and 1234.5678 read back as it, and
    // the first lies nearer, so the text differs from the number written.
    QTest::newRow("single 1234.5678") << single << QVariant(1234.5678) << "1234.5677";
    // Widened to double this float is about 0.150000006; the export must not show those extra
    // digits.
    QTest::newRow("single 0.15") << single << QVariant(0.15) << "0.15";
    // Currency is a whole number of ten-thousandths, so 12.3456 is held as 123456. The text has at
    // most four places and drops trailing zeros, and -0.0001 below is the smallest step below
    // zero.
    QTest::newRow("currency four places") << money << QVariant(12.3456) << "12.3456";
    QTest::newRow("currency two places") << money << QVariant(12.75) << "12.75";
    QTest::newRow("currency whole") << money << QVariant(18.0) << "18";
    QTest::newRow("currency negative") << money << QVariant(-0.0001) << "-0.0001";
    QTest::newRow("currency large") << money << QVariant(123456789.1234) << "123456789.1234";
    QTest::newRow("boolean true") << column("Value", ColumnType::Boolean) << QVariant(true) << "1";
    QTest::newRow("boolean false")
        << column("Value", ColumnType::Boolean) << QVariant(false) << "0";
    QTest::newRow("byte") << column("Value", ColumnType::Byte) << QVariant(200) << "200";
    QTest::newRow("integer") << column("Value", ColumnType::Integer) << QVariant(-300) << "-300";
    QTest::newRow("long") << column("Value", ColumnType::Long) << QVariant(-2147483647 - 1)
                          << "-2147483648";
    QTest::newRow("date") << column("Value", ColumnType::DateTime)
                          << QVariant(utc(2000, 10, 29, 13, 5, 0)) << "2000-10-29 13:05:00";
    QTest::newRow("date before 1899-12-30")
        << column("Value", ColumnType::DateTime) << QVariant(utc(1899, 12, 29, 6, 0, 0))
        << "1899-12-29 06:00:00";
    QTest::newRow("plain text") << text << QVariant(QStringLiteral("Bills")) << "Bills";
    // Empty text and NULL both export as an empty field, so the text output does not tell them
    // apart, unlike the reader and the SQLite copy.
    QTest::newRow("empty text") << text << QVariant(QString("")) << "";
    QTest::newRow("NULL") << text << QVariant() << "";
    // From here the cases cover quoting: a field with a comma, a quote, a line break or a leading
    // space is enclosed in quotes, and quotes inside it are doubled.
    QTest::newRow("comma") << text << QVariant(QStringLiteral("Smith, J.")) << "\"Smith, J.\"";
    QTest::newRow("quotes") << text << QVariant(QStringLiteral("the \"Jets\""))
                            << "\"the \"\"Jets\"\"\"";
    // The CR LF inside the field is kept as it is, although the rows themselves end in a single
    // LF.
    QTest::newRow("line break") << column("Value", ColumnType::Memo)
                                << QVariant(QStringLiteral("two\r\nlines")) << "\"two\r\nlines\"";
    QTest::newRow("leading space") << text << QVariant(QStringLiteral(" x")) << "\" x\"";
    QTest::newRow("non-ASCII") << text << QVariant(QStringLiteral("Umsätze €")) << "Umsätze €";
}

void TestAccessReader::exportsEachTypeAsText()
{
    QFETCH(Column, field);
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("one.mdb"));
    writeJetFile(path, {Table{QStringLiteral("One"), {field}, {{value}}}});

    const ToolRun run = runQuorvaneData({"export", path, "One"});
    QCOMPARE(run.err(), QString());
    QCOMPARE(run.exitCode, 0);
    // The output is the header line and one row. For NULL and empty text the row is an empty line,
    // so the whole output is "Value" and two line ends.
    QCOMPARE(run.out(), QStringLiteral("Value\n") + text + QStringLiteral("\n"));
}

void TestAccessReader::exportsAccessAndSqliteAlike_data()
{
    QTest::addColumn<bool>("access");
    QTest::newRow("Access") << true;
    QTest::newRow("SQLite") << false;
}

// One expected text serves both formats. The file is called football.drb either way, so the tool
// has to find out the format from the content and not from the extension.
void TestAccessReader::exportsAccessAndSqliteAlike()
{
    QFETCH(bool, access);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("football.drb"));
    Table stats = allTypesTable();
    stats.name = QStringLiteral("PredictionStats");
    const Table week{QStringLiteral("Week"), {column("Week", ColumnType::Double)}, {{9.0}}};
    if (access)
        writeJetFile(path, {week, stats});
    else
        writeSqliteTables(path, {week, stats});

    const ToolRun run = runQuorvaneData({"export", path, "PredictionStats"});
    QCOMPARE(run.err(), QString());
    QCOMPARE(run.exitCode, 0);
    // In the last row only Flag has a value, 0 for false; the eleven commas after it separate the
    // eleven empty fields of the other columns.
    QCOMPARE(run.out(),
             QStringLiteral("Flag,Small,Short,Whole,Money,Single,Real,When,Name,Notes,Raw,Object\n"
                            "1,255,-32768,2147483647,12.3456,0.33333334,20.666666666666668,"
                            "2024-03-05 14:07:09,Bills,first,,\n"
                            "0,0,32767,-2147483648,-0.5,1234.5677,21.333333333333332,"
                            "1899-12-29 06:00:00,,,,\n"
                            "0,,,,,,,,,,,\n"));
}

void TestAccessReader::listsTablesOfEitherFormat_data()
{
    QTest::addColumn<bool>("access");
    QTest::newRow("Access") << true;
    QTest::newRow("SQLite") << false;
}

void TestAccessReader::listsTablesOfEitherFormat()
{
    QFETCH(bool, access);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.drb"));
    QList<Table> tables;
    // The names are decoded as UTF-8 because of the ä, which fromLatin1 would turn into two
    // characters. Their order is that of the expected output.
    for (const char* name : {"Teams", "Week", "Umsätze"})
        tables << Table{QString::fromUtf8(name), {column("ID", ColumnType::Long)}, {{1}}};
    if (access)
        writeJetFile(path, tables);
    else
        writeSqliteTables(path, tables);

    const ToolRun run = runQuorvaneData({"tables", path});
    QCOMPARE(run.err(), QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out(), QStringLiteral("Teams\nWeek\nUmsätze\n"));
}

void TestAccessReader::failsWithAMessageNamingTheFile_data()
{
    // %A the Access file, %S an SQLite file, %D a folder and %N its name. Week files are named
    // by their file names, the way the program names them; convert names its files as given.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("status"); // 1 for bad data, 2 for a wrong call

    QTest::newRow("export of a missing table")
        << QStringList{"export", "%A", "Standings"} << "alltypes.mdb has no table Standings." << 1;
    QTest::newRow("export of a missing table, SQLite")
        << QStringList{"export", "%S", "Standings"} << "week.sqlite has no table Standings." << 1;
    QTest::newRow("export of a missing file") << QStringList{"export", "%D/none.drb", "Week"}
                                              << "none.drb was not found in the folder %D." << 1;
    QTest::newRow("tables of a folder")
        << QStringList{"tables", "%D"} << "%N is a folder, not a week file." << 1;
    QTest::newRow("tables of a text file") << QStringList{"tables", "%D/notes.txt"}
                                           << "notes.txt is damaged or is not a week file." << 1;
    QTest::newRow("convert of an SQLite file")
        << QStringList{"convert", "%S", "%D/out.sqlite"} << "%S is not an Access file." << 1;
    QTest::newRow("convert onto an existing file")
        << QStringList{"convert", "%A", "%S"} << "%S exists already." << 1;
    QTest::newRow("convert of a missing file")
        << QStringList{"convert", "%D/none.mdb", "%D/out.sqlite"} << "%D/none.mdb was not found."
        << 1;
    QTest::newRow("convert into a missing folder")
        << QStringList{"convert", "%A", "%D/none/out.sqlite"}
        << "%D/none/out.sqlite could not be written: there is no folder %D/none." << 1;
    QTest::newRow("convert without OUT")
        << QStringList{"convert", "%A"} << "convert needs IN OUT (see --help)." << 2;
    QTest::newRow("export without TABLE")
        << QStringList{"export", "%A"} << "export needs FILE TABLE (see --help)." << 2;
}

// Each case runs in a fresh folder that holds week.sqlite and notes.txt; only the Access file is
// the shared one. A failing call must print nothing on standard output, one message on standard
// error, and leave no new file in the folder.
void TestAccessReader::failsWithAMessageNamingTheFile()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QFETCH(int, status);
    QTemporaryDir dir;
    const QString sqlite = dir.filePath(QStringLiteral("week.sqlite"));
    writeSqliteTables(sqlite, {allTypesTable()});
    QFile notes(dir.filePath(QStringLiteral("notes.txt")));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("Week 9\n");
    notes.close();
    // Takes its text by value, since replace changes a string in place and message must keep its
    // placeholders. %N becomes the last part of the folder's path.
    const auto fill = [&](QString text) {
        return text.replace("%A", m_allTypes)
            .replace("%S", sqlite)
            .replace("%D", dir.path())
            .replace("%N", QDir(dir.path()).dirName());
    };
    for (QString& argument : arguments)
        argument = fill(argument);

    const ToolRun run = runQuorvaneData(arguments);
    QCOMPARE(run.exitCode, status);
    QCOMPARE(run.out(), QString());
    QCOMPARE(run.err(), QStringLiteral("quorvane-data: ") + fill(message) + QLatin1Char('\n'));
    // Shows that a failed convert leaves no partial out.sqlite, whatever the reason for the
    // failure.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList({"notes.txt", "week.sqlite"}));
}

void TestAccessReader::printsHelp_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("usage");
    QTest::addColumn<QString>("description");
    QTest::newRow("convert") << "convert"
                             << " [options] IN OUT"
                             << "Copies every user table of the Access file IN";
    QTest::newRow("tables") << "tables"
                            << " [options] FILE"
                            << "Lists the tables of a week file (Access or SQLite)";
    QTest::newRow("export") << "export"
                            << " [options] FILE TABLE"
                            << "Writes one table of a week file (Access or SQLite)";
}

void TestAccessReader::printsHelp()
{
    QFETCH(QString, command);
    QFETCH(QString, usage);
    QFETCH(QString, description);
    const ToolRun run = runQuorvaneData({command, "--help"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err(), QString());
    const QStringList lines = run.out().split(QLatin1Char('\n'));
    // Only the start and the end of the usage line are checked, which leaves the program name or
    // path between them free. value(0) returns an empty string when there is no such line, so
    // missing output fails the check instead of stopping the program.
    QVERIFY2(lines.value(0).startsWith("Usage: "), qPrintable(lines.value(0)));
    QVERIFY2(lines.value(0).endsWith(usage), qPrintable(lines.value(0)));
    QVERIFY2(lines.value(1).startsWith(description), qPrintable(lines.value(1)));
    QVERIFY(run.out().contains(QStringLiteral("-h, --help")));
}

// Runs the tests on a QCoreApplication, so no display is needed. The moc file is included after
// the class because Q_OBJECT is used in a source file and not in a header.
QTEST_GUILESS_MAIN(TestAccessReader)
#include "tst_accessreader.moc"
