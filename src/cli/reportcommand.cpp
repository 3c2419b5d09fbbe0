/*
 * Gathers what a printed report needs and hands it over in one call of drawing::printReport. The
 * options are read first, then the saved games pass through openWorkingSavedGames and
 * savedGamesReportValues, and the resulting values travel with the layout path, the week and the
 * PDF path.
 */
#include "command.h"
#include "drawing.h"
#include "savedcommand.h"

#include "data/accessconverter.h"
#include "data/datafiles.h"
#include "data/savedgamesstore.h"
#include "savedgames/savedgamefields.h"

#include <limits>

namespace quorvane::cli {

int runReport(const QStringList& arguments)
{
    CommandLine line(arguments, QStringLiteral("Prints the saved games of output.mdb in the "
                                               "working folder through its output.rpt (the "
                                               "built-in layout when there is none) into a PDF "
                                               "file."));
    const QCommandLineOption pdf(QStringLiteral("pdf"),
                                 QStringLiteral("The PDF file to write (replaced if present)."),
                                 QStringLiteral("OUT.pdf"));
    const QCommandLineOption week(QStringLiteral("week"),
                                  QStringLiteral("The week number the report shows (none when "
                                                 "not given)."),
                                  QStringLiteral("N"));
    const QCommandLineOption season(QStringLiteral("season"),
                                    QStringLiteral("The season the report shows after the week "
                                                   "(none when not given)."),
                                    QStringLiteral("YYYY"));
    line.addOptions({pdf, week, season});

    return line.run([&] {
        const QString pdfPath = line.required(pdf);
        // Stays empty without --week, which keeps a report with no week apart from one for week 0,
        // a number the range below admits. The upper end is 32767, the largest qint16.
        std::optional<int> reportWeek;
        if (line.isSet(week))
            reportWeek = line.wholeNumber(week, 0, std::numeric_limits<qint16>::max());
        const std::optional<int> reportSeason = line.season(season);
        // Declared ahead of the store, which is opened with a reference to it. The store is a
        // temporary, gone once the values are made and before printing starts.
        AccessConverter converter;
        // The games are read into the report's values alone, which a long list is kept small in.
        QVariantMap values =
            savedGamesReportValues(openWorkingSavedGames(converter)->games(), reportSeason);
        const QString note = drawing::printReport(
            {workingFile(files::report), files::report, std::move(values), reportWeek, pdfPath});
        // A note does not make the command fail: the status is success with or without one.
        if (!note.isEmpty())
            printMessage(note);
        return exitStatus::success;
    });
}

} // namespace quorvane::cli
