/*
 * Opens the working folder's saved games for reading and, in runSaved, writes them as CSV: a
 * header of field names, then a record a game. The report command opens its games through the same
 * function.
 */
#include "savedcommand.h"

#include "command.h"

#include "data/accessconverter.h"
#include "data/csv.h"
#include "data/datafiles.h"
#include "data/folderlock.h"
#include "data/savedgamesstore.h"
#include "data/weekfilewriter.h"
#include "savedgames/savedgamefields.h"

#include <QDir>

namespace quorvane::cli {

std::unique_ptr<SavedGamesStore> openWorkingSavedGames(AccessConverter& converter)
{
    // As the program opens the folder: under its lock, once what a killed process left there
    // is finished or taken back.
    const QString folder = QDir::currentPath();
    // Held to the end of the function, so it covers the tidying, the rollback and the opening, but
    // not the caller's later reading of the games.
    const FolderLock lock(folder);
    tidyWeekFolder(folder, lock);
    const QString path = workingFile(files::savedGames);
    // Has to come before the store is built, or the store would open a file with the half-made
    // change still in it.
    SavedGamesStore::rollBackUnfinishedChange(path);
    return std::make_unique<SavedGamesStore>(path, converter, SavedGamesStore::Access::ReadOnly);
}

int runSaved(const QStringList& arguments)
{
    CommandLine line(arguments, QStringLiteral("Writes the saved games of output.mdb in the "
                                               "working folder as CSV, in table order."));
    return line.run([&] {
        AccessConverter converter;
        const QList<SavedGame> games = openWorkingSavedGames(converter)->games();
        writeCsvRecord(out(), savedGameFieldNames());
        for (const SavedGame& game : games)
            writeCsvRecord(out(), savedGameFieldTexts(game));
        out() << Qt::flush;
        return exitStatus::success;
    });
}

} // namespace quorvane::cli
