/*
 * Turns the season options of a command line into one WeekModels value, from either of two
 * sources. Without --games, read() takes the week files of the working folder and returns early;
 * with it, the results file goes through readSeason, the week check and, when asked for, the
 * learning of a prior. Both ways end in a season together with the last week that counts. The free
 * functions beside the class hold the checks and messages that go with a season once it is read.
 */
#include "seasonoptions.h"

#include "data/accessconverter.h"
#include "data/datafiles.h"
#include "data/footballfile.h"
#include "data/weekfolder.h"
#include "league/playoffformat.h"
#include "ratings/seasonpriors.h"
#include "data/csv.h"
#include "data/dataerror.h"
#include "season/league.h"
#include "season/playedweeks.h"
#include "season/seasonreader.h"

#include <QDir>

namespace quorvane::cli {

SeasonOptions::SeasonOptions(CommandLine& line)
    : m_games(QStringLiteral("games"),
              QStringLiteral("The results, a file or a web address, as build takes them; "
                             "without it, table Games of the week files in the working folder."),
              QStringLiteral("GAMES.csv")),
      m_season(QStringLiteral("season"),
               QStringLiteral("The season, when the results hold several."),
               QStringLiteral("YYYY")),
      m_teams(QStringLiteral("teams"),
              QStringLiteral("The clubs: id,team,conference,division, in place of the program's "
                             "own table of the league's clubs, as for build."),
              QStringLiteral("TEAMS.csv")),
      m_throughWeek(QStringLiteral("through-week"),
                    QStringLiteral("The last week whose results count (0 to the season's "
                                   "last week, %1 at most, played by then; when not given, the "
                                   "last week with a result, or in a week folder the week "
                                   "before the files' own).")
                        .arg(lastSeasonWeek),
                    QStringLiteral("N"))
{
    // Registered here, so a command must build its SeasonOptions before it calls CommandLine::run.
    line.addOptions({m_games, m_deadline.option(), m_season, m_teams, m_throughWeek});
}

SeasonOptions::Input SeasonOptions::read(const CommandLine& line, Use use) const
{
    const bool weekGiven = line.isSet(m_throughWeek);
    // Means something only when weekGiven is true; each use below tests that first.
    const int asked = line.wholeNumber(m_throughWeek, 0, lastSeasonWeek);
    Input input;
    if (!line.isSet(m_games)) {
        // These three describe a results file, so without one they are refused rather than passed
        // over. The first one set, in this order, is named: --season alone gives "--season goes
        // with --games".
        for (const QCommandLineOption* option : {&m_deadline.option(), &m_season, &m_teams}) {
            if (line.isSet(*option)) {
                throw UsageError(QStringLiteral("--%1 goes with --games (see --help).")
                                     .arg(option->names().constFirst()));
            }
        }
        AccessConverter converter;
        const WeekFilePair pair = openWeekFilePair(QDir::currentPath(), converter);
        // Refers into pair, which therefore has to stay alive until the models are made.
        const FootballFile& football = *pair.football;
        WeekModels week = weekModelsOf(
            football, pair.teams, use == Use::PlayOutWithPrior ? WeekPrior::Read : WeekPrior::Zero);
        // The files can be cut back to an earlier week but not carried forward. If they count
        // through week 6, --through-week 4 lowers throughWeek to 4 and --through-week 8 is an
        // error.
        if (weekGiven && asked > week.throughWeek) {
            throw DataError(QStringLiteral("%1 holds results through week %2 only: --through-week "
                                           "%3 is after it.")
                                .arg(files::football, QString::number(week.throughWeek),
                                     QString::number(asked)));
        }
        if (weekGiven)
            week.throughWeek = asked;
        return week;
    }

    SeasonSource source;
    source.season = line.season(m_season);
    if (line.isSet(m_teams))
        source.teamsPath = line.value(m_teams);
    // Playing the season out needs the later games too, so the reader gets the asked week only for
    // Use::Week. Otherwise it reads to the end, and the asked week takes effect through
    // input.throughWeek below.
    source.throughWeek = weekGiven && use == Use::Week ? asked : lastThroughWeek;
    source.gamesPath = m_deadline.resultsFile(line, line.value(m_games));
    SeasonsRead earlier; // for the ratings' prior
    // The earlier seasons are collected only when a prior is to be learnt from them; a null
    // pointer leaves them out.
    SeasonRead read = readSeason(source, use == Use::PlayOutWithPrior ? &earlier : nullptr);
    for (const QString& warning : read.warnings)
        printWarning(warning);
    const QString fileName = CsvReader::displayName(source.gamesPath);
    // Comes before read.season is moved away below, since the check goes through its games.
    if (weekGiven)
        checkThroughWeek(fileName, read, asked,
                         QStringLiteral("--through-week %1 is the last "
                                        "week to count."));
    if (use == Use::PlayOutWithPrior) {
        const SeasonPriors priors = priorsOf(earlier, {read.year});
        for (const QString& warning : priors.warnings)
            printWarning(warning);
        input.prior = priors.bySeason.value(read.year);
        noteZeroPrior(fileName, read.year, input.prior);
    }
    input.season = std::move(read.season);
    // From here on the season is looked up in input, as read.season has been moved from. With
    // neither --through-week nor a result, the week is 0 and the whole season is still to play.
    input.throughWeek = weekGiven ? asked : lastWeekWithResults(input.season).value_or(0);
    input.format = playoffFormatOf(read.year);
    return input;
}

void checkThroughWeek(const QString& fileName, const SeasonRead& read, int throughWeek,
                      const QString& lastPlayed)
{
    // Starts at the length of the regular season, or at lastSeasonWeek where the year has none on
    // record, and is raised by any later game in the file. With 17 regular weeks and a game in
    // week 20, week 20 passes here and week 21 is a usage error.
    int lastWeek = League::regularSeasonWeeks(read.year).value_or(lastSeasonWeek);
    for (const GameResult& game : read.season.games)
        lastWeek = std::max(lastWeek, game.week);
    if (throughWeek > lastWeek) {
        throw UsageError(QStringLiteral("--through-week %1 is after the last week of the %2 "
                                        "season, week %3.")
                             .arg(QString::number(throughWeek), QString::number(read.year),
                                  QString::number(lastWeek)));
    }
    // No results count as week 0, so asking for week 0 passes even for a season not yet begun.
    // With results through week 5, asking for week 8 is a data error that names week 5.
    const int played = lastWeekWithResults(read.season).value_or(0);
    if (throughWeek > played) {
        throw DataError(
            played == 0
                ? QStringLiteral("%1 holds no results of the %2 season yet: --through-week 0 "
                                 "builds the files of its first week.")
                      .arg(fileName, QString::number(read.year))
                : QStringLiteral("%1 holds results of the %2 season through week %3 only: ")
                          .arg(fileName, QString::number(read.year), QString::number(played)) +
                      lastPlayed.arg(played).arg(played + 1));
    }
}

void noteZeroPrior(const QString& fileName, int year, const RatingsPrior& prior)
{
    if (!prior.isZero())
        return;
    printMessage(QStringLiteral("%1 holds no %2 season to learn from, so the %3 ratings start "
                                "from the zero prior: every club level.")
                     .arg(fileName, QString::number(year - 1), QString::number(year)));
}

int clubOf(const Season& season, const QString& name)
{
    // The name has to match in full, capitals included. The index found is the club's number,
    // which callers compare with the club numbers of their own results; indexOf gives -1 for an
    // unknown name.
    const int club = int(season.clubNames().indexOf(name));
    if (club < 0) {
        throw DataError(
            QStringLiteral("The %1 season has no club \"%2\".").arg(season.year).arg(name));
    }
    return club;
}

} // namespace quorvane::cli
