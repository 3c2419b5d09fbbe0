#include "savedgamesstore.h"

#include "accessconverter.h"
#include "dataerror.h"
#include "fileformat.h"
#include "numbertext.h"
#include "sqliteconnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlRecord>
#include <filesystem>
#include <limits>

namespace quorvane {

const QString SavedGamesStore::tableName = QStringLiteral("OutPut");
const QString SavedGamesStore::archiveTableName = QStringLiteral("Archive");

namespace {
const QString savedGamesKind = QStringLiteral("a saved-games file");
const QStringList fields{"HomeTeam",       "VisitingTeam", "PFHomeTeam",
                         "PFVisitingTeam", "HomeLine",     "VisitingLine"};

// Beside the six fields, the model that predicted the game: a file written before the program
// recorded it lacks the column, and gets it, empty for its rows, when it is next written.
const QString modelField = QStringLiteral("Model");

const QString createTable =
    QStringLiteral("CREATE TABLE OutPut (HomeTeam TEXT, VisitingTeam TEXT, PFHomeTeam TEXT, "
                   "PFVisitingTeam TEXT, HomeLine REAL, VisitingLine REAL, Model TEXT)");

// A sheet is the saved games of one week: each row carries its sheet's number, week and time.
const QStringList sheetFields{"Sheet", "Week", "Archived"};
const QString createArchive = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS Archive (Sheet INTEGER, Week INTEGER, Archived TEXT, "
    "HomeTeam TEXT, VisitingTeam TEXT, PFHomeTeam TEXT, PFVisitingTeam TEXT, HomeLine REAL, "
    "VisitingLine REAL, Model TEXT)");

QVariant lineValue(const std::optional<double>& line)
{
    return line ? QVariant(*line) : QVariant(QMetaType::fromType<double>());
}

bool hasField(const SqliteConnection& connection, const QString& table, const QString& field)
{
    return connection.database().record(table).indexOf(field) >= 0;
}

// The column of the model in the table (OutPut or Archive, the store's own names), where a file
// written before it lacks it; runs inside the caller's transaction.
void addModelColumn(const SqliteConnection& connection, const QString& table)
{
    if (hasField(connection, table, modelField))
        return;
    QSqlQuery add =
        connection.prepare(QStringLiteral("ALTER TABLE %1 ADD COLUMN Model TEXT").arg(table));
    connection.exec(add, table);
}

// The fields a query of the table reads: the six, and the model, or NULL where the table has
// no such column.
QString selectedFields(const SqliteConnection& connection, const QString& table)
{
    return fields.join(", ") + (hasField(connection, table, modelField) ? QStringLiteral(", Model")
                                                                        : QStringLiteral(", NULL"));
}

void insertGame(const SqliteConnection& connection, const SavedGame& game)
{
    addModelColumn(connection, SavedGamesStore::tableName);
    QSqlQuery insert = connection.prepare(QStringLiteral(
        "INSERT INTO OutPut (HomeTeam, VisitingTeam, PFHomeTeam, PFVisitingTeam, HomeLine, "
        "VisitingLine, Model) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    insert.addBindValue(game.homeTeam);
    insert.addBindValue(game.visitingTeam);
    insert.addBindValue(game.pfHomeTeam);
    insert.addBindValue(game.pfVisitingTeam);
    insert.addBindValue(lineValue(game.homeLine));
    insert.addBindValue(lineValue(game.visitingLine));
    insert.addBindValue(game.model.isEmpty() ? QVariant(QMetaType::fromType<QString>())
                                             : QVariant(game.model));
    connection.exec(insert, SavedGamesStore::tableName);
}

// The saved game whose six fields and model stand in a query's columns from first on.
SavedGame gameFromQuery(const QSqlQuery& query, int first = 0)
{
    return SavedGame{
        query.value(first).toString(),           query.value(first + 1).toString(),
        query.value(first + 2).toString(),       query.value(first + 3).toString(),
        numberFromValue(query.value(first + 4)), numberFromValue(query.value(first + 5)),
        query.value(first + 6).toString()};
}

// The name of a saved-games file being made, before it takes the place of the file at path.
QString newFileName(const QString& path)
{
    return path + QStringLiteral(".new");
}

// A name beside the file that nothing else uses, for a file being made or a backup.
QString freeName(const QString& base)
{
    QString candidate = base;
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = base + QLatin1Char('.') + QString::number(n);
    return candidate;
}

// Makes a new saved-games file under a temporary name, fills it, and moves it into place in
// one rename, so the name never stands for a half-written file.
void writeNewStore(const QString& path, const QList<SavedGame>& games)
{
    const QString partial = freeName(newFileName(path));
    try {
        SqliteConnection connection(partial, SqliteConnection::Mode::ReadWrite,
                                    QFileInfo(path).fileName());
        connection.inTransaction([&] {
            QSqlQuery create = connection.prepare(createTable);
            connection.exec(create, SavedGamesStore::tableName);
            for (const SavedGame& game : games)
                insertGame(connection, game);
        });
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    std::error_code error;
    std::filesystem::rename(partial.toStdString(), path.toStdString(), error);
    if (error) {
        QFile::remove(partial);
        throw DataError(
            QStringLiteral("%1 could not be written: %2")
                .arg(QFileInfo(path).fileName(), QString::fromStdString(error.message())));
    }
}

QList<SavedGame> readGames(const SqliteConnection& connection)
{
    QSqlQuery query =
        connection.prepare(QStringLiteral("SELECT %1 FROM OutPut ORDER BY rowid")
                               .arg(selectedFields(connection, SavedGamesStore::tableName)));
    connection.exec(query, SavedGamesStore::tableName);
    QList<SavedGame> games;
    while (query.next())
        games << gameFromQuery(query);
    return games;
}

QList<SavedGame> gamesOfAccessFile(const QString& path, AccessConverter& converter)
{
    SqliteConnection copy(converter.convert(path, savedGamesKind), SqliteConnection::Mode::ReadOnly,
                          QFileInfo(path).fileName());
    copy.requireFields(SavedGamesStore::tableName, fields);
    return readGames(copy);
}
} // namespace

SavedGamesStore::SavedGamesStore(const QString& path, AccessConverter& converter)
{
    const QString name = QFileInfo(path).fileName();
    switch (detectFileFormat(path)) {
    case FileFormat::Missing:
        writeNewStore(path, {});
        break;
    case FileFormat::Jet: {
        const QList<SavedGame> games = gamesOfAccessFile(path, converter);
        const QString backup = freeName(path + QStringLiteral(".bak"));
        if (!QFile::copy(path, backup))
            throw DataError(
                QStringLiteral("%1 could not be converted: no backup could be made.").arg(name));
        writeNewStore(path, games);
        m_backupPath = backup;
        break;
    }
    case FileFormat::Sqlite:
        break;
    case FileFormat::Folder:
        throw DataError(folderInPlaceMessage(name, savedGamesKind));
    case FileFormat::Unknown:
        throw DataError(damagedFileMessage(name, savedGamesKind));
    }
    m_connection =
        std::make_unique<SqliteConnection>(path, SqliteConnection::Mode::ReadWrite, name);
    try {
        m_connection->tableNames(); // a damaged file fails here, before any table is read
    } catch (const DataError&) {
        throw DataError(damagedFileMessage(name, savedGamesKind));
    }
    m_connection->requireFields(tableName, fields);
}

SavedGamesStore::~SavedGamesStore() = default;

void SavedGamesStore::removeUnfinishedFiles(const QString& path)
{
    const QFileInfo file(path);
    const QString partial = newFileName(file.fileName());
    QDir folder = file.absoluteDir();
    const QStringList names = folder.entryList(
        {partial, partial + QStringLiteral(".*"), partial + QStringLiteral("-journal")},
        QDir::Files | QDir::Hidden);
    for (const QString& name : names)
        folder.remove(name);
}

int SavedGamesStore::count() const
{
    QSqlQuery query = m_connection->prepare(QStringLiteral("SELECT COUNT(*) FROM OutPut"));
    m_connection->exec(query, tableName);
    return query.next() ? query.value(0).toInt() : 0;
}

bool SavedGamesStore::recordsModels() const
{
    return hasField(*m_connection, tableName, modelField);
}

QList<SavedGame> SavedGamesStore::games() const
{
    return readGames(*m_connection);
}

QList<qint64> SavedGamesStore::gamesNaming(const QString& team, const QString& otherTeam) const
{
    QSqlQuery query = m_connection->prepare(
        QStringLiteral("SELECT rowid FROM OutPut WHERE HomeTeam = ? OR VisitingTeam = ? OR "
                       "HomeTeam = ? OR VisitingTeam = ? ORDER BY rowid"));
    query.addBindValue(team);
    query.addBindValue(team);
    query.addBindValue(otherTeam);
    query.addBindValue(otherTeam);
    m_connection->exec(query, tableName);
    QList<qint64> rowIds;
    while (query.next())
        rowIds << query.value(0).toLongLong();
    return rowIds;
}

void SavedGamesStore::remove(qint64 rowId)
{
    m_connection->inTransaction([&] { removeAll({rowId}); });
}

void SavedGamesStore::add(const SavedGame& game)
{
    m_connection->inTransaction([&] { insertGame(*m_connection, game); });
}

void SavedGamesStore::replaceGamesOfTeams(const SavedGame& game)
{
    m_connection->inTransaction([&] {
        removeAll(gamesNaming(game.homeTeam, game.visitingTeam));
        insertGame(*m_connection, game);
    });
}

void SavedGamesStore::ClearSavedGames()
{
    m_connection->inTransaction([&] { clearAll(); });
}

void SavedGamesStore::archiveAndClear(int week, const QDateTime& archived)
{
    m_connection->inTransaction([&] {
        if (count() > 0)
            archive(week, archived);
        clearAll();
    });
}

QList<ArchivedSheet> SavedGamesStore::archivedSheets() const
{
    if (!m_connection->tableNames().contains(archiveTableName, Qt::CaseInsensitive))
        return {};
    m_connection->requireFields(archiveTableName, sheetFields + fields);
    QSqlQuery query = m_connection->prepare(
        QStringLiteral("SELECT %1, %2 FROM Archive ORDER BY Sheet, rowid")
            .arg(sheetFields.join(", "), selectedFields(*m_connection, archiveTableName)));
    m_connection->exec(query, archiveTableName);
    QList<ArchivedSheet> sheets;
    while (query.next()) {
        const qint64 sheet = query.value(0).toLongLong();
        if (sheets.isEmpty() || sheets.last().sheet != sheet) {
            sheets << ArchivedSheet{
                sheet,
                query.value(1).toInt(),
                QDateTime::fromString(query.value(2).toString(), Qt::ISODate).toLocalTime(),
                {}};
        }
        sheets.last().games << gameFromQuery(query, int(sheetFields.size()));
    }
    return sheets;
}

void SavedGamesStore::clearAll()
{
    QSqlQuery clear = m_connection->prepare(QStringLiteral("DELETE FROM OutPut"));
    m_connection->exec(clear, tableName);
}

// Copies OutPut into the archive row by row, the values exactly as stored, as the next sheet;
// then drops the sheets beyond the limit, oldest first. Runs inside the caller's transaction.
void SavedGamesStore::archive(int week, const QDateTime& archived)
{
    QSqlQuery create = m_connection->prepare(createArchive);
    m_connection->exec(create, archiveTableName);
    m_connection->requireFields(archiveTableName, sheetFields + fields);

    QSqlQuery last =
        m_connection->prepare(QStringLiteral("SELECT COALESCE(MAX(Sheet), 0) FROM Archive"));
    m_connection->exec(last, archiveTableName);
    const qint64 lastSheet = last.next() ? last.value(0).toLongLong() : 0;
    // Only a file written by other software numbers a sheet so high.
    if (lastSheet == std::numeric_limits<qint64>::max()) {
        throw DataError(QStringLiteral("Table Archive in %1 has no sheet number left for another "
                                       "week: its last sheet is numbered %2.")
                            .arg(m_connection->displayName(), QString::number(lastSheet)));
    }
    const qint64 sheet = lastSheet + 1;

    addModelColumn(*m_connection, archiveTableName);
    QSqlQuery copy = m_connection->prepare(
        QStringLiteral("INSERT INTO Archive (%1, Model) SELECT ?, ?, ?, %2 FROM OutPut ORDER BY "
                       "rowid")
            .arg((sheetFields + fields).join(", "), selectedFields(*m_connection, tableName)));
    copy.addBindValue(sheet);
    copy.addBindValue(week);
    copy.addBindValue(archived.toUTC().toString(Qt::ISODate));
    m_connection->exec(copy, archiveTableName);

    QSqlQuery drop = m_connection->prepare(
        QStringLiteral("DELETE FROM Archive WHERE Sheet NOT IN (SELECT DISTINCT Sheet FROM Archive "
                       "ORDER BY Sheet DESC LIMIT ?)"));
    drop.addBindValue(archivedSheetLimit);
    m_connection->exec(drop, archiveTableName);
}

void SavedGamesStore::removeAll(const QList<qint64>& rowIds)
{
    QSqlQuery remove = m_connection->prepare(QStringLiteral("DELETE FROM OutPut WHERE rowid = ?"));
    for (const qint64 rowId : rowIds) {
        remove.bindValue(0, rowId);
        m_connection->exec(remove, tableName);
    }
}

} // namespace quorvane
