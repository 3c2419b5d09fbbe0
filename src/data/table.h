#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace quorvane {

// The column types an Access table may hold, by their Jet type codes.
enum class ColumnType {
    Boolean = 0x01,
    Byte = 0x02,
    Integer = 0x03, // 16-bit
    Long = 0x04,    // 32-bit
    Currency = 0x05,
    Single = 0x06,
    Double = 0x07,
    DateTime = 0x08,
    Binary = 0x09,
    Text = 0x0A,
    OLE = 0x0B,
    Memo = 0x0C,
};

struct Column {
    QString name;
    ColumnType type = ColumnType::Text;
    int textLength = 255; // characters; used by Text columns only
};

// A whole table held in memory: the common form between Access files, SQLite files and the
// season builder. Values are QVariants: bool, int/qint64, double (Single values as double,
// Currency as double), QDateTime, QByteArray, QString; a null QVariant is NULL.
struct Table {
    QString name;
    QList<Column> columns;
    QList<QVariantList> rows;

    int columnIndex(const QString& columnName) const;
};

// Where a reader hands the tables it reads, one row at a time, so that a table of any length
// need never be held whole.
class TableSink {
public:
    virtual ~TableSink() = default;
    // Starts the next table; the rows that follow belong to it.
    virtual void beginTable(const QString& name, const QList<Column>& columns) = 0;
    virtual void addRow(const QVariantList& values) = 0;
};

// Collects what it is handed into whole tables.
class TableCollector : public TableSink {
public:
    void beginTable(const QString& name, const QList<Column>& columns) override;
    void addRow(const QVariantList& values) override;

    QList<Table> tables;
};

// The type name a column carries in an SQLite copy. Chosen so that SQLite's type affinity
// keeps every value as it was bound, and so that the original type can be told again.
QString sqliteTypeName(ColumnType type);
ColumnType columnTypeFromSqlite(const QString& declaredType);
QString columnTypeName(ColumnType type);

} // namespace quorvane
