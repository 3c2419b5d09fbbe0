#include "command.h"
#include "savedcommand.h"

#include "data/accessconverter.h"
#include "data/dataerror.h"
#include "data/datafiles.h"
#include "data/savedgamesstore.h"
#include "savedgames/reportdocument.h"
#include "savedgames/reporttemplate.h"

#include <QTextDocument>

namespace quorvane::cli {

int runReport(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption pdf(QStringLiteral("pdf"),
                                 QStringLiteral("The PDF file to write (replaced if present)."),
                                 QStringLiteral("OUT.pdf"));
    const QCommandLineOption week(QStringLiteral("week"),
                                  QStringLiteral("The week number the report shows (none when "
                                                 "not given)."),
                                  QStringLiteral("N"));
    parser.addOptions({pdf, week});
    int exitCode = 0;
    if (!parseArguments(parser, arguments,
                        QStringLiteral("Prints the saved games of output.mdb in the working "
                                       "folder through its output.rpt into a PDF file."),
                        {}, exitCode))
        return exitCode;
    if (!parser.isSet(pdf))
        return fail(QStringLiteral("report needs --pdf (see --help)."));

    ReportData data;
    if (parser.isSet(week)) {
        bool ok = false;
        data.week = parser.value(week).toInt(&ok);
        if (!ok || *data.week < 0) {
            return fail(QStringLiteral("the week must be a whole number, not \"%1\".")
                            .arg(parser.value(week)));
        }
    }

    try {
        const ReportTemplate layout = ReportTemplate::fromFile(workingFile(files::report));
        if (!layout.note().isEmpty())
            err() << "quorvane-data: " << layout.note() << Qt::endl;
        AccessConverter converter;
        data.games = openWorkingSavedGames(converter)->games();
        data.printed = QDateTime::currentDateTime();
        writeReportPdf(*reportDocument(layout.render(data)), parser.value(pdf));
    } catch (const DataError& error) {
        return fail(error.message());
    }
    return 0;
}

} // namespace quorvane::cli
