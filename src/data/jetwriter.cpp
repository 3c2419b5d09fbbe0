/*
 * Turns a list of tables into a complete Jet 4 database file. The builder does its work in the
 * constructor: it registers the system and user tables, numbers their definition pages, fills the
 * catalog with those numbers, encodes and packs the rows, and only then allots the remaining
 * pages, since that needs the count of data pages. The write step puts the pages out in exactly
 * the allotted order, because a page's number is nothing but its position in the file. Bad input
 * raises a DataError while building, before a file is created. The finished file appears under its
 * own name through a rename at the end.
 */
#include "jetwriter.h"

#include "dataerror.h"
#include "jettext.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QRandomGenerator>
#include <QtEndian>

#include <bit>
#include <cmath>
#include <limits>
#include <optional>

// The layout of a file we write: page 0 the header, page 1 the global usage map, then one
// table definition page per table (the catalog MSysObjects first, on page 2, as readers
// expect), then each table's data pages in turn, then the pages holding the tables' usage
// maps, then any bitmap pages that large tables' maps point to. No indexes, no properties.

namespace quorvane {

namespace {

constexpr int pageSize = 4096;
constexpr int dataPageHeaderSize = 14;
constexpr int maxRowsPerPage = 255; // a row pointer keeps the row number in one byte
// 4080 bytes: what one row can take when it has a page to itself, after the 14-byte header and its
// own 2-byte row pointer.
constexpr int maxRowSize = pageSize - dataPageHeaderSize - 2;
// 4088 bytes. The definition page states its free space as page size - length - 8, so a longer
// definition would make that number negative.
constexpr int maxDefinitionSize = pageSize - 8;
// One type byte, then either a 4-byte start page and 64 bytes of bits, or 17 page pointers of 4
// bytes. Both forms fill the 69 bytes.
constexpr int mapRowSize = 69;
// Each map row also costs a 2-byte row pointer: 4082 / 71 gives 57 rows. The numbering in
// allocatePages and the slicing in write both depend on this value.
constexpr int mapRowsPerPage = (pageSize - dataPageHeaderSize) / (mapRowSize + 2);
constexpr int pagesPerInlineMap = (mapRowSize - 5) * 8;
// A bitmap page gives up its first 4 bytes to a header; the other 4092 bytes hold 8 bits each,
// which makes 32736 pages.
constexpr int pagesPerBitmapPage = (pageSize - 4) * 8;
// 17 pointers of 32736 pages each reach 556512 pages, or about 2.28 billion bytes. allocatePages
// refuses a large table whose last data page lies beyond that.
constexpr int bitmapPagePointers = (mapRowSize - 1) / 4;
constexpr quint32 definitionMagic = 0x659; // found in every genuine table definition
constexpr int longValueHeaderSize = 12;
constexpr int maxCompressedLongValue = 1024; // longer memos must be stored plain
constexpr int maxNameLength = 64;

// Catalog ids of the containers. They lie far above the definition page numbers that serve as the
// tables' ids, so the two kinds do not collide. The root occurs only as a parent and gets no row
// of its own.
constexpr qint32 containerTables = 0x0F000001;
constexpr qint32 containerDatabases = 0x0F000002;
constexpr qint32 containerRelationships = 0x0F000003;
constexpr qint32 containerRoot = 0x0F000000;
constexpr qint32 databaseObject = 0x10000000;
// Cast to signed because the catalog's Flags field is a Long: the value becomes -2147483648, the
// lowest that encodeFixed accepts for that type.
constexpr qint32 systemObjectFlag = static_cast<qint32>(0x80000000u);
constexpr int objectTypeTable = 1;
constexpr int objectTypeDatabase = 2;
constexpr int objectTypeContainer = 3;

// T sets how many bytes are written, so callers name it explicitly where the width matters:
// appendLittle<quint16> of 0x0409 adds 09 04. Without the explicit type, an int expression would
// add 4 bytes.
template <typename T> void appendLittle(QByteArray& bytes, T value)
{
    char raw[sizeof(T)];
    qToLittleEndian(value, raw);
    bytes.append(raw, sizeof raw);
}

// Overwrites bytes in place and does not grow the array: offset + sizeof(T) must lie within it.
template <typename T> void putLittle(QByteArray& bytes, int offset, T value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

// Sets a bit of the bit map that starts at bytes[start]; bit 0 is the first byte's lowest.
void setMapBit(QByteArray& bytes, qsizetype start, qsizetype bit)
{
    // The % binds before the shift. Bit 10, for example, sets value 4 in the second byte. Other
    // bits of the byte are kept, so bits may be set in any order.
    bytes[start + bit / 8] = static_cast<char>(bytes[start + bit / 8] | (1 << bit % 8));
}

QByteArray zeroPage()
{
    return QByteArray(pageSize, '\0');
}

// Days since 1899-12-30; before that day the whole days count back while the fraction still
// counts forward, so 1899-12-29 06:00 is -1.25.
double jetDate(const QDateTime& moment)
{
    static const QDate epoch(1899, 12, 30);
    const qint64 days = epoch.daysTo(moment.date());
    const double fraction = moment.time().msecsSinceStartOfDay() / 86400000.0;
    return days >= 0 ? static_cast<double>(days) + fraction : static_cast<double>(days) - fraction;
}

// Decides which half of a row a column lives in. A type not listed here counts as fixed, Boolean
// included, so a new variable-length type must be added to the list.
bool isFixedType(ColumnType type)
{
    switch (type) {
    case ColumnType::Text:
    case ColumnType::Memo:
    case ColumnType::OLE:
    case ColumnType::Binary:
        return false;
    default:
        return true;
    }
}

// These columns need more than others: a 12-byte header before the value, a pair of usage maps and
// an entry at the end of the table definition.
bool isLongValueType(ColumnType type)
{
    return type == ColumnType::Memo || type == ColumnType::OLE;
}

// Bytes a fixed value takes in a row. Booleans live in the null mask and take none.
int fixedSize(ColumnType type)
{
    switch (type) {
    case ColumnType::Byte:
        return 1;
    case ColumnType::Integer:
        return 2;
    case ColumnType::Long:
    case ColumnType::Single:
        return 4;
    case ColumnType::Currency:
    case ColumnType::Double:
    case ColumnType::DateTime:
        return 8;
    default:
        return 0;
    }
}

// The length a column descriptor states: Text in bytes, 2 per character.
int descriptorLength(ColumnType type, int textLength)
{
    switch (type) {
    case ColumnType::Boolean:
        return 1;
    case ColumnType::Text:
        return 2 * textLength;
    case ColumnType::Binary:
        return 510;
    case ColumnType::Memo:
    case ColumnType::OLE:
        return 0;
    default:
        return fixedSize(type);
    }
}

// The name, type and text length come from the caller; layOutColumns fills in the rest. Of
// fixedOffset and varIndex only the one that suits the type is used, and the other stays 0.
struct JetColumn {
    QString name;
    ColumnType type = ColumnType::Text;
    int textLength = 0;
    int number = 0;      // col_num: also the bit in the null mask
    int fixedOffset = 0; // within the fixed area of a row
    int varIndex = 0;    // among the variable columns
};

// A table on its way to the file. The fields are filled in stages: columns and values first, then
// the encoded rows, then the page starts, then the page numbers. Later stages read what earlier
// ones left.
struct JetTable {
    QString name;
    bool isSystem = false;
    QList<JetColumn> columns;
    QList<QVariantList> values;
    int fixedAreaSize = 0;
    int varCount = 0;

    QList<QByteArray> rows;   // encoded
    // Kept as indexes into rows, so page i holds the rows from pageFirstRows[i] up to the next
    // entry, or up to the last row for the last page. Empty for a table without rows.
    QList<int> pageFirstRows; // the first row on each data page
    // Also the table's id in the catalog and the owner number in its data pages, so it must be set
    // before either is made.
    quint32 definitionPage = 0;
    quint32 firstDataPage = 0;
    quint32 usedMapRow = 0; // row pointers: page << 8 | row
    quint32 freeMapRow = 0;
    QList<quint32> longValueMapRows; // an empty used/free pair per memo or OLE column
    QList<quint32> bitmapPages;      // for a used map of type 1: one per 32736-page window

    int dataPageCount() const { return static_cast<int>(pageFirstRows.size()); }
    // Means something only when there is at least one data page. With none it gives the page
    // before firstDataPage, which belongs to something else, so callers test the count first.
    quint32 lastDataPage() const { return firstDataPage + dataPageCount() - 1; }
};

struct SystemColumn {
    const char* name;
    ColumnType type;
};

// The catalog's and the other system tables' columns as a new database has them.
const QList<SystemColumn> objectsColumns = {
    {"Id", ColumnType::Long},
    {"ParentId", ColumnType::Long},
    {"Name", ColumnType::Text},
    {"Type", ColumnType::Integer},
    {"DateCreate", ColumnType::DateTime},
    {"DateUpdate", ColumnType::DateTime},
    {"Owner", ColumnType::Binary},
    {"Flags", ColumnType::Long},
    {"Database", ColumnType::Memo},
    {"Connect", ColumnType::Memo},
    {"ForeignName", ColumnType::Text},
    {"RmtInfoShort", ColumnType::Binary},
    {"RmtInfoLong", ColumnType::OLE},
    {"Lv", ColumnType::OLE},
    {"LvProp", ColumnType::OLE},
    {"LvModule", ColumnType::OLE},
    {"LvExtra", ColumnType::OLE},
};
const QList<SystemColumn> acesColumns = {
    {"ObjectId", ColumnType::Long},
    {"SID", ColumnType::Binary},
    {"ACM", ColumnType::Long},
    {"FInheritable", ColumnType::Boolean},
};
const QList<SystemColumn> queriesColumns = {
    {"ObjectId", ColumnType::Long}, {"Attribute", ColumnType::Byte},
    {"Order", ColumnType::Binary},  {"Name1", ColumnType::Text},
    {"Name2", ColumnType::Text},    {"Expression", ColumnType::Memo},
    {"Flag", ColumnType::Integer},  {"LvExtra", ColumnType::Long},
};
const QList<SystemColumn> relationshipsColumns = {
    {"szRelationship", ColumnType::Text},
    {"grbit", ColumnType::Long},
    {"ccolumn", ColumnType::Long},
    {"icolumn", ColumnType::Long},
    {"szObject", ColumnType::Text},
    {"szColumn", ColumnType::Text},
    {"szReferencedObject", ColumnType::Text},
    {"szReferencedColumn", ColumnType::Text},
};

// The value as a whole number, or nothing when it is not one. A double qualifies when it has no
// fraction, so 3.0 passes and 3.5 does not. Bool, text and NULL give nothing.
std::optional<qint64> integralValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::Char:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
        return value.toLongLong();
    case QMetaType::ULongLong:
        // A larger value would turn negative in toLongLong and could then slip through a range
        // test.
        if (value.toULongLong() > static_cast<quint64>(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return value.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        // The bound of 9e18 lies below the qint64 limit of about 9.22e18, which keeps the cast
        // below defined. Infinity and NaN are refused first.
        if (!std::isfinite(number) || std::trunc(number) != number || std::fabs(number) > 9e18)
            return std::nullopt;
        return static_cast<qint64>(number);
    }
    default:
        return std::nullopt;
    }
}

// Floating-point values pass as they are, NaN and infinity included, so a caller that cannot store
// those must test for them itself. Whole numbers of other types are converted.
std::optional<double> numericValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return value.toDouble();
    if (const auto whole = integralValue(value))
        return static_cast<double>(*whole);
    return std::nullopt;
}

// Turns tables into the pages of a Jet 4 file.
class JetFileBuilder {
public:
    JetFileBuilder(QString fileName, const QList<Table>& tables, const QDateTime& created);
    void write(QIODevice& device) const;

private:
    [[noreturn]] void fail(const QString& problem) const;
    [[noreturn]] void failAt(const JetTable& table, int row, const JetColumn& column,
                             const QString& problem) const;

