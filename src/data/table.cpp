/*
 * Gathers rows pushed through the sink interface into in-memory tables, and translates column
 * types to and from their SQLite names. One name table serves both directions, so a type written
 * as a declared SQLite name is read back as the same type. The collector needs a table begun
 * before its first row.
 */
#include "table.h"

namespace quorvane {

int Table::columnIndex(const QString& columnName) const
{
    for (int i = 0; i < columns.size(); ++i) {
        // Case is ignored, so "week" finds "Week"; if several names match, the leftmost column
        // wins.
        if (columns[i].name.compare(columnName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void TableCollector::beginTable(const QString& name, const QList<Column>& columns)
{
    tables << Table{name, columns, {}};
}

void TableCollector::addRow(const QVariantList& values)
{
    // Rows go to the table begun last; calling last() on an empty list is invalid, so beginTable
    // must come first.
    tables.last().rows << values;
}

namespace {
struct TypeNames {
    ColumnType type;
    const char* sqlite;
    const char* display;
};

// SQLite affinities: *INT* -> INTEGER, *CHAR*/*TEXT* -> TEXT, FLOA/DOUB -> REAL, BLOB -> BLOB,
// anything else NUMERIC (which keeps bound integers, doubles and blobs as they are).
constexpr TypeNames typeNames[] = {
    {ColumnType::Boolean, "BOOLEAN", "Boolean"},
    {ColumnType::Byte, "TINYINT", "Byte"},
    {ColumnType::Integer, "SMALLINT", "Integer"},
    {ColumnType::Long, "INTEGER", "Long"},
    {ColumnType::Currency, "CURRENCY", "Currency"},
    {ColumnType::Single, "FLOAT", "Single"},
    {ColumnType::Double, "DOUBLE", "Double"},
    {ColumnType::DateTime, "DATETIME", "DateTime"},
    {ColumnType::Binary, "BINARY", "Binary"},
    {ColumnType::Text, "TEXT", "Text"},
    {ColumnType::OLE, "BLOB", "OLE"},
    {ColumnType::Memo, "LONGTEXT", "Memo"},
};
} // namespace

QString sqliteTypeName(ColumnType type)
{
    for (const auto& names : typeNames) {
        if (names.type == type)
            return QString::fromLatin1(names.sqlite);
    }
    return QStringLiteral("TEXT");
}

ColumnType columnTypeFromSqlite(const QString& declaredType)
{
    const QString upper = declaredType.trimmed().toUpper();
    for (const auto& names : typeNames) {
        // Whole names are tried before fragments: "SMALLINT" gives Integer here, while the INT
        // test below would make it Long.
        if (upper == QLatin1String(names.sqlite))
            return names.type;
    }
    // A file made by another program: fall back on SQLite's own affinity rules.
    if (upper.contains(QLatin1String("INT")))
        return ColumnType::Long;
    // Tested after INT, so "FLOATING POINT" has already become Long through the end of "POINT".
    if (upper.contains(QLatin1String("REAL")) || upper.contains(QLatin1String("FLOA")) ||
        upper.contains(QLatin1String("DOUB")))
        return ColumnType::Double;
    if (upper.contains(QLatin1String("BLOB")))
        return ColumnType::OLE;
    // Takes "VARCHAR(20)", but also "DECIMAL(10,2)" and a column declared without a type.
    return ColumnType::Text;
}

QString columnTypeName(ColumnType type)
{
    for (const auto& names : typeNames) {
        if (names.type == type)
            return QString::fromLatin1(names.display);
    }
    return QStringLiteral("Text");
}

} // namespace quorvane
