#include "sqlitetables.h"

#include "dataerror.h"
#include "sqliteconnection.h"

#include <QFileInfo>
#include <QSqlRecord>

namespace quorvane {

namespace {
QString quoted(const QString& identifier)
{
    QString escaped = identifier;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QVariant boundValue(const Column& column, const QVariant& value)
{
    if (value.isNull())
        return value;
    switch (column.type) {
    case ColumnType::Boolean:
        return value.toBool() ? 1 : 0;
    case ColumnType::DateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default:
        return value;
    }
}
} // namespace

void writeSqliteTables(const QString& path, const QList<Table>& tables)
{
    if (QFileInfo::exists(path))
        throw DataError(QStringLiteral("%1 exists already.").arg(path));
    SqliteConnection connection(path, SqliteConnection::Mode::ReadWrite);
    connection.inTransaction([&] {
        for (const Table& table : tables) {
            QStringList definitions;
            QStringList placeholders;
            for (const Column& column : table.columns) {
                definitions << quoted(column.name) + QLatin1Char(' ') + sqliteTypeName(column.type);
                placeholders << QStringLiteral("?");
            }
            QSqlQuery create =
                connection.prepare(QStringLiteral("CREATE TABLE %1 (%2)")
                                       .arg(quoted(table.name), definitions.join(", ")));
            connection.exec(create, table.name);
            if (table.columns.isEmpty())
                continue;

            QSqlQuery insert =
                connection.prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)")
                                       .arg(quoted(table.name), placeholders.join(", ")));
            for (const QVariantList& row : table.rows) {
                for (int i = 0; i < table.columns.size(); ++i)
                    insert.bindValue(i, boundValue(table.columns[i], row.value(i)));
                connection.exec(insert, table.name);
            }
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
