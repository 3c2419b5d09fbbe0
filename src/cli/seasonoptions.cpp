#include "seasonoptions.h"

#include "backtest/backtest.h"
#include "data/accessconverter.h"
#include "data/datafiles.h"
#include "data/footballfile.h"
#include "playoffs/playoffformat.h"
#include "season/seasonreader.h"
#include "season/weekseason.h"

namespace quorvane::cli {

SeasonOptions::SeasonOptions(CommandLine& line)
    : m_games(QStringLiteral("games"),
              QStringLiteral("The results, as build takes them; without it, table Games of the "
                             "week files in the working folder."),
              QStringLiteral("GAMES.csv")),
      m_season(QStringLiteral("season"),
               QStringLiteral("The season, when the results hold several."),
               QStringLiteral("YYYY")),
      m_teams(QStringLiteral("teams"),
              QStringLiteral("The clubs: id,team,conference,division, in place of the program's "
                             "own table of the league's clubs, as for build."),
              QStringLiteral("TEAMS.csv")),
      m_throughWeek(QStringLiteral("through-week"),
                    QStringLiteral("The last week whose results count (0 to %1; the last week "
                                   "with a result when not given, the week files' own in a week "
                                   "folder).")
                        .arg(lastThroughWeek),
                    QStringLiteral("N"))
{
    line.addOptions({m_games, m_season, m_teams, m_throughWeek});
}

SeasonOptions::Input SeasonOptions::read(const CommandLine& line, bool everyWeekCounts) const
{
    const bool weekGiven = line.isSet(m_throughWeek);
    const int asked = line.wholeNumber(m_throughWeek, 0, lastThroughWeek);
    Input input;
    if (!line.isSet(m_games)) {
        for (const QCommandLineOption* option : {&m_season, &m_teams}) {
            if (line.isSet(*option)) {
                throw UsageError(QStringLiteral("--%1 goes with --games (see --help).")
                                     .arg(option->names().constFirst()));
            }
        }
        AccessConverter converter;
        const FootballFile football(workingFile(files::football), converter);
        WeekSeason week =
            weekSeason(football, TeamListFile(workingFile(files::teamList), converter).teams());
        input.season = std::move(week.season);
        input.throughWeek = weekGiven ? std::min(asked, week.throughWeek) : week.throughWeek;
        input.format = playoffFormatOfClubs(input.season.teams);
        return input;
    }

    SeasonSource source;
    source.gamesPath = line.value(m_games);
    source.season = line.season(m_season);
    if (line.isSet(m_teams))
        source.teamsPath = line.value(m_teams);
    source.throughWeek = weekGiven && !everyWeekCounts ? asked : lastThroughWeek;
    SeasonRead read = readSeason(source);
    for (const QString& warning : read.warnings)
        printWarning(warning);
    input.season = std::move(read.season);
    input.throughWeek = weekGiven ? asked : lastWeekWithResults(input.season).value_or(0);
    input.format = playoffFormatOf(read.year);
    return input;
}

} // namespace quorvane::cli
