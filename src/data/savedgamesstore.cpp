#include "savedgamesstore.h"

#include "accessconverter.h"
#include "dataerror.h"
#include "fileformat.h"
#include "numbertext.h"
#include "sqliteconnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <filesystem>
#include <limits>
#include <sqlite3.h>

namespace quorvane {

const QString SavedGamesStore::tableName = QStringLiteral("OutPut");
const QString SavedGamesStore::archiveTableName = QStringLiteral("Archive");

namespace {
const QString savedGamesKind = QStringLiteral("a saved-games file");
const QStringList fields{"HomeTeam",       "VisitingTeam", "PFHomeTeam",
                         "PFVisitingTeam", "HomeLine",     "VisitingLine"};
// Beside a saved game's fields, the week it was saved for and the model that predicted it:
// NULL in a file written before the program recorded them.
const QString seasonField = QStringLiteral("Season");
const QString weekField = QStringLiteral("Week");
const QString modelField = QStringLiteral("Model");

const QString createTable = QStringLiteral(
    "CREATE TABLE OutPut (HomeTeam TEXT, VisitingTeam TEXT, PFHomeTeam TEXT, "
    "PFVisitingTeam TEXT, HomeLine REAL, VisitingLine REAL, Season INTEGER, Week INTEGER, "
    "Model TEXT)");

// A sheet is the saved games of one week: each row carries its sheet's number, week and time,
// and the week's season (NULL where it was not known).
const QStringList sheetFields{"Sheet", "Week", "Archived"};
const QString createArchive = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS Archive (Sheet INTEGER, Week INTEGER, Archived TEXT, "
    "HomeTeam TEXT, VisitingTeam TEXT, PFHomeTeam TEXT, PFVisitingTeam TEXT, HomeLine REAL, "
    "VisitingLine REAL, Season INTEGER, Model TEXT)");

QVariant lineValue(const std::optional<double>& line)
{
    return line ? QVariant(*line) : QVariant(QMetaType::fromType<double>());
}

QVariant wholeValue(const std::optional<int>& number)
{
    return number ? QVariant(*number) : QVariant(QMetaType::fromType<int>());
}

std::optional<int> wholeOfValue(const QVariant& value)
{
    return value.isNull() ? std::nullopt : std::optional<int>(value.toInt());
}

void insertGame(const SqliteConnection& connection, const SavedGame& game,
                const std::optional<SavedFor>& savedFor)
{
    QSqlQuery insert = connection.prepare(QStringLiteral(
        "INSERT INTO OutPut (HomeTeam, VisitingTeam, PFHomeTeam, PFVisitingTeam, HomeLine, "
        "VisitingLine, Season, Week, Model) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    insert.addBindValue(game.homeTeam);
    insert.addBindValue(game.visitingTeam);
    insert.addBindValue(game.pfHomeTeam);
    insert.addBindValue(game.pfVisitingTeam);
    insert.addBindValue(lineValue(game.homeLine));
    insert.addBindValue(lineValue(game.visitingLine));
    insert.addBindValue(wholeValue(savedFor ? savedFor->season : std::nullopt));
    insert.addBindValue(wholeValue(savedFor ? std::optional<int>(savedFor->week) : std::nullopt));
    insert.addBindValue(game.model.isEmpty() ? QVariant(QMetaType::fromType<QString>())
                                             : QVariant(game.model));
    connection.exec(insert, SavedGamesStore::tableName);
}

bool hasFields(const SqliteConnection& connection, const QString& table, const QStringList& names)
{
    return std::all_of(names.begin(), names.end(),
                       [&](const QString& name) { return connection.hasField(table, name); });
}

// A file written before the program recorded the week and model of each game and the season
// of each sheet gets the columns, empty, when it is next written: its games record no week and
// no model, its sheets no season. A table Archive of other software is left as it is. Runs
// inside the caller's transaction; returns true when the file had them all already.
bool addRecordColumns(const SqliteConnection& connection)
{
    struct Column {
        QString table;
        QString field;
        QString type;
    };
    const QString& saved = SavedGamesStore::tableName;
    const QString& archive = SavedGamesStore::archiveTableName;
    QList<Column> wanted{{saved, seasonField, QStringLiteral("INTEGER")},
                         {saved, weekField, QStringLiteral("INTEGER")},
                         {saved, modelField, QStringLiteral("TEXT")}};
    if (hasFields(connection, archive, sheetFields + fields)) {
        wanted << Column{archive, seasonField, QStringLiteral("INTEGER")}
               << Column{archive, modelField, QStringLiteral("TEXT")};
    }
    bool hadAll = true;
    for (const Column& column : wanted) {
        if (connection.hasField(column.table, column.field))
            continue;
        QSqlQuery add = connection.prepare(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                                               .arg(column.table, column.field, column.type));
        connection.exec(add, column.table);
        hadAll = false;
    }
    return hadAll;
}

// The column of a table that a query reads, or NULL where a file written before the program
// recorded it lacks it.
QString fieldOrNull(const SqliteConnection& connection, const QString& table, const QString& field)
{
    return connection.hasField(table, field) ? field : QStringLiteral("NULL");
}

// The fields a query of a table reads for its saved games: the six and the model.
QString gameFields(const SqliteConnection& connection, const QString& table)
{
    return fields.join(", ") + QStringLiteral(", ") + fieldOrNull(connection, table, modelField);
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

// A copy of the whole SQLite file of the connection at copy, page for page, whatever its
// tables hold, taken while no other connection changes the file.
void copySqliteFile(const SqliteConnection& connection, const QString& copy)
{
    sqlite3* target = nullptr;
    int result = sqlite3_open_v2(QFile::encodeName(copy).constData(), &target,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (result == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(target, "main", connection.handle(), "main");
        result = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(target);
        if (backup)
            sqlite3_backup_finish(backup);
        if (result == SQLITE_DONE)
            result = SQLITE_OK;
    }
    const QString reason = target ? QString::fromUtf8(sqlite3_errmsg(target)) : QString();
    sqlite3_close(target);
    if (result != SQLITE_OK) {
        QFile::remove(copy);
        throw DataError(QStringLiteral("%1 could not be written: %2")
                            .arg(QFileInfo(copy).fileName(), sqliteProblem(result, reason)));
    }
}

// Takes a table out of the file's list of tables, for a table too damaged for DROP TABLE, and
// then rebuilds the file without its pages (where nobody else has the file open meanwhile; else
// they stay unused until it is rebuilt).
void forgetTable(const SqliteConnection& connection, const QString& table)
{
    const auto run = [&](const QString& sql, const QVariantList& values = {}) {
        QSqlQuery query = connection.prepare(sql);
        for (const QVariant& value : values)
            query.addBindValue(value);
        connection.exec(query, table);
    };
    run(QStringLiteral("PRAGMA writable_schema=ON"));
    try {
        connection.inTransaction([&] {
            run(QStringLiteral("DELETE FROM sqlite_master WHERE tbl_name = ? COLLATE NOCASE"),
                {table});
        });
    } catch (...) {
        run(QStringLiteral("PRAGMA writable_schema=RESET"));
        throw;
    }
    run(QStringLiteral("PRAGMA writable_schema=RESET"));
    try {
        run(QStringLiteral("VACUUM"));
    } catch (const DataError&) {
        // The file holds the table's pages unused until it is rebuilt; nothing is lost.
    }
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
                insertGame(connection, game, std::nullopt);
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
                               .arg(gameFields(connection, SavedGamesStore::tableName)));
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

SavedGamesStore::SavedGamesStore(const QString& path, AccessConverter& converter, Access access)
{
    const QString name = QFileInfo(path).fileName();
    const bool readOnly = access == Access::ReadOnly;
    QString opened = path; // the file read: a read-only look at an Access file reads its copy
    switch (detectFileFormat(path)) {
    case FileFormat::Missing:
        if (readOnly) {
            // Nothing saved yet, and nothing to make for a look.
            m_connection = std::make_unique<SqliteConnection>(
                QStringLiteral(":memory:"), SqliteConnection::Mode::Throwaway, name);
            QSqlQuery create = m_connection->prepare(createTable);
            m_connection->exec(create, tableName);
            return;
        }
        writeNewStore(path, {});
        break;
    case FileFormat::Jet: {
        if (readOnly) {
            opened = converter.convert(path, savedGamesKind);
            break;
        }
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
    m_connection = std::make_unique<SqliteConnection>(
        opened, readOnly ? SqliteConnection::Mode::ReadOnly : SqliteConnection::Mode::ReadWrite,
        name);
    try {
        m_connection->tableNames(); // a damaged file fails here, before any table is read
    } catch (const FileInUse&) {
        throw; // sound, as far as anyone can tell, but locked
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
    // Compared as text, as the week folder's leftovers are (tidyWeekFolder).
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        if (name == partial || name.startsWith(partial + QLatin1Char('.')) ||
            name == partial + QStringLiteral("-journal"))
            folder.remove(name);
    }
}

void SavedGamesStore::rollBackUnfinishedChange(const QString& path)
{
    if (!QFileInfo::exists(path + QStringLiteral("-journal")) ||
        detectFileFormat(path) != FileFormat::Sqlite)
        return;
    const QString name = QFileInfo(path).fileName();
    try {
        // SQLite rolls a hot journal back on the first read of a connection that may write.
        const SqliteConnection connection(path, SqliteConnection::Mode::ReadWrite, name);
        connection.tableNames();
    } catch (const FileInUse&) {
        throw;
    } catch (const DataError& error) {
        throw DataError(QStringLiteral("%1 holds a change to the saved games that was left "
                                       "unfinished, and it cannot be taken back here (%2). "
                                       "Starting the program finishes it.")
                            .arg(name, error.message()));
    }
}

int SavedGamesStore::count() const
{
    QSqlQuery query = m_connection->prepare(QStringLiteral("SELECT COUNT(*) FROM OutPut"));
    m_connection->exec(query, tableName);
    return query.next() ? query.value(0).toInt() : 0;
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

void SavedGamesStore::add(const SavedGame& game, const std::optional<SavedFor>& savedFor)
{
    m_connection->inTransaction([&] {
        addMissingColumns();
        insertGame(*m_connection, game, savedFor);
    });
}

void SavedGamesStore::replaceGamesOfTeams(const SavedGame& game, const SavedFor& savedFor)
{
    m_connection->inTransaction([&] {
        addMissingColumns();
        removeAll(gamesNaming(game.homeTeam, game.visitingTeam));
        insertGame(*m_connection, game, savedFor);
    });
}

QList<std::optional<SavedFor>> SavedGamesStore::weeksSavedFor() const
{
    if (!m_connection->hasField(tableName, weekField))
        return QList<std::optional<SavedFor>>(count(), std::nullopt);
    QSqlQuery query =
        m_connection->prepare(QStringLiteral("SELECT Season, Week FROM OutPut ORDER BY rowid"));
    m_connection->exec(query, tableName);
    QList<std::optional<SavedFor>> weeks;
    while (query.next()) {
        if (query.value(1).isNull())
            weeks << std::nullopt;
        else
            weeks << SavedFor{wholeOfValue(query.value(0)), query.value(1).toInt()};
    }
    return weeks;
}

void SavedGamesStore::ClearSavedGames()
{
    m_connection->inTransaction([&] { clearAll(); });
}

bool SavedGamesStore::archiveOtherWeeks(const SavedFor& current,
                                        const std::optional<int>& unrecordedWeek,
                                        const QDateTime& archived)
{
    bool moved = false;
    m_connection->inTransaction([&] {
        if (count() == 0)
            return;
        addMissingColumns();
        // The other weeks, in the order of their first games.
        QSqlQuery weeks = m_connection->prepare(
            QStringLiteral("SELECT Season, Week FROM OutPut WHERE Week IS NOT NULL AND NOT "
                           "(Week = ? AND Season IS ?) GROUP BY Season, Week ORDER BY MIN(rowid)"));
        weeks.addBindValue(current.week);
        weeks.addBindValue(wholeValue(current.season));
        m_connection->exec(weeks, tableName);
        QList<SavedFor> others;
        while (weeks.next())
            others << SavedFor{wholeOfValue(weeks.value(0)), weeks.value(1).toInt()};

        for (const SavedFor& other : others) {
            archive(QStringLiteral("Week = ? AND Season IS ?"),
                    {other.week, wholeValue(other.season)}, other, archived);
            moved = true;
        }
        if (unrecordedWeek && gamesWhere(QStringLiteral("Week IS NULL"), {}) > 0) {
            archive(QStringLiteral("Week IS NULL"), {}, SavedFor{std::nullopt, *unrecordedWeek},
                    archived);
            moved = true;
        }
    });
    return moved;
}

QList<ArchivedSheet> SavedGamesStore::archivedSheets() const
{
    if (!m_connection->tableNames().contains(archiveTableName, Qt::CaseInsensitive))
        return {};
    m_connection->requireFields(archiveTableName, sheetFields + fields);
    // A sheet archived before the program recorded seasons has none, its games no model.
    QSqlQuery query = m_connection->prepare(
        QStringLiteral("SELECT %1, %2, %3 FROM Archive ORDER BY Sheet, rowid")
            .arg(sheetFields.join(", "), gameFields(*m_connection, archiveTableName),
                 fieldOrNull(*m_connection, archiveTableName, seasonField)));
    const int seasonColumn = int(sheetFields.size() + fields.size()) + 1;
    m_connection->exec(query, archiveTableName);
    QList<ArchivedSheet> sheets;
    while (query.next()) {
        const qint64 sheet = query.value(0).toLongLong();
        if (sheets.isEmpty() || sheets.last().sheet != sheet) {
            sheets << ArchivedSheet{
                sheet,
                query.value(1).toInt(),
                QDateTime::fromString(query.value(2).toString(), Qt::ISODate).toLocalTime(),
                {},
                wholeOfValue(query.value(seasonColumn))};
        }
        sheets.last().games << gameFromQuery(query, int(sheetFields.size()));
    }
    return sheets;
}

bool SavedGamesStore::recordsModels() const
{
    return m_connection->hasField(tableName, modelField);
}

void SavedGamesStore::addMissingColumns()
{
    // Columns once there stay there; one added in a transaction that fails is looked for again.
    if (!m_hasRecordColumns)
        m_hasRecordColumns = addRecordColumns(*m_connection);
}

void SavedGamesStore::clearAll()
{
    QSqlQuery clear = m_connection->prepare(QStringLiteral("DELETE FROM OutPut"));
    m_connection->exec(clear, tableName);
}

qint64 SavedGamesStore::gamesWhere(const QString& condition, const QVariantList& values) const
{
    QSqlQuery query = m_connection->prepare(
        QStringLiteral("SELECT COUNT(*) FROM OutPut WHERE %1").arg(condition));
    for (const QVariant& value : values)
        query.addBindValue(value);
    m_connection->exec(query, tableName);
    return query.next() ? query.value(0).toLongLong() : 0;
}

qint64 SavedGamesStore::lastSheetOfSoundArchive() const
{
    const QString name = m_connection->displayName();
    qint64 lastSheet = 0;
    try {
        m_connection->requireFields(archiveTableName,
                                    sheetFields + fields + QStringList{seasonField, modelField});
        QSqlQuery check = m_connection->prepare(QStringLiteral("PRAGMA quick_check(Archive)"));
        m_connection->exec(check, archiveTableName);
        const QString found = check.next() ? check.value(0).toString() : QString();
        if (found != QLatin1String("ok")) {
            // SQLite heads its findings with the database's name; the first finding says it.
            QStringList findings = found.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            findings.removeIf([](const QString& line) { return line.startsWith("***"); });
            throw DataError(
                QStringLiteral("Table Archive in %1 is damaged: %2.").arg(name, findings.value(0)));
        }
        QSqlQuery last =
            m_connection->prepare(QStringLiteral("SELECT COALESCE(MAX(Sheet), 0) FROM Archive"));
        m_connection->exec(last, archiveTableName);
        lastSheet = last.next() ? last.value(0).toLongLong() : 0;
    } catch (const FileInUse&) {
        throw;
    } catch (const DataError& error) {
        throw DamagedArchive(error.message());
    }
    // Only a file written by other software numbers a sheet so high.
    if (lastSheet == std::numeric_limits<qint64>::max()) {
        throw DamagedArchive(QStringLiteral("Table Archive in %1 has no sheet number left for "
                                            "another week: its last sheet is numbered %2.")
                                 .arg(name, QString::number(lastSheet)));
    }
    return lastSheet;
}

// Moves the saved games that meet condition (with its values bound) into the archive row by
// row, the values exactly as stored, as the next sheet, for the week sheet; then drops the
// sheets beyond the limit, oldest first. Runs inside the caller's transaction.
void SavedGamesStore::archive(const QString& condition, const QVariantList& values,
                              const SavedFor& sheetWeek, const QDateTime& archived)
{
    QSqlQuery create = m_connection->prepare(createArchive);
    m_connection->exec(create, archiveTableName);
    const qint64 sheet = lastSheetOfSoundArchive() + 1;

    QSqlQuery copy = m_connection->prepare(
        QStringLiteral("INSERT INTO Archive (%1, Model, Season) SELECT ?, ?, ?, %2, Model, ? "
                       "FROM OutPut WHERE %3 ORDER BY rowid")
            .arg((sheetFields + fields).join(", "), fields.join(", "), condition));
    copy.addBindValue(sheet);
    copy.addBindValue(sheetWeek.week);
    copy.addBindValue(archived.toUTC().toString(Qt::ISODate));
    copy.addBindValue(wholeValue(sheetWeek.season));
    for (const QVariant& value : values)
        copy.addBindValue(value);
    m_connection->exec(copy, archiveTableName);

    QSqlQuery remove =
        m_connection->prepare(QStringLiteral("DELETE FROM OutPut WHERE %1").arg(condition));
    for (const QVariant& value : values)
        remove.addBindValue(value);
    m_connection->exec(remove, tableName);

    QSqlQuery drop = m_connection->prepare(
        QStringLiteral("DELETE FROM Archive WHERE Sheet NOT IN (SELECT DISTINCT Sheet FROM Archive "
                       "ORDER BY Sheet DESC LIMIT ?)"));
    drop.addBindValue(archivedSheetLimit);
    m_connection->exec(drop, archiveTableName);
}

QString SavedGamesStore::setArchiveAside()
{
    const QString path = m_connection->database().databaseName();
    QString aside = freeName(path + QStringLiteral(".damaged-archive"));
    copySqliteFile(*m_connection, aside);
    const auto drop = [&] {
        m_connection->inTransaction([&] {
            QSqlQuery query = m_connection->prepare(QStringLiteral("DROP TABLE Archive"));
            m_connection->exec(query, archiveTableName);
        });
    };
    try {
        try {
            drop();
        } catch (const FileInUse&) {
            throw;
        } catch (const DataError&) {
            // A table too damaged to be dropped is taken out of the file's list of tables.
            forgetTable(*m_connection, archiveTableName);
        }
    } catch (...) {
        QFile::remove(aside); // the archive is still in the file
        throw;
    }
    return aside;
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
