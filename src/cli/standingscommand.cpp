#include "alignedtext.h"
#include "command.h"

#include "data/accessconverter.h"
#include "data/csv.h"
#include "data/datafiles.h"
#include "data/footballfile.h"
#include "data/numbertext.h"
#include "standings/standingscolumns.h"

namespace quorvane::cli {

namespace {
// The counts read best lined up on the right, the texts on the left.
bool isCountField(const QString& field)
{
    static const QStringList counts{"W", "L", "T", "PF", "PA"};
    return counts.contains(field);
}
} // namespace

int runStandings(const QStringList& arguments)
{
    CommandLine line(arguments,
                     QStringLiteral("Prints the standings of one division from football.drb in "
                                    "the working folder, in table order, with the columns the "
                                    "standings window shows."),
                     {QStringLiteral("CONFERENCE"), QStringLiteral("DIVISION")});
    const QCommandLineOption csv(QStringLiteral("csv"),
                                 QStringLiteral("Writes CSV with a header row instead."));
    line.addOption(csv);

    return line.run([&] {
        const QStringList positional = line.positionalArguments();
        AccessConverter converter;
        const FootballFile football(workingFile(files::football), converter);
        const QStringList fields = shownStandingsFields();
        QList<QStringList> rows;
        for (const StandingsRow& row : football.standings(positional.at(0), positional.at(1))) {
            QStringList cells;
            for (const QString& field : fields)
                cells << numberText(row.value(field));
            rows << cells;
        }

        if (line.isSet(csv)) {
            writeCsvRecord(out(), fields);
            for (const QStringList& row : rows)
                writeCsvRecord(out(), row);
        } else {
            QList<bool> counts;
            for (const QString& field : fields)
                counts << isCountField(field);
            writeAligned(out(), fields, counts, rows);
        }
        out() << Qt::flush;
        return exitStatus::success;
    });
}

} // namespace quorvane::cli