    void addSystemTable(const QString& name, const QList<SystemColumn>& columns);
    void addUserTable(const Table& table);
    void layOutColumns(JetTable& table) const;
    void checkDefinitionFits(const JetTable& table) const;
    QVariantList catalogRow(qint32 id, qint32 parentId, const QString& name, int type,
                            qint32 flags) const;
    void fillCatalog();

    QByteArray encodeRow(const JetTable& table, int row) const;
    QByteArray encodeFixed(const JetTable& table, int row, const JetColumn& column,
                           const QVariant& value) const;
    QByteArray encodeVariable(const JetTable& table, int row, const JetColumn& column,
                              const QVariant& value) const;
    bool encodeBoolean(const JetTable& table, int row, const JetColumn& column,
                       const QVariant& value) const;
    void packRows(JetTable& table) const;
    void allocatePages();

    QByteArray headerPage() const;
    QByteArray globalMapPage() const;
    QByteArray definitionPage(const JetTable& table) const;
    QByteArray dataPage(quint32 owner, const QList<QByteArray>& rows) const;
    QByteArray usedMapRow(const JetTable& table) const;
    QByteArray freeMapRow(const JetTable& table) const;
    QByteArray bitmapPage(const JetTable& table, int window) const;

    QString m_fileName;
    double m_created;
    QDateTime m_createdMoment;
    QList<JetTable> m_tables;
    quint32 m_firstMapPage = 0;
    int m_mapRowCount = 0;
    quint32 m_pageCount = 0;
};

// The order of steps matters. The catalog rows carry definition page numbers, so those come first;
// the catalog must be filled before rows are encoded, since its rows go through the same encoding;
// and page allotment needs the packed page counts.
JetFileBuilder::JetFileBuilder(QString fileName, const QList<Table>& tables,
                               const QDateTime& created)
    : m_fileName(std::move(fileName)), m_created(jetDate(created)), m_createdMoment(created)
{
    addSystemTable(QStringLiteral("MSysObjects"), objectsColumns);
    addSystemTable(QStringLiteral("MSysACEs"), acesColumns);
    addSystemTable(QStringLiteral("MSysQueries"), queriesColumns);
    addSystemTable(QStringLiteral("MSysRelationships"), relationshipsColumns);
    // Seeded with the system tables' names, so a user table called "msysobjects" is refused like
    // any other duplicate. Names are compared in lower case because Access does not tell them
    // apart by case.
    QSet<QString> names;
    for (const JetTable& table : std::as_const(m_tables))
        names.insert(table.name.toLower());
    for (const Table& table : tables) {
        if (names.contains(table.name.toLower()))
            fail(QStringLiteral("there are two tables named \"%1\".").arg(table.name));
        names.insert(table.name.toLower());
        addUserTable(table);
    }
    // The catalog was added first, so it gets page 2, the other system tables 3 to 5, and the
    // first user table 6.
    for (int i = 0; i < m_tables.size(); ++i)
        m_tables[i].definitionPage = 2 + i;
    fillCatalog();
    for (JetTable& table : m_tables) {
        for (int row = 0; row < table.values.size(); ++row)
            table.rows.append(encodeRow(table, row));
        packRows(table);
    }
    allocatePages();
}

void JetFileBuilder::fail(const QString& problem) const
{
    // Both texts go in with one arg call, so a "%1" inside the file name or the problem is not
    // taken for a place to fill.
    throw DataError(QStringLiteral("Cannot write %1: %2").arg(m_fileName, problem));
}

// Reports rows counted from 1, while the row argument counts from 0. It does not return, and the
// encoders rely on that: the code after a failed test may use the value as present.
void JetFileBuilder::failAt(const JetTable& table, int row, const JetColumn& column,
                            const QString& problem) const
{
    fail(QStringLiteral("table \"%1\", row %2, field \"%3\": %4")
             .arg(table.name)
             .arg(row + 1)
             .arg(column.name, problem));
}

void JetFileBuilder::addSystemTable(const QString& name, const QList<SystemColumn>& columns)
{
    JetTable table;
    table.name = name;
    table.isSystem = true;
    // The length of 255 is given to all columns but only counts for Text, where it sets the limit
    // in encodeVariable and a descriptor length of 510 bytes.
    for (const SystemColumn& column : columns)
        table.columns.append({QString::fromLatin1(column.name), column.type, 255});
    layOutColumns(table);
    m_tables.append(table);
}

// Checks the shape of the table: names, text lengths and row widths. The values themselves are
// checked later, when encodeRow meets them.
void JetFileBuilder::addUserTable(const Table& source)
{
    if (source.name.isEmpty() || source.name.size() > maxNameLength)
        fail(QStringLiteral("a table name must have 1 to %1 characters: \"%2\".")
                 .arg(maxNameLength)
                 .arg(source.name));
    if (source.columns.isEmpty())
        fail(QStringLiteral("table \"%1\" has no fields.").arg(source.name));
    JetTable table;
    table.name = source.name;
    QSet<QString> names;
    for (const Column& column : source.columns) {
        const QString where =
            QStringLiteral("table \"%1\", field \"%2\": ").arg(source.name, column.name);
        if (column.name.isEmpty() || column.name.size() > maxNameLength)
            fail(where +
                 QStringLiteral("a field name must have 1 to %1 characters.").arg(maxNameLength));
        if (names.contains(column.name.toLower()))
            fail(where + QStringLiteral("the table has two fields of that name."));
        names.insert(column.name.toLower());
        if (column.type == ColumnType::Text && (column.textLength < 1 || column.textLength > 255))
            fail(where + QStringLiteral("a Text field holds 1 to 255 characters, not %1.")
                             .arg(column.textLength));
        table.columns.append({column.name, column.type, column.textLength});
    }
    layOutColumns(table);
    // encodeRow picks values by column number without a bounds test, so a row of another width
    // must be stopped here.
    for (int row = 0; row < source.rows.size(); ++row) {
        if (source.rows[row].size() != source.columns.size())
            fail(QStringLiteral("table \"%1\", row %2 has %3 values for %4 fields.")
                     .arg(source.name)
                     .arg(row + 1)
                     .arg(source.rows[row].size())
                     .arg(source.columns.size()));
    }
    table.values = source.rows;
    m_tables.append(table);
}

// Fixed values are laid end to end without padding, in column order. For the columns Long, Text,
// Double the offsets are 0, none and 4, and the fixed area takes 12 bytes. A Boolean takes no
// room, so it shares its offset with the next fixed column.
void JetFileBuilder::layOutColumns(JetTable& table) const
{
    for (int i = 0; i < table.columns.size(); ++i) {
        JetColumn& column = table.columns[i];
        column.number = i;
        if (isFixedType(column.type)) {
            column.fixedOffset = table.fixedAreaSize;
            table.fixedAreaSize += fixedSize(column.type);
        } else {
            column.varIndex = table.varCount++;
        }
    }
    checkDefinitionFits(table);
}

// Adds up what definitionPage will write, and must change along with it. A definition has to fit
// one page because no continuation page is written.
void JetFileBuilder::checkDefinitionFits(const JetTable& table) const
{
    // The 63-byte head and the FFFF that closes the long-value list.
    qsizetype size = 63 + 2;
    // Per column: a 25-byte descriptor, a 2-byte name length, the name in UTF-16, and for Memo and
    // OLE a 10-byte map entry. With names of 64 characters a plain column takes 155 bytes, so 25
    // of them fit and 26 do not.
    for (const JetColumn& column : table.columns)
        size += 25 + 2 + 2 * column.name.size() + (isLongValueType(column.type) ? 10 : 0);
    if (size > maxDefinitionSize)
        fail(QStringLiteral("table \"%1\" has too many fields for one definition page.")
                 .arg(table.name));
}

// The positions follow objectsColumns, so a change in that list must be made here too. The fields
// not set stay NULL; among them are the Binary and OLE ones, for which encodeVariable takes
// nothing else.
QVariantList JetFileBuilder::catalogRow(qint32 id, qint32 parentId, const QString& name, int type,
                                        qint32 flags) const
{
    QVariantList row(objectsColumns.size());
    row[0] = id;
    row[1] = parentId;
    row[2] = name;
    row[3] = type;
    row[4] = m_createdMoment;
    row[5] = m_createdMoment;
    row[7] = flags;
    return row;
}

// Replaces the catalog's values: four fixed rows, then one row per table, the catalog itself
// included. A file with two user tables gets 4 + 6 = 10 rows.
void JetFileBuilder::fillCatalog()
{
    JetTable& catalog = m_tables[0];
    catalog.values = {
        catalogRow(containerTables, containerRoot, QStringLiteral("Tables"), objectTypeContainer,
                   systemObjectFlag),
        catalogRow(containerDatabases, containerRoot, QStringLiteral("Databases"),
                   objectTypeContainer, systemObjectFlag),
        catalogRow(containerRelationships, containerRoot, QStringLiteral("Relationships"),
                   objectTypeContainer, systemObjectFlag),
        catalogRow(databaseObject, containerDatabases, QStringLiteral("MSysDb"), objectTypeDatabase,
                   systemObjectFlag),
    };
    for (const JetTable& table : std::as_const(m_tables)) {
        // The id is the definition page number, which is how a reader gets from a table's name to
        // its definition.
        catalog.values.append(catalogRow(static_cast<qint32>(table.definitionPage), containerTables,
                                         table.name, objectTypeTable,
                                         table.isSystem ? systemObjectFlag : 0));
    }
}

// num_cols | fixed area | variable values | eod | offsets, last first | count | null mask
QByteArray JetFileBuilder::encodeRow(const JetTable& table, int row) const
{
    // As an example, a Long and the Text "ABC" in a user table: 2 bytes of column count, 4 of
    // fixed area, 5 of compressed text at offset 6, end of data 11, offset 6, count 1 and one mask
    // byte 03, which makes 18 bytes.
    const QVariantList& values = table.values[row];
    QByteArray fixedArea(table.fixedAreaSize, '\0');
    QList<QByteArray> variable(table.varCount);
    QByteArray nullMask((table.columns.size() + 7) / 8, '\0');
    for (const JetColumn& column : table.columns) {
        const QVariant& value = values[column.number];
        bool present = !value.isNull();
        // A Boolean has no bytes in the row: its mask bit is the value itself, so False looks like
        // NULL. That is why it takes its own path even when the value is NULL.
        if (column.type == ColumnType::Boolean) {
            present = encodeBoolean(table, row, column, value);
        } else if (present && isFixedType(column.type)) {
            const QByteArray bytes = encodeFixed(table, row, column, value);
            fixedArea.replace(column.fixedOffset, bytes.size(), bytes);
        } else if (present) {
            variable[column.varIndex] = encodeVariable(table, row, column, value);
        }
        // A set bit means present. A NULL fixed field still takes its zero bytes, and a NULL text
        // has the same zero length as an empty one; only this bit tells them apart.
        if (present)
            setMapBit(nullMask, 0, column.number);
    }

    QByteArray bytes;
    appendLittle<quint16>(bytes, static_cast<quint16>(table.columns.size()));
    bytes += fixedArea;
    QList<quint16> offsets;
    for (const QByteArray& value : std::as_const(variable)) {
        // Offsets count from the start of the row, the column count included. They are cut to 16
        // bits here, which does no harm: a row long enough to wrap them fails the size test below.
        offsets.append(static_cast<quint16>(bytes.size()));
        bytes += value;
    }
    // A table with fixed columns only has no end-of-data mark, offsets or count; the null mask
    // follows the fixed area directly.
    if (table.varCount > 0) {
        appendLittle<quint16>(bytes, static_cast<quint16>(bytes.size())); // eod
        for (auto offset = offsets.crbegin(); offset != offsets.crend(); ++offset)
            appendLittle<quint16>(bytes, *offset);
        appendLittle<quint16>(bytes, static_cast<quint16>(table.varCount));
    }
    bytes += nullMask;
    if (bytes.size() > maxRowSize)
        fail(QStringLiteral("table \"%1\", row %2 takes %3 bytes, more than the %4 that fit in "
                            "a page.")
                 .arg(table.name)
                 .arg(row + 1)
                 .arg(bytes.size())
                 .arg(maxRowSize));
    return bytes;
}

// Returns the value for the null mask. Besides a bool it takes 0, 1 and -1 in any numeric type;
// something like 2 or "yes" is an error, as is NULL, since the mask has no third state.
bool JetFileBuilder::encodeBoolean(const JetTable& table, int row, const JetColumn& column,
                                   const QVariant& value) const
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // Access's True is -1; copies through SQLite hold 1.
    const auto whole = integralValue(value);
    if (whole && (*whole == 0 || *whole == 1 || *whole == -1))
        return *whole != 0;
    if (value.isNull())
        failAt(table, row, column, QStringLiteral("a Yes/No field cannot be NULL."));
    failAt(table, row, column,
           QStringLiteral("\"%1\" is not a Yes/No value.").arg(value.toString()));
}

