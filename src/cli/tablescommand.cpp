/*
 * Prints the names of the tables in one week file, a line each.
 */
#include "command.h"

#include "data/accessconverter.h"
#include "data/datafiles.h"

namespace quorvane::cli {

int runTables(const QStringList& arguments)
{
    CommandLine line(arguments,
                     QStringLiteral("Lists the tables of a week file (Access or SQLite), one per "
                                    "line, in the file's own order."),
                     {QStringLiteral("FILE")});
    return line.run([&] {
        AccessConverter converter;
        const auto weekFile = openWeekFile(line.positionalArguments().at(0), converter);
        // Names are printed just as tableNames returns them, without sorting; a file with no
        // tables prints nothing and still ends in success.
        for (const QString& name : weekFile->tableNames())
            out() << name << '\n';
        out() << Qt::flush;
        return exitStatus::success;
    });
}

} // namespace quorvane::cli
