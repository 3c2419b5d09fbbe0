#include "savedcommand.h"

#include "command.h"

#include "data/accessconverter.h"
#include "data/csv.h"
#include "data/dataerror.h"
#include "data/datafiles.h"
#include "data/savedgamesstore.h"
#include "savedgames/reportfields.h"

#include <QDir>

namespace quorvane::cli {

std::unique_ptr<SavedGamesStore> openWorkingSavedGames(AccessConverter& converter)
{
    auto store = std::make_unique<SavedGamesStore>(workingFile(files::savedGames), converter);
    if (!store->convertedBackupPath().isEmpty()) {
        err() << "quorvane-data: " << files::savedGames
              << " was an Access file and is now converted; the original is kept as "
              << QDir::toNativeSeparators(store->convertedBackupPath()) << Qt::endl;
    }
    return store;
}

int runSaved(const QStringList& arguments)
{
    QCommandLineParser parser;
    int exitCode = 0;
    if (!parseArguments(parser, arguments,
                        QStringLiteral("Writes the saved games of output.mdb in the working "
                                       "folder as CSV, in table order."),
                        {}, exitCode))
        return exitCode;

    try {
        AccessConverter converter;
        const QList<SavedGame> games = openWorkingSavedGames(converter)->games();
        writeCsvRecord(out(), savedGameFieldNames());
        for (const SavedGame& game : games)
            writeCsvRecord(out(), savedGameFieldTexts(game));
        out() << Qt::flush;
    } catch (const DataError& error) {
        return fail(error.message());
    }
    return 0;
}

} // namespace quorvane::cli