QByteArray JetFileBuilder::encodeFixed(const JetTable& table, int row, const JetColumn& column,
                                       const QVariant& value) const
{
    // Ends in failAt and so always throws. The statements after a call to it may therefore
    // dereference the optional they have just tested.
    const auto doesNotFit = [&] {
        failAt(table, row, column,
               QStringLiteral("\"%1\" does not fit a field of type %2.")
                   .arg(value.toString(), columnTypeName(column.type)));
    };
    QByteArray bytes;
    switch (column.type) {
    case ColumnType::Byte:
    case ColumnType::Integer:
    case ColumnType::Long: {
        // Out-of-range numbers and numbers with a fraction are refused, not clipped or rounded. A
        // Byte is unsigned, so 200 is valid and -1 is not.
        const auto whole = integralValue(value);
        const qint64 lowest = column.type == ColumnType::Byte      ? 0
                              : column.type == ColumnType::Integer ? -32768
                                                                   : -2147483648LL;
        const qint64 highest = column.type == ColumnType::Byte      ? 255
                               : column.type == ColumnType::Integer ? 32767
                                                                    : 2147483647LL;
        if (!whole || *whole < lowest || *whole > highest)
            doesNotFit();
        if (column.type == ColumnType::Byte)
            bytes.append(static_cast<char>(*whole));
        else if (column.type == ColumnType::Integer)
            appendLittle<qint16>(bytes, static_cast<qint16>(*whole));
        else
            appendLittle<qint32>(bytes, static_cast<qint32>(*whole));
        break;
    }
    case ColumnType::Currency: {
        const auto number = numericValue(value);
        // Stored as a count of ten-thousandths in 64 bits.
        const double scaled = number ? std::round(*number * 10000.0) : 0.0;
        // The limit of 9.2e18 stays below what 64 bits can hold, so the cast is defined; it allows
        // amounts up to about 920 trillion. NaN and infinity are refused here, as a count cannot
        // express them.
        if (!number || !std::isfinite(scaled) || std::fabs(scaled) >= 9.2e18)
            doesNotFit();
        appendLittle<qint64>(bytes, static_cast<qint64>(scaled));
        break;
    }
    case ColumnType::Single: {
        const auto number = numericValue(value);
        if (!number)
            doesNotFit();
        const auto single = static_cast<float>(*number);
        // A finite number such as 1e39 turns into infinity as a float and is refused. A value that
        // was infinite to begin with is stored as such. A loss of digits is accepted.
        if (std::isinf(single) && !std::isinf(*number))
            failAt(
                table, row, column,
                QStringLiteral("%1 is beyond the range of a Single field.").arg(value.toString()));
        appendLittle<quint32>(bytes, std::bit_cast<quint32>(single));
        break;
    }
    case ColumnType::Double: {
        const auto number = numericValue(value);
        if (!number)
            doesNotFit();
        appendLittle<quint64>(bytes, std::bit_cast<quint64>(*number));
        break;
    }
    case ColumnType::DateTime: {
        // Stays invalid for any type other than a date or a date with time, so a date given as
        // text ends in the error below. A plain date is taken at the start of its day.
        QDateTime moment;
        if (value.typeId() == QMetaType::QDateTime)
            moment = value.toDateTime();
        else if (value.typeId() == QMetaType::QDate)
            moment = value.toDate().startOfDay();
        if (!moment.isValid())
            doesNotFit();
        appendLittle<quint64>(bytes, std::bit_cast<quint64>(jetDate(moment)));
        break;
    }
    // Boolean would end here, but encodeRow handles it before calling this method.
    default:
        doesNotFit();
    }
    return bytes;
}

