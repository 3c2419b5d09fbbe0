#include "alignedtext.h"
#include "command.h"

#include "data/accessconverter.h"
#include "data/csv.h"
#include "data/datafiles.h"
#include "data/footballfile.h"
#include "data/listtext.h"
#include "data/weekfolder.h"
#include "data/numbertext.h"
#include "season/alignment.h"
#include "season/standingsalignment.h"
#include "standings/standingscolumns.h"

#include <QDir>

namespace quorvane::cli {

namespace {
// The counts read best lined up on the right, the texts on the left.
bool isCountField(const QString& field)
{
    // Static, so the list is built once, on the first call, and not again for each column.
    static const QStringList counts{"W", "L", "T", "PF", "PA"};
    return counts.contains(field);
}
} // namespace

int runStandings(const QStringList& arguments)
{
    CommandLine line(arguments,
                     QStringLiteral("Prints the standings of one division from football.drb in "
                                    "the working folder, in table order, with the columns the "
                                    "standings window shows. CONFERENCE is AFC or NFC; DIVISION "
                                    "is one of the week's: East, Central or West in the classic "
                                    "league, East, North, South or West in today's."),
                     {QStringLiteral("CONFERENCE"), QStringLiteral("DIVISION")});
    const QCommandLineOption csv(QStringLiteral("csv"),
                                 QStringLiteral("Writes CSV with a header row instead."));
    line.addOption(csv);

    return line.run([&] {
        const QString conference = line.positionalArguments().at(0);
        const QString division = line.positionalArguments().at(1);
        // A conference or division the league does not have is a mistake in the call, as the
        // names are its own; they are not read into the file's query either.
        if (!conferences().contains(conference)) {
            throw UsageError(QStringLiteral("\"%1\" is not a conference: the conferences are %2.")
                                 .arg(conference, listText(conferences())));
        }
        AccessConverter converter;
        const std::unique_ptr<FootballFile> opened =
            openWeekFootball(QDir::currentPath(), converter);
        const FootballFile& football = *opened;
        // A division the week does not have is a mistake in the call, not in the file.
        const QStringList divisions = divisionsOf(standingsAlignment(football));
        if (!divisions.contains(division)) {
            throw UsageError(QStringLiteral("%1 has no division \"%2\": its divisions are %3.")
                                 .arg(files::football, division, divisionListText(divisions)));
        }

        const QStringList fields = shownStandingsFields();
        QList<QStringList> rows;
        for (const StandingsRow& row : football.standings(conference, division)) {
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
