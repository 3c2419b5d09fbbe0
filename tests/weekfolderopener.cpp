// A child of the week folder test: opens a week folder as the program does, and says what came
// of its saved games.
//
//     week-folder-opener FOLDER
//
// Prints "converted, kept as NAME" when this opening converted an Access output.mdb (its
// original kept as NAME), else "opened"; a refusal goes to standard error, with exit status 1.

#include "data/dataerror.h"
#include "data/weekfolder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char* argv[])
{
    const QCoreApplication application(argc, argv);
    try {
        const quorvane::WeekFolder week(QCoreApplication::arguments().value(1));
        const QString backup = week.savedGames().convertedBackupPath();
        std::puts(
            backup.isEmpty()
                ? "opened"
                : qPrintable(
                      QStringLiteral("converted, kept as %1").arg(QFileInfo(backup).fileName())));
    } catch (const quorvane::DataError& error) {
        std::fputs(qPrintable(error.message() + QLatin1Char('\n')), stderr);
        return 1;
    }
    return 0;
}