// Reached for values that are not NULL only. Binary and OLE columns can be declared, but they hold
// nothing but NULL.
QByteArray JetFileBuilder::encodeVariable(const JetTable& table, int row, const JetColumn& column,
                                          const QVariant& value) const
{
    if (column.type != ColumnType::Text && column.type != ColumnType::Memo)
        failAt(table, row, column,
               QStringLiteral("only NULL can be written to a %1 field.")
                   .arg(columnTypeName(column.type)));
    if (value.typeId() != QMetaType::QString)
        failAt(table, row, column, QStringLiteral("\"%1\" is not a text.").arg(value.toString()));
    const QString text = value.toString();
    // Length is counted in UTF-16 units, so a character outside the basic plane, such as an emoji,
    // counts as two.
    if (column.type == ColumnType::Text && text.size() > column.textLength)
        failAt(table, row, column,
               QStringLiteral("the text has %1 characters, more than the field's %2.")
                   .arg(text.size())
                   .arg(column.textLength));
    // System tables are always written plain, in step with their column descriptors, which do not
    // set the compression flag. For a memo the limit of 1024 applies to its characters, before
    // encoding.
    const bool compress = !table.isSystem && (column.type == ColumnType::Text ||
                                              text.size() <= maxCompressedLongValue);
    const auto encoded = jetTextBytes(text, compress);
    if (!encoded)
        failAt(table, row, column,
               QStringLiteral("a text that starts with U+FEFF and holds a character such as "
                              "U+0100 cannot be stored."));
    if (column.type == ColumnType::Text)
        return *encoded;
    // An inline memo: length (3 bytes), flag 0x80 "stored here", no long-value page pointer.
    QByteArray bytes;
    // "ABC" compresses to 5 bytes, so the header starts 05 00 00 80, followed by 8 zero bytes and
    // the text. Memos live inside the row, so the row limit bounds them: in a table with one memo
    // and nothing else, a plain text can have 2029 characters.
    appendLittle<quint32>(bytes, static_cast<quint32>(encoded->size() & 0xFFFFFF) | 0x80000000u);
    bytes.append(longValueHeaderSize - 4, '\0');
    return bytes + *encoded;
}

