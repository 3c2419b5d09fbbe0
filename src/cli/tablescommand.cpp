#include "command.h"
#include "weekfilesource.h"

#include "data/dataerror.h"

namespace quorvane::cli {

int runTables(const QStringList& arguments)
{
    QCommandLineParser parser;
    int exitCode = 0;
    if (!parseArguments(parser, arguments,
                        QStringLiteral("Lists the tables of a week file (Access or SQLite), one "
                                       "per line, in the file's own order."),
                        {QStringLiteral("FILE")}, exitCode))
        return exitCode;

    try {
        const WeekFileSource source(parser.positionalArguments().at(0));
        for (const QString& name : source.tableNames())
            out() << name << '\n';
        out() << Qt::flush;
    } catch (const DataError& error) {
        return fail(error.message());
    }
    return 0;
}

} // namespace quorvane::cli
