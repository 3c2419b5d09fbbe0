#include "command.h"

#include "data/accessconverter.h"
#include "data/csv.h"
#include "data/dataerror.h"
#include "data/datafiles.h"
#include "data/footballfile.h"
#include "prediction/gameprediction.h"
#include "prediction/randomsource.h"

namespace quorvane::cli {

namespace {
struct Game {
    TeamEntry home;
    TeamEntry visitor;
};

TeamEntry teamNamed(const QList<TeamEntry>& teams, const QString& name, const QString& where)
{
    for (const TeamEntry& team : teams) {
        if (team.team == name)
            return team;
    }
    throw DataError(QStringLiteral("%1unknown team \"%2\": it is not in %3.")
                        .arg(where, name, files::teamList));
}

// Every game named and checked before the first prediction, so a bad line prints nothing.
QList<Game> scheduledGames(const QString& path, const QList<TeamEntry>& teams)
{
    const CsvFile schedule = CsvFile::read(path, {"home", "visitor"});
    QList<Game> games;
    for (int i = 0; i < schedule.records.size(); ++i) {
        const QString where =
            QStringLiteral("%1, line %2: ").arg(schedule.fileName).arg(schedule.lineNumbers[i]);
        games << Game{teamNamed(teams, schedule.value(i, "home").trimmed(), where),
                      teamNamed(teams, schedule.value(i, "visitor").trimmed(), where)};
        if (games.last().home.id == games.last().visitor.id)
            throw DataError(where + predictionMessages::sameTeam);
    }
    return games;
}
} // namespace

int runPredict(const QStringList& arguments)
{
    CommandLine line(arguments,
                     "Predicts games from the week files of the working folder, as the program's "
                     "Calculate does, with one random source for the whole run.",
                     {"HOME", "VISITOR"}, CommandLine::Positionals::Optional);
    const QCommandLineOption schedule(
        "schedule", "Predicts every game of FILE, a CSV file with the columns home,visitor.",
        "FILE");
    const QCommandLineOption csv("csv", "Prints CSV: home,visitor,home_score,visitor_score.");
    line.addOptions({schedule, csv});

    return line.run([&] {
        const QStringList teamsGiven = line.positionalArguments();
        if (line.isSet(schedule) == !teamsGiven.isEmpty())
            throw line.needs("either HOME VISITOR or --schedule FILE");

        AccessConverter converter;
        const QList<TeamEntry> teams =
            TeamListFile(workingFile(files::teamList), converter).teams();
        const FootballFile football(workingFile(files::football), converter);

        QList<Game> games;
        if (line.isSet(schedule)) {
            games = scheduledGames(line.value(schedule), teams);
        } else {
            games << Game{teamNamed(teams, teamsGiven[0], {}), teamNamed(teams, teamsGiven[1], {})};
        }

        RandomSource random;
        if (line.isSet(csv))
            writeCsvRecord(out(), {"home", "visitor", "home_score", "visitor_score"});
        for (const Game& game : games) {
            const GamePrediction prediction =
                predictGame(game.home, game.visitor, football, random);
            if (!prediction.succeeded())
                throw DataError(prediction.message);
            if (line.isSet(csv)) {
                writeCsvRecord(out(), {game.home.team, game.visitor.team, prediction.homeScore,
                                       prediction.visitingScore});
            } else {
                out() << game.home.team << ' ' << prediction.homeScore << " - " << game.visitor.team
                      << ' ' << prediction.visitingScore << '\n';
            }
        }
        out() << Qt::flush;
        return exitStatus::success;
    });
}

} // namespace quorvane::cli