void JetFileBuilder::packRows(JetTable& table) const
{
    // Both start values say "page full", so the first row opens a page. A table without rows gets
    // no data page at all.
    int used = pageSize;
    int rowsOnPage = maxRowsPerPage;
    for (int row = 0; row < table.rows.size(); ++row) {
        const int size = static_cast<int>(table.rows[row].size());
        // Rows keep their order, and a page once left is not filled up later. A row of 4080 bytes
        // fills a page exactly: 14 + 2 + 4080 = 4096. Rows of 10 bytes would fit 340 times, but
        // the page closes at 255.
        if (rowsOnPage == maxRowsPerPage || used + 2 + size > pageSize) {
            table.pageFirstRows.append(row);
            used = dataPageHeaderSize;
            rowsOnPage = 0;
        }
        used += 2 + size;
        ++rowsOnPage;
    }
}

// Hands out page numbers in the order in which write puts the pages; the two must be changed
// together. Definition pages are numbered already, so data pages start right after them.
void JetFileBuilder::allocatePages()
{
    quint32 next = 2 + static_cast<quint32>(m_tables.size());
    for (JetTable& table : m_tables) {
        table.firstDataPage = next;
        next += table.dataPageCount();
    }
    m_firstMapPage = next;
    // Numbers the map rows in one sequence over all tables and returns a row pointer. With 57 rows
    // to a page, index 60 is row 3 of the second map page. The first map page must be known before
    // this is called.
    const auto takeMapRow = [this] {
        const int index = m_mapRowCount++;
        return (m_firstMapPage + index / mapRowsPerPage) << 8 | (index % mapRowsPerPage);
    };
    for (JetTable& table : m_tables) {
        table.usedMapRow = takeMapRow();
        table.freeMapRow = takeMapRow();
        // Two rows for each long-value column, taken after the table's own pair. definitionPage
        // reads them back in the same column order.
        for (const JetColumn& column : std::as_const(table.columns)) {
            if (isLongValueType(column.type)) {
                table.longValueMapRows.append(takeMapRow());
                table.longValueMapRows.append(takeMapRow());
            }
        }
    }
    // Rounds up to whole pages: 57 map rows take one page, 58 take two. This can only be done once
    // all map rows have been taken.
    next += (m_mapRowCount + mapRowsPerPage - 1) / mapRowsPerPage;
    for (JetTable& table : m_tables) {
        // Up to 512 data pages fit in the map row itself. Such a table has no bitmap pages, and
        // usedMapRow takes that empty list as the sign to write type 0.
        if (table.dataPageCount() <= pagesPerInlineMap)
            continue;
        const quint32 lastWindow = table.lastDataPage() / pagesPerBitmapPage;
        if (lastWindow >= bitmapPagePointers)
            fail(QStringLiteral("table \"%1\" makes the file larger than an Access file can be.")
                     .arg(table.name));
        // Windows are fixed stretches of the file, not of the table. A table on pages 32000 to
        // 33000 touches windows 0 and 1 and needs two bitmap pages, although it has only 1001
        // pages.
        for (quint32 window = table.firstDataPage / pagesPerBitmapPage; window <= lastWindow;
             ++window)
            table.bitmapPages.append(next++);
    }
    m_pageCount = next;
}

