#include "command.h"
#include "weekfilesource.h"

namespace quorvane::cli {

int runTables(const QStringList& arguments)
{
    CommandLine line(arguments,
                     QStringLiteral("Lists the tables of a week file (Access or SQLite), one per "
                                    "line, in the file's own order."),
                     {QStringLiteral("FILE")});
    return line.run([&] {
        const WeekFileSource source(line.positionalArguments().at(0));
        for (const QString& name : source.tableNames())
            out() << name << '\n';
        out() << Qt::flush;
        return exitStatus::success;
    });
}

} // namespace quorvane::cli
