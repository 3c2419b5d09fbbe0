#include "sqlitetables.h"

#include "dataerror.h"
#include "sqliteconnection.h"

#include <QFileInfo>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <sqlite3.h>

namespace quorvane {

namespace {
QString quoted(const QString& identifier)
{
    QString escaped = identifier;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// Binds one value the way SQLite's type affinity keeps it: whole numbers as integers, doubles
// as reals, texts as UTF-8, bytes as blobs; Booleans as 1 or 0, dates as their text.
int bindValue(sqlite3_stmt* statement, int index, const Column& column, const QVariant& value)
{
    if (value.isNull())
        return sqlite3_bind_null(statement, index);
    if (column.type == ColumnType::Boolean)
        return sqlite3_bind_int(statement, index, value.toBool() ? 1 : 0);
    if (column.type == ColumnType::DateTime || value.typeId() == QMetaType::QDateTime) {
        const QByteArray text =
            value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        return sqlite3_bind_text(statement, index, text.constData(), int(text.size()),
                                 SQLITE_TRANSIENT);
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        // SQLite turns a NaN into NULL; its text keeps it apart from a value that is not there.
        if (std::isnan(value.toDouble()))
            return sqlite3_bind_text(statement, index, "nan", 3, SQLITE_STATIC);
        return sqlite3_bind_double(statement, index, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob64(statement, index, bytes.constData(),
                                   static_cast<sqlite3_uint64>(bytes.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text64(statement, index, text.constData(),
                                   static_cast<sqlite3_uint64>(text.size()), SQLITE_TRANSIENT,
                                   SQLITE_UTF8);
    }
    }
}

// Creates each table it is handed and inserts its rows through prepared statements of many
// rows each. The rows go in through SQLite's own interface: Qt's bound values cost more for
// each row than libmdb's reading of it, and Qt hands texts over as UTF-16, in which SQLite
// takes a leading U+FEFF for a byte order mark and drops it.
class SqliteTableSink : public TableSink {
public:
    explicit SqliteTableSink(const SqliteConnection& connection)
        : m_connection(connection), m_database(connection.handle())
    {
        if (!m_database) {
            throw DataError(QStringLiteral("%1 could not be written: it is not open as an SQLite "
                                           "database.")
                                .arg(connection.displayName()));
        }
    }
    ~SqliteTableSink() override
    {
        sqlite3_finalize(m_insertMany);
        sqlite3_finalize(m_insertOne);
    }
    SqliteTableSink(const SqliteTableSink&) = delete;
    SqliteTableSink& operator=(const SqliteTableSink&) = delete;

    void beginTable(const QString& name, const QList<Column>& columns) override
    {
        finishTable();
        QStringList definitions;
        for (const Column& column : columns)
            definitions << quoted(column.name) + QLatin1Char(' ') + sqliteTypeName(column.type);
        QSqlQuery create = m_connection.prepare(
            QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(name), definitions.join(", ")));
        m_connection.exec(create, name);
        m_table = name;
        m_columns = columns;
        if (columns.isEmpty())
            return;
        // One statement for a whole batch of rows spares SQLite most of its work per
        // statement; the rows left over at the end go in one by one.
        const int variables = sqlite3_limit(m_database, SQLITE_LIMIT_VARIABLE_NUMBER, -1);
        m_batchRows = std::clamp(variables / int(columns.size()), 1, 64);
        m_insertMany = prepareInsert(m_batchRows);
        m_insertOne = prepareInsert(1);
        m_batch.reserve(m_batchRows);
    }

    void addRow(const QVariantList& values) override
    {
        if (m_columns.isEmpty())
            return;
        m_batch << values;
        if (m_batch.size() == m_batchRows) {
            insert(m_insertMany, m_batch);
            m_batch.clear();
        }
    }

    // Writes the rows still held; the sink takes no more rows for this table.
    void finishTable()
    {
        for (const QVariantList& row : std::as_const(m_batch))
            insert(m_insertOne, {row});
        m_batch.clear();
        sqlite3_finalize(m_insertMany);
        sqlite3_finalize(m_insertOne);
        m_insertMany = m_insertOne = nullptr;
    }

private:
    sqlite3_stmt* prepareInsert(int rows)
    {
        const QString row =
            QStringLiteral("(") +
            QStringList(m_columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
            QStringLiteral(")");
        const QByteArray sql =
            QStringLiteral("INSERT INTO %1 VALUES %2")
                .arg(quoted(m_table), QStringList(rows, row).join(QStringLiteral(", ")))
                .toUtf8();
        sqlite3_stmt* statement = nullptr;
        check(
            sqlite3_prepare_v2(m_database, sql.constData(), int(sql.size()), &statement, nullptr));
        return statement;
    }

    void insert(sqlite3_stmt* statement, const QList<QVariantList>& rows)
    {
        int index = 0;
        for (const QVariantList& values : rows) {
            for (int i = 0; i < m_columns.size(); ++i)
                check(bindValue(statement, ++index, m_columns[i], values.value(i)));
        }
        const int stepped = sqlite3_step(statement);
        sqlite3_reset(statement);
        if (stepped != SQLITE_DONE)
            check(stepped);
    }

    void check(int result) const
    {
        if (result != SQLITE_OK) {
            throw DataError(
                QStringLiteral("Table %1 in %2 could not be written: %3")
                    .arg(m_table, m_connection.displayName(),
                         sqliteProblem(result, QString::fromUtf8(sqlite3_errmsg(m_database)))));
        }
    }

    const SqliteConnection& m_connection;
    sqlite3* m_database;
    QString m_table;
    QList<Column> m_columns;
    int m_batchRows = 1;
    QList<QVariantList> m_batch;
    sqlite3_stmt* m_insertMany = nullptr;
    sqlite3_stmt* m_insertOne = nullptr;
};
} // namespace

void writeSqliteFile(const QString& path, SqliteConnection::Mode mode,
                     const std::function<void(TableSink&)>& fill)
{
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        throw DataError(QStringLiteral("%1 exists already.").arg(path));
    SqliteConnection connection(path, mode);
    SqliteTableSink sink(connection);
    connection.inTransaction([&] {
        fill(sink);
        sink.finishTable();
    });
}

void writeSqliteTables(const QString& path, const QList<Table>& tables)
{
    writeSqliteFile(path, SqliteConnection::Mode::ReadWrite, [&](TableSink& sink) {
        for (const Table& table : tables) {
            sink.beginTable(table.name, table.columns);
            for (const QVariantList& row : table.rows)
                sink.addRow(row);
        }
    });
}

Table readSqliteTable(const SqliteConnection& connection, const QString& tableName)
{
    connection.requireFields(tableName, {});
    Table table;
    table.name = tableName;

    QSqlQuery info =
        connection.prepare(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(tableName)));
    connection.exec(info, tableName);
    while (info.next())
        table.columns << Column{info.value(1).toString(),
                                columnTypeFromSqlite(info.value(2).toString())};

    QSqlQuery rows = connection.prepare(
        QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(quoted(tableName)));
    connection.exec(rows, tableName);
    while (rows.next()) {
        QVariantList values;
        for (int i = 0; i < table.columns.size(); ++i) {
            const QVariant value = rows.value(i);
            values << (value.isNull() ? QVariant() : value);
        }
        table.rows << values;
    }
    return table;
}

} // namespace quorvane