// RC4 with the fixed key that every Jet 4 file uses for its header.
void rc4(QByteArray& bytes, int offset, int length)
{
    static constexpr unsigned char key[] = {0xC7, 0xDA, 0x39, 0x6B};
    unsigned char state[256];
    for (int i = 0; i < 256; ++i)
        state[i] = static_cast<unsigned char>(i);
    // Key setup: shuffles the 256 state values, repeating the key as often as needed.
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + state[i] + key[i % sizeof key]) & 0xFF;
        std::swap(state[i], state[j]);
    }
    // XORs the chosen stretch with the key stream, in place. Running it a second time over the
    // same stretch would restore the original bytes.
    for (int n = 0, i = 0, j = 0; n < length; ++n) {
        i = (i + 1) & 0xFF;
        j = (j + state[i]) & 0xFF;
        std::swap(state[i], state[j]);
        bytes[offset + n] =
            static_cast<char>(bytes[offset + n] ^ state[(state[i] + state[j]) & 0xFF]);
    }
}

QByteArray JetFileBuilder::headerPage() const
{
    QByteArray page = zeroPage();
    page[1] = 0x01;
    page.replace(0x04, 16, QByteArray("Standard Jet DB\0", 16));
    putLittle<quint32>(page, 0x14, 1); // Jet 4
    static constexpr unsigned char fixedStart[] = {0x00, 0x01, 0x00, 0x00, 0x01, 0x01, 0x00, 0x00,
                                                   0x02, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00,
                                                   0x04, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00};
    page.replace(0x18, sizeof fixedStart,
                 QByteArray(reinterpret_cast<const char*>(fixedStart), sizeof fixedStart));
    putLittle<quint16>(page, 0x3C, 1252); // code page
    putLittle<quint32>(page, 0x3E, 0);    // database key: 0 means pages are not encoded
    // An empty password is stored as its mask: the whole days of the creation date, repeated.
    const auto mask = static_cast<quint32>(static_cast<qint32>(m_created));
    // Ten copies fill the 40 bytes from 0x42 to 0x69, right up to the next field.
    for (int offset = 0x42; offset < 0x42 + 40; offset += 4)
        putLittle<quint32>(page, offset, mask);
    putLittle<quint32>(page, 0x6A, 0x11A6);
    putLittle<quint32>(page, 0x6E, 0x0409); // sort order General, version 0
    putLittle<quint64>(page, 0x72, std::bit_cast<quint64>(m_created));
    // Must come last: it covers 0x18 to 0x97, where most of the fields above lie. The format name
    // and the version number before it stay readable, so a reader can recognise the file first.
    rc4(page, 0x18, 128);
    return page;
}

