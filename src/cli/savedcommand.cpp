/*
 * Writes the working folder's saved games as CSV, and provides the read-only store that this
 * command and the report command read them from.
 */
#include "savedcommand.h"

#include "command.h"

#include "data/accessconverter.h"
#include "data/csv.h"
#include "data/datafiles.h"
#include "data/savedgamesstore.h"
#include "savedgames/savedgamefields.h"

namespace quorvane::cli {

// The caller owns the store. The converter is only borrowed, so callers declare it first and it
// outlives the store.
std::unique_ptr<SavedGamesStore> openWorkingSavedGames(AccessConverter& converter)
{
    return std::make_unique<SavedGamesStore>(workingFile(files::savedGames), converter,
                                             SavedGamesStore::Access::ReadOnly);
}

int runSaved(const QStringList& arguments)
{
    CommandLine line(arguments, QStringLiteral("Writes the saved games of output.mdb in the "
                                               "working folder as CSV, in table order."));
    return line.run([&] {
        AccessConverter converter;
        const QList<SavedGame> games = openWorkingSavedGames(converter)->games();
        // Written before the loop, so a table without games still gives the header row.
        writeCsvRecord(out(), savedGameFieldNames());
        for (const SavedGame& game : games)
            writeCsvRecord(out(), savedGameFieldTexts(game));
        out() << Qt::flush;
        return exitStatus::success;
    });
}

} // namespace quorvane::cli
