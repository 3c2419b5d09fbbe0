#pragma once

#include "dataerror.h"
#include "records.h"

#include <QString>
#include <memory>

namespace quorvane {

class AccessConverter;
class SqliteConnection;

// An archive that cannot take another sheet: table Archive lacks a field, its pages are
// damaged, or its sheet numbers are used up. Nothing was changed.
class DamagedArchive : public DataError {
public:
    using DataError::DataError;
};

// "output.mdb", table OutPut: the saved games, each with the season and week it was saved for
// and the model that predicted it (Season, Week and Model beside the six fields; NULL where it
// was saved before the program recorded them), and table Archive: the sheets of earlier weeks.
// The file is an SQLite database; it is made empty when missing, and an Access file left by
// older software is converted once, its original kept as a backup; a file without the columns
// of the week and the model gets them, empty, when it is next changed. Every change runs in one
// transaction. A file that another program holds locked is a FileInUse.
class SavedGamesStore {
public:
    // ReadOnly looks at the file and never writes it: a missing file reads as an empty one, an
    // Access file is read as it is.
    enum class Access { ReadWrite, ReadOnly };

    SavedGamesStore(const QString& path, AccessConverter& converter,
                    Access access = Access::ReadWrite);
    ~SavedGamesStore();

    int count() const;
    QList<SavedGame> games() const; // in table order
    // The row ids of the games in which either team stands as home or as visiting team.
    QList<qint64> gamesNaming(const QString& team, const QString& otherTeam) const;
    void remove(qint64 rowId);
    // Appends game, saved for a week or, without one, as a game that records no week.
    void add(const SavedGame& game, const std::optional<SavedFor>& savedFor = std::nullopt);
    // Deletes every saved game naming either team of game and appends game, saved for that
    // week, all or nothing.
    void replaceGamesOfTeams(const SavedGame& game, const SavedFor& savedFor);
    // The week each saved game was saved for, in table order; nothing for a game that records
    // none.
    QList<std::optional<SavedFor>> weeksSavedFor() const;
    // Deletes every saved game.
    void ClearSavedGames();
    // Moves the saved games that were saved for another week than current into the archive,
    // each week's as a sheet of its own (the week and season they record), in the order of
    // their first games, all or nothing. The games that record no week go too, on a sheet for
    // unrecordedWeek (with no season), when it is given; otherwise they stay. No games, no
    // sheet. The archive keeps the latest archivedSheetLimit sheets; older ones leave in the
    // same transaction. Returns true when any game was moved. A DamagedArchive when the
    // archive cannot take a sheet.
    bool archiveOtherWeeks(const SavedFor& current, const std::optional<int>& unrecordedWeek,
                           const QDateTime& archived = QDateTime::currentDateTime());
    // Keeps the whole file, its damaged archive with it, as a copy beside it
    // ("output.mdb.damaged-archive", or with .2 and so on after it), then takes table Archive
    // out of the file, so that the next archiving begins a new archive. The saved games stay.
    // Returns the copy's path.
    QString setArchiveAside();
    // The archived sheets, oldest first; none when nothing was ever archived.
    QList<ArchivedSheet> archivedSheets() const;

    // Whether OutPut has the column Model: a file written before the program recorded the model
    // gets it at its next change, empty for the games it held.
    bool recordsModels() const;

    // Removes what a process killed while it wrote a new saved-games file for path left
    // beside it: "output.mdb.new", "output.mdb.new.2" and so on, with their journals. For the
    // holder of the folder's lock, who alone writes such files.
    static void removeUnfinishedFiles(const QString& path);
    // Rolls back the change that a process killed while it saved or archived games left in the
    // file's journal, as any opening that may write does: for the holder of the folder's lock,
    // before a read-only look, which cannot. A DataError when it cannot be rolled back here.
    static void rollBackUnfinishedChange(const QString& path);

    // Set when this opening converted an Access file: where its original now lies.
    QString convertedBackupPath() const { return m_backupPath; }
    const SqliteConnection& connection() const { return *m_connection; }

    static const QString tableName;
    static const QString archiveTableName;
    static constexpr int archivedSheetLimit = 52;

private:
    // The number of the archive's last sheet; a DamagedArchive when it cannot take another.
    qint64 lastSheetOfSoundArchive() const;
    void removeAll(const QList<qint64>& rowIds);
    void addMissingColumns();
    void clearAll();
    qint64 gamesWhere(const QString& condition, const QVariantList& values) const;
    void archive(const QString& condition, const QVariantList& values, const SavedFor& sheetWeek,
                 const QDateTime& archived);

    QString m_backupPath;
    bool m_hasRecordColumns = false;
    std::unique_ptr<SqliteConnection> m_connection;
};

} // namespace quorvane