// Page 1 holds the file's own map: pages past the end marked free, and an empty second map.
QByteArray JetFileBuilder::globalMapPage() const
{
    QByteArray free(mapRowSize, '\0');
    // The map starts at page 0, so bit n stands for page n. A file of 40 pages marks 40 to 511 as
    // free; one of 512 pages or more leaves the map empty.
    for (quint32 page = m_pageCount; page < pagesPerInlineMap; ++page)
        setMapBit(free, 5, page);
    return dataPage(1, {free, QByteArray(mapRowSize, '\0')});
}

// Writes the head, the column descriptors, the names and the long-value maps, each list in column
// order. The page starts at 63 bytes, grows by appending, and is padded to full size last, once
// its real length has been recorded.
QByteArray JetFileBuilder::definitionPage(const JetTable& table) const
{
    QByteArray page(63, '\0');
    page[0] = 0x02;
    page[1] = 0x01;
    putLittle<quint32>(page, 12, definitionMagic);
    // Taken from the encoded rows, so the rows must be complete before this page is made.
    putLittle<quint32>(page, 16, static_cast<quint32>(table.rows.size()));
    putLittle<quint32>(page, 24, 1); // autonumbers work
    page[40] = table.isSystem ? 'S' : 'N';
    const auto columnCount = static_cast<quint16>(table.columns.size());
    putLittle<quint16>(page, 41, columnCount);
    putLittle<quint16>(page, 43, static_cast<quint16>(table.varCount));
    putLittle<quint16>(page, 45, columnCount);
    putLittle<quint32>(page, 55, table.usedMapRow);
    putLittle<quint32>(page, 59, table.freeMapRow);

    for (const JetColumn& column : table.columns) {
        const bool fixed = isFixedType(column.type);
        const bool isText = column.type == ColumnType::Text || column.type == ColumnType::Memo;
        page.append(static_cast<char>(column.type));
        appendLittle<quint32>(page, definitionMagic);
        appendLittle<quint16>(page, static_cast<quint16>(column.number));
        // Fixed columns state 0 here, and variable ones state 0 as their fixed offset further
        // down; the fixed flag tells a reader which of the two to use.
        appendLittle<quint16>(page, static_cast<quint16>(fixed ? 0 : column.varIndex));
        appendLittle<quint16>(page, static_cast<quint16>(column.number));
        appendLittle<quint16>(page, 0x0409); // sort order General
        appendLittle<quint16>(page, 0);
        page.append(static_cast<char>((fixed ? 0x01 : 0) | 0x02 | (table.isSystem ? 0x10 : 0)));
        // Tells readers that texts may be compressed. It must agree with the choice in
        // encodeVariable, which compresses in user tables only.
        page.append(static_cast<char>(isText && !table.isSystem ? 0x01 : 0));
        appendLittle<quint32>(page, 0);
        appendLittle<quint16>(page, static_cast<quint16>(column.fixedOffset));
        appendLittle<quint16>(
            page, static_cast<quint16>(descriptorLength(column.type, column.textLength)));
    }
    for (const JetColumn& column : table.columns) {
        appendLittle<quint16>(page, static_cast<quint16>(2 * column.name.size()));
        for (const QChar ch : column.name)
            appendLittle<quint16>(page, ch.unicode());
    }
    // Runs through longValueMapRows in step with the memo and OLE columns: first the used map,
    // then the free map of each. allocatePages stored them in that order.
    qsizetype mapRow = 0;
    for (const JetColumn& column : table.columns) {
        if (!isLongValueType(column.type))
            continue;
        appendLittle<quint16>(page, static_cast<quint16>(column.number));
        appendLittle<quint32>(page, table.longValueMapRows[mapRow++]);
        appendLittle<quint32>(page, table.longValueMapRows[mapRow++]);
    }
    appendLittle<quint16>(page, 0xFFFF);

    const auto length = static_cast<quint32>(page.size());
    // Both numbers describe the page before padding. checkDefinitionFits has made sure that the
    // free space does not go below 0.
    putLittle<quint16>(page, 2, static_cast<quint16>(pageSize - length - 8));
    putLittle<quint32>(page, 8, length);
    page.append(pageSize - page.size(), '\0');
    return page;
}

// Rows are placed from the end of the page downwards; row i ends where row i-1 starts.
QByteArray JetFileBuilder::dataPage(quint32 owner, const QList<QByteArray>& rows) const
{
    // Also used for the pages of map rows, with owner 0, and for the global map, with owner 1. The
    // caller must pass rows that fit together with their pointers; nothing is tested here.
    QByteArray page = zeroPage();
    page[0] = 0x01;
    page[1] = 0x01;
    putLittle<quint32>(page, 4, owner);
    putLittle<quint16>(page, 12, static_cast<quint16>(rows.size()));
    int end = pageSize;
    for (int i = 0; i < rows.size(); ++i) {
        const int start = end - static_cast<int>(rows[i].size());
        page.replace(start, rows[i].size(), rows[i]);
        putLittle<quint16>(page, dataPageHeaderSize + 2 * i, static_cast<quint16>(start));
        end = start;
    }
    // The free space is the gap between the last row pointer and the lowest row. Two rows of 18
    // bytes leave 4060 - 14 - 4 = 4042 bytes.
    putLittle<quint16>(page, 2, static_cast<quint16>(end - dataPageHeaderSize - 2 * rows.size()));
    return page;
}

