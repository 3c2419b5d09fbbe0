#include "command.h"

#include "data/accessconverter.h"
#include "data/csv.h"
#include "data/dataerror.h"
#include "data/datafiles.h"
#include "data/faultlist.h"
#include "data/footballfile.h"
#include "data/numbertext.h"
#include "data/quotedvalue.h"
#include "data/sqliteconnection.h"
#include "prediction/gameprediction.h"
#include "prediction/randomsource.h"
#include "season/schedulereader.h"
#include "season/season.h"

#include <QDir>
#include <QHash>

namespace quorvane::cli {

namespace {
// A game to predict, its teams found in list.drb.
struct Matchup {
    int line = 0;
    const TeamEntry* home = nullptr;
    const TeamEntry* visitor = nullptr;
};

DataError unknownTeam(const QString& where, const QString& name)
{
    return DataError(QStringLiteral("%1unknown team %2: it is not in %3.")
                         .arg(where, quotedValue(name), files::teamList));
}

// The teams of list.drb by name; the first of a name, as the window's list would show it.
class TeamsByName {
public:
    explicit TeamsByName(const QList<TeamEntry>& teams)
    {
        for (const TeamEntry& team : teams) {
            if (!m_teams.contains(team.team))
                m_teams.insert(team.team, team);
        }
    }
    // The team of that name, or nothing.
    const TeamEntry* find(const QString& name) const
    {
        const auto team = m_teams.constFind(name);
        return team == m_teams.constEnd() ? nullptr : &*team;
    }
    // The teams of a game of a file; a DataError naming the line for a team not in list.drb.
    Matchup matchup(const QString& fileName, const ScheduledGame& game) const
    {
        const Matchup matchup{game.line, find(game.home), find(game.visitor)};
        if (!matchup.home || !matchup.visitor) {
            throw unknownTeam(
                QStringLiteral("%1, line %2: ").arg(fileName, QString::number(game.line)),
                matchup.home ? game.visitor : game.home);
        }
        return matchup;
    }

private:
    QHash<QString, TeamEntry> m_teams;
};

// A DataError when a team of the game plays earlier in the same week of a results file.
void checkOnceInWeek(const QString& fileName, const Matchup& game, int week,
                     QHash<QString, int>& lineOfTeam)
{
    for (const TeamEntry* team : {game.home, game.visitor}) {
        const auto earlier = lineOfTeam.constFind(team->team);
        if (earlier != lineOfTeam.constEnd()) {
            throw DataError(QStringLiteral("%1, line %2: the team %3 plays twice in week %4 (also "
                                           "on line %5).")
                                .arg(fileName, QString::number(game.line), quotedValue(team->team),
                                     QString::number(week), QString::number(*earlier)));
        }
    }
    lineOfTeam.insert(game.home->team, game.line);
    lineOfTeam.insert(game.visitor->team, game.line);
}

// The week whose games a results file gives: --week, or else the week file's own week.
int weekToPredict(const CommandLine& line, const QCommandLineOption& week,
                  const FootballFile& football)
{
    if (line.isSet(week))
        return line.wholeNumber(week, 1, lastSeasonWeek);
    const QString text = numberText(football.week());
    const std::optional<int> own = wholeNumber(text);
    if (!own || *own < 1 || *own > lastSeasonWeek) {
        throw DataError(QStringLiteral("%1 is for week %2, which is not a week of the regular "
                                       "season (1 to %3): choose one with --week.")
                            .arg(files::football, text, QString::number(lastSeasonWeek)));
    }
    return *own;
}

class Printer {
public:
    explicit Printer(bool csv) : m_csv(csv)
    {
        if (m_csv)
            writeCsvRecord(out(), {"home", "visitor", "home_score", "visitor_score"});
    }
    void print(const TeamEntry& home, const TeamEntry& visitor,
               const GamePrediction& prediction) const
    {
        if (m_csv) {
            writeCsvRecord(
                out(), {home.team, visitor.team, prediction.homeScore, prediction.visitingScore});
        } else {
            out() << home.team << ' ' << prediction.homeScore << " - " << visitor.team << ' '
                  << prediction.visitingScore << '\n';
        }
    }

private:
    bool m_csv;
};
} // namespace

int runPredict(const QStringList& arguments)
{
    CommandLine line(arguments,
                     "Predicts games from the week files of the working folder, as the program's "
                     "Calculate does, with one random source for the whole run.",
                     {"HOME", "VISITOR"}, CommandLine::Positionals::Optional);
    const QCommandLineOption schedule(
        "schedule",
        "Predicts every game of FILE: a schedule with the columns home,visitor, or a results "
        "file (as build takes it), whose games of the week file's own week are predicted, "
        "played or not. A line that cannot be predicted is named, and the others still are.",
        "FILE");
    const QCommandLineOption season("season",
                                    "The season of a results file, when it holds several.", "YYYY");
    const QCommandLineOption week(
        "week",
        QStringLiteral("The week of a results file (1 to %1) in place of the week file's.")
            .arg(lastSeasonWeek),
        "N");
    const QCommandLineOption csv("csv", "Prints CSV: home,visitor,home_score,visitor_score.");
    line.addOptions({schedule, season, week, csv});

    return line.run([&] {
        const QStringList teamsGiven = line.positionalArguments();
        if (line.isSet(schedule) == !teamsGiven.isEmpty())
            throw line.needs("either HOME VISITOR or --schedule FILE");

        AccessConverter converter;
        const TeamListFile teamList(workingFile(files::teamList), converter);
        const FootballFile football(workingFile(files::football), converter);
        requireOneBuild(football.connection(), teamList.connection(), QDir::currentPath());
        const TeamsByName teams(teamList.teams());
        RandomSource random;

        if (!line.isSet(schedule)) {
            if (line.isSet(season) || line.isSet(week))
                throw line.needs("--schedule with a results file for --season and --week");
            const TeamEntry* home = teams.find(teamsGiven[0]);
            const TeamEntry* visitor = teams.find(teamsGiven[1]);
            if (!home || !visitor)
                throw unknownTeam({}, home ? teamsGiven[1] : teamsGiven[0]);
            const GamePrediction prediction = predictGame(*home, *visitor, football, random);
            if (!prediction.succeeded())
                throw DataError(prediction.message);
            Printer(line.isSet(csv)).print(*home, *visitor, prediction);
            out() << Qt::flush;
            return exitStatus::success;
        }

        const QString path = line.value(schedule);
        ScheduleReader games(path);
        std::optional<int> weekWanted; // for a results file
        if (games.holdsResults()) {
            weekWanted = weekToPredict(line, week, football);
            games.chooseWeek(line.season(season), *weekWanted);
        } else if (line.isSet(season) || line.isSet(week)) {
            throw UsageError(QStringLiteral("--season and --week choose the games of a results "
                                            "file; %1 is a home,visitor schedule.")
                                 .arg(games.fileName()));
        }

        // The statistics are read once. A schedule's games are predicted and printed as they
        // are read; a results file's week only once the file has been read to its end, when
        // its season is sure (a week has few games).
        const PredictionStatsTable statistics(football);
        const Printer printer(line.isSet(csv));
        FaultList faults;
        int predicted = 0;
        const auto predict = [&](const Matchup& game) {
            const GamePrediction prediction =
                predictGame(*game.home, *game.visitor, statistics, random);
            if (!prediction.succeeded()) {
                faults.add(
                    QStringLiteral("%1, line %2: %3")
                        .arg(games.fileName(), QString::number(game.line), prediction.message));
                return;
            }
            printer.print(*game.home, *game.visitor, prediction);
            ++predicted;
        };
        QList<Matchup> weekGames;
        QHash<QString, int> lineOfTeam; // in the week of a results file
        for (;;) {
            try {
                const std::optional<ScheduledGame> game = games.next();
                if (!game)
                    break;
                const Matchup matchup = teams.matchup(games.fileName(), *game);
                if (weekWanted) {
                    checkOnceInWeek(games.fileName(), matchup, *weekWanted, lineOfTeam);
                    weekGames << matchup;
                } else {
                    predict(matchup);
                }
            } catch (const DataError& error) {
                faults.add(error.message());
            }
        }
        if (weekWanted) {
            const int seasonRead = games.chosenSeason();
            for (const Matchup& game : weekGames)
                predict(game);
            if (faults.isEmpty() && predicted == 0) {
                throw DataError(QStringLiteral("%1 holds no games of week %2 of the %3 season.")
                                    .arg(games.fileName(), QString::number(*weekWanted),
                                         QString::number(seasonRead)));
            }
        }
        out() << Qt::flush;
        for (const QString& message : faults.messages())
            printMessage(message);
        if (!faults.isEmpty())
            return exitStatus::dataError;
        return exitStatus::success;
    });
}

} // namespace quorvane::cli
