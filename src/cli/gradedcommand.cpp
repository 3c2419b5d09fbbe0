/*
 * Grades the archived saved games against the games of the week's football file and writes the
 * result as aligned text or CSV. runGraded loads the games and the archived sheets, has
 * gradeArchive join them into one GradedArchive, and hands that to writeText or writeCsv. Both
 * writers only format what is already graded, and --totals cuts either down to its totals. With no
 * sheets, text gives a message while CSV still gives its header.
 */
#include "alignedtext.h"
#include "command.h"
#include "savedcommand.h"

#include "data/accessconverter.h"
#include "data/csv.h"
#include "data/dataerror.h"
#include "data/datafiles.h"
#include "data/footballfile.h"
#include "data/weekfolder.h"
#include "data/savedgamesstore.h"
#include "savedgames/gradedfields.h"

#include <QDir>

namespace quorvane::cli {

namespace {
void writeTable(const TextTable& table)
{
    writeAligned(out(), table.captions, table.numbers, table.rows);
}

void writeCsv(const GradedArchive& archive, bool totalsOnly)
{
    // The season record follows the sheets' own, and is left out when there are none, so an empty
    // archive leaves the header alone.
    if (totalsOnly) {
        writeCsvRecord(out(), totalsFieldNames());
        for (const GradedSheet& sheet : archive.sheets)
            writeCsvRecord(out(), sheetTotalsFieldTexts(sheet));
        if (!archive.sheets.isEmpty())
            writeCsvRecord(out(), seasonTotalsFieldTexts(archive.season));
        return;
    }
    writeCsvRecord(out(), gradedGameFieldNames());
    for (const GradedSheet& sheet : archive.sheets) {
        for (const GradedGame& game : sheet.games)
            writeCsvRecord(out(), gradedGameFieldTexts(sheet, game, archive.gradable));
    }
}

void writeText(const GradedArchive& archive, bool totalsOnly)
{
    if (archive.sheets.isEmpty()) {
        out() << gradedMessages::noSheets << '\n';
        return;
    }
    if (totalsOnly) {
        writeTable(sheetsTable(archive));
    } else {
        for (const GradedSheet& sheet : archive.sheets) {
            out() << "Week " << sheet.week;
            // The season is optional: a sheet without one reads "Week 5, archived ..." rather than
            // "Week 5 of 2023, archived ...".
            if (sheet.season)
                out() << " of " << *sheet.season;
            out() << ", archived " << archivedText(sheet.archived) << '\n';
            writeTable(gradedGamesTable(sheet, archive.gradable));
            out() << "Totals: " << totalsSentence(sheet.totals) << ".\n\n";
        }
    }
    // Closes both forms, after the single table of --totals or after the last week's games.
    out() << "Season: " << totalsSentence(archive.season) << ".\n";
}
} // namespace

int runGraded(const QStringList& arguments)
{
    CommandLine line(arguments,
                     QStringLiteral("Grades the weeks archived in output.mdb of the working folder "
                                    "against the season's games in its football.drb: for each "
                                    "saved game the result, whether the winner was picked, the "
                                    "margin error and, where a line was saved, whether the pick "
                                    "covered; with the totals of each week and of the season."));
    const QCommandLineOption csv(QStringLiteral("csv"),
                                 QStringLiteral("Writes CSV with a header row instead: one record "
                                                "per game."));
    const QCommandLineOption totals(QStringLiteral("totals"),
                                    QStringLiteral("Writes only the totals: one line per week "
                                                   "and one for the season (Sheet \"all\" in "
                                                   "CSV)."));
    // Options must be added before line.run, whose body asks isSet about them.
    line.addOptions({csv, totals});

    return line.run([&] {
        AccessConverter converter;
        // The converter is declared first, so it is destroyed after the file opened with it.
        const std::unique_ptr<FootballFile> opened =
            openWeekFootball(QDir::currentPath(), converter);
        const FootballFile& football = *opened;
        const std::optional<QList<GameResult>> games = football.games();
        // No value means a missing table and stops the run; an empty list of games still goes on
        // to grading.
        if (!games)
            throw DataError(gradedMessages::noGamesTable);
        const GradedArchive archive = gradeArchive(
            openWorkingSavedGames(converter)->archivedSheets(), games, football.season());
        if (line.isSet(csv))
            writeCsv(archive, line.isSet(totals));
        else
            writeText(archive, line.isSet(totals));
        out() << Qt::flush;
        return exitStatus::success;
    });
}

} // namespace quorvane::cli
