#include "command.h"
#include "savedcommand.h"

#include "data/accessconverter.h"
#include "data/datafiles.h"
#include "data/savedgamesstore.h"
#include "savedgames/reportdocument.h"
#include "savedgames/reporttemplate.h"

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
    line.addOptions({pdf, week});

    return line.run([&] {
        const QString pdfPath = line.required(pdf);
        ReportData data;
        if (line.isSet(week))
            data.week = line.wholeNumber(week, 0, std::numeric_limits<qint16>::max());
        const ReportTemplate layout = ReportTemplate::fromFileOrBuiltIn(workingFile(files::report));
        if (!layout.note().isEmpty())
            printMessage(layout.note());
        AccessConverter converter;
        data.games = openWorkingSavedGames(converter)->games();
        data.printed = QDateTime::currentDateTime();
        writeReportPdf(layout.render(data), pdfPath);
        return exitStatus::success;
    });
}

} // namespace quorvane::cli