// Type 0 covers 512 pages from a start page; type 1 points to bitmap pages that cover
// 32736 pages each.
QByteArray JetFileBuilder::usedMapRow(const JetTable& table) const
{
    QByteArray row(mapRowSize, '\0');
    if (!table.bitmapPages.isEmpty()) {
        row[0] = 0x01;
        // The pointer's place is the window's number in the file, so windows before the table stay
        // 0. A table that starts on page 40000 begins in window 1, and its first pointer goes to
        // byte 5 of the row.
        const quint32 firstWindow = table.firstDataPage / pagesPerBitmapPage;
        for (int i = 0; i < table.bitmapPages.size(); ++i)
            putLittle<quint32>(row, 1 + 4 * static_cast<int>(firstWindow + i),
                               table.bitmapPages[i]);
        return row;
    }
    // Bits count from the start page, not from page 0: a table on pages 20 to 22 has start page 20
    // and the bits 07. A table without pages has no bits set.
    putLittle<quint32>(row, 1, table.firstDataPage);
    for (int i = 0; i < table.dataPageCount(); ++i)
        setMapBit(row, 5, i);
    return row;
}

// Only the last data page has room left.
QByteArray JetFileBuilder::freeMapRow(const JetTable& table) const
{
    QByteArray row(mapRowSize, '\0');
    if (table.dataPageCount() > 0) {
        // The start page is the last data page itself, so bit 0 is enough. A table without rows
        // keeps an all-zero map.
        putLittle<quint32>(row, 1, table.lastDataPage());
        row[5] = 0x01;
    }
    return row;
}

QByteArray JetFileBuilder::bitmapPage(const JetTable& table, int window) const
{
    QByteArray page = zeroPage();
    page[0] = 0x05;
    page[1] = 0x01;
    // The window argument counts from the table's first window, while the file's windows count
    // from page 0, so the two are added.
    const quint32 windowStart =
        (table.firstDataPage / pagesPerBitmapPage + static_cast<quint32>(window)) *
        pagesPerBitmapPage;
    // Marks only the part of the window that the table owns. For pages 32000 to 33000, window 0
    // gets bits 32000 to 32735 and window 1 gets bits 0 to 264.
    for (quint32 p = std::max(windowStart, table.firstDataPage);
         p <= table.lastDataPage() && p < windowStart + pagesPerBitmapPage; ++p) {
        const quint32 bit = p - windowStart;
        setMapBit(page, 4, bit);
    }
    return page;
}

// Makes the pages one at a time, so the whole file image is not held in memory, only the encoded
// rows. The order is that of allocatePages; a page left out or added would shift all page numbers
// after it.
void JetFileBuilder::write(QIODevice& device) const
{
    const auto put = [&](const QByteArray& page) {
        // A short write counts as failure too. The exception leaves the file unfinished, and
        // writeJetFile removes it.
        if (device.write(page) != page.size())
            fail(device.errorString());
    };
    put(headerPage());
    put(globalMapPage());
    for (const JetTable& table : m_tables)
        put(definitionPage(table));
    for (const JetTable& table : m_tables) {
        for (int i = 0; i < table.dataPageCount(); ++i) {
            const int first = table.pageFirstRows[i];
            const int end = i + 1 < table.dataPageCount() ? table.pageFirstRows[i + 1]
                                                          : static_cast<int>(table.rows.size());
            put(dataPage(table.definitionPage, table.rows.mid(first, end - first)));
        }
    }
    // Collected in the order in which takeMapRow numbered them, then cut into pages of the same 57
    // rows, so that the stored row pointers hit their maps.
    QList<QByteArray> mapRows;
    for (const JetTable& table : m_tables) {
        mapRows.append(usedMapRow(table));
        mapRows.append(freeMapRow(table));
        for (qsizetype i = 0; i < table.longValueMapRows.size(); ++i)
            mapRows.append(QByteArray(mapRowSize, '\0'));
    }
    for (qsizetype first = 0; first < mapRows.size(); first += mapRowsPerPage)
        put(dataPage(0, mapRows.mid(first, mapRowsPerPage)));
    for (const JetTable& table : m_tables) {
        for (int window = 0; window < table.bitmapPages.size(); ++window)
            put(bitmapPage(table, window));
    }
}

} // namespace

// Creates a new file and does not overwrite one. On any failure a DataError or other exception
// passes to the caller and the target name is left as it was.
void writeJetFile(const QString& path, const QList<Table>& tables)
{
    const QFileInfo target(path);
    const QString fileName = target.fileName();
    // The link test is there for a symbolic link whose target is missing: exists() follows the
    // link and reports false.
    if (target.exists() || target.isSymLink())
        throw DataError(QStringLiteral("Cannot write %1: the file exists already.").arg(fileName));
    // Built before a file is opened, so a table that cannot be stored leaves nothing on the disk.
    const JetFileBuilder builder(fileName, tables, QDateTime::currentDateTime());

    // Written under a temporary name beside the target and renamed at the end, so that the
    // name never shows a half-written file; the rename refuses to replace a file.
    const auto problem = [&](const QFile& file) {
        return DataError(QStringLiteral("Cannot write %1: %2").arg(fileName, file.errorString()));
    };
    QFile file;
    do {
        file.setFileName(
            target.absoluteDir().filePath(QStringLiteral(".%1.%2.tmp")
                                              .arg(fileName)
                                              .arg(QRandomGenerator::global()->generate())));
    } while (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && file.exists());
    if (!file.isOpen())
        throw problem(file);
    try {
        builder.write(file);
        // Forces buffered data out while an error can still be reported; the rename must not
        // publish a file whose last pages failed to write.
        if (!file.flush())
            throw problem(file);
        file.close();
        if (!file.rename(target.absoluteFilePath()))
            throw problem(file);
    } catch (...) {
        // The exception already holds its text, so removing the file cannot change the message. At
        // this point the file still has its temporary name, also when the rename was what failed.
        file.remove();
        throw;
    }
}

} // namespace quorvane
