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
#include "data/weekfolder.h"
#include "prediction/gameprediction.h"
#include "prediction/predictionmodel.h"
#include "prediction/randomsource.h"
#include "ratings/weekratings.h"
#include "season/league.h"
#include "season/schedulereader.h"
#include "season/season.h"

#include <QDir>
#include <QHash>

namespace quorvane::cli {

namespace {
// A game to predict, its teams found in list.drb.
struct Matchup {
    // The game's line in its file, kept so that a fault found after the reading can still name it.
    int line = 0;
    // Points into the TeamsByName that made it, which must outlive the Matchup. matchup() returns
    // only games with both teams found, so later code uses the pointers unchecked.
    const TeamEntry* home = nullptr;
    const TeamEntry* visitor = nullptr;
    bool neutral = false;
};

// The teams of list.drb by name; the first of a name, as the window's list would show it.
class TeamsByName {
public:
    explicit TeamsByName(const QList<TeamEntry>& teams)
        : m_names(League::ofClubs(namesOf(teams), QStringLiteral("in ") + files::teamList))
    {
        for (const TeamEntry& team : teams) {
            if (!m_teams.contains(team.team))
                m_teams.insert(team.team, team);
        }
    }
    // "the team "Buffalo Bils" is not in list.drb (did you mean Buffalo Bills?).", as build
    // tells of a club a results file misspells; where is put before it ("file, line 3: ").
    DataError unknownTeam(const QString& where, const QString& name) const
    {
        return DataError(where + m_names.unknownClub(name));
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
        const Matchup matchup{game.line, find(game.home), find(game.visitor), game.neutral};
        if (!matchup.home || !matchup.visitor) {
            throw unknownTeam(
                QStringLiteral("%1, line %2: ").arg(fileName, QString::number(game.line)),
                matchup.home ? game.visitor : game.home);
        }
        return matchup;
    }

private:
    static QStringList namesOf(const QList<TeamEntry>& teams)
    {
        QStringList names;
        for (const TeamEntry& team : teams)
            names << team.team;
        return names;
    }

    League m_names; // for the clubs a name may have meant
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

// The last week a results file may give a game of: the final's, the playoffs' fourth week after
// a regular season of 18.
constexpr int lastPlayoffWeek = lastThroughWeek + 1;

// The week whose games a results file gives: --week, or else the week file's own week. A week
// file built after the regular season's last week is for the playoffs' first, played with the
// season's figures.
int weekToPredict(const CommandLine& line, const QCommandLineOption& week,
                  const FootballFile& football)
{
    if (line.isSet(week))
        return line.wholeNumber(week, 1, lastPlayoffWeek);
    const QString text = numberText(football.week());
    const std::optional<int> own = wholeNumber(text);
    if (!own || *own < 1 || *own > lastPlayoffWeek) {
        throw UsageError(QStringLiteral("%1 is for week %2, which is not a week of the season "
                                        "(1 to %3): choose one with --week.")
                             .arg(files::football, text, QString::number(lastPlayoffWeek)));
    }
    return *own;
}

// One predicted game: the score texts, and the home club's chance where the model gives one.
struct PredictedGame {
    QString homeScore;
    QString visitorScore;
    // Set by the ratings, empty with the classic formula; Printer leaves the chance out when it is
    // empty.
    std::optional<double> homeWinProbability;
};

class Printer {
public:
    // chances must be true exactly when the games carry a probability, or the CSV header and its
    // records would differ in their number of columns. runPredict passes byRatings, which also
    // decides whether Predictor gets ratings.
    Printer(bool csv, bool chances) : m_csv(csv)
    {
        if (!m_csv)
            return;
        // Written on construction, so the header comes before the first record and appears even
        // when no game can be predicted.
        QStringList header{"home", "visitor", "home_score", "visitor_score"};
        if (chances)
            header << "home_win_probability";
        writeCsvRecord(out(), header);
    }
    void print(const TeamEntry& home, const TeamEntry& visitor, const PredictedGame& game) const
    {
        if (m_csv) {
            QStringList record{home.team, visitor.team, game.homeScore, game.visitorScore};
            // Three decimals with a point in any locale: 0.6184 becomes 0.618.
            if (game.homeWinProbability)
                record << QString::number(*game.homeWinProbability, 'f', 3);
            writeCsvRecord(out(), record);
            return;
        }
        out() << home.team << ' ' << game.homeScore << " - " << visitor.team << ' '
              << game.visitorScore;
        // The visitor's chance is the rest up to 1: a home chance of 0.62 gives chanceText 0.62
        // and 0.38, in the order of the teams on the line.
        if (game.homeWinProbability) {
            out() << QStringLiteral(" (%1 - %2)")
                         .arg(chanceText(*game.homeWinProbability),
                              chanceText(1 - *game.homeWinProbability));
        }
        out() << '\n';
    }

private:
    bool m_csv;
};

// Predicts games by the model chosen: the classic formula from the statistics, drawing from
// one random source, or the ratings of the week.
class Predictor {
public:
    Predictor(const PredictionStatsSource& statistics, std::optional<Ratings> ratings)
        : m_statistics(statistics), m_ratings(std::move(ratings))
    {
    }
    // A DataError when the game cannot be predicted: the same team twice, or the classic
    // formula's message.
    PredictedGame predict(const TeamEntry& home, const TeamEntry& visitor, bool neutral)
    {
        // The window's words for it are its own; here the team is named, as other faults are.
        if (home.id == visitor.id) {
            throw DataError(QStringLiteral("the team %1 is both home and visitor.")
                                .arg(quotedValue(home.team)));
        }
        if (m_ratings) {
            const RatingsPrediction prediction =
                m_ratings->predict(home.team, visitor.team, neutral);
            return {QString::number(prediction.homeScore), QString::number(prediction.visitorScore),
                    prediction.homeWinProbability};
        }
        const GamePrediction prediction = predictGame(home, visitor, m_statistics, m_random);
        if (!prediction.succeeded())
            throw DataError(prediction.message);
        return {prediction.homeScore, prediction.visitingScore, std::nullopt};
    }

private:
    const PredictionStatsSource& m_statistics;
    std::optional<Ratings> m_ratings;
    // A member rather than a local of predict, so that successive classic predictions draw on from
    // the same source.
    RandomSource m_random;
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
        "file (as build takes it, from a file or a web address), whose games of the week "
        "file's own week are predicted, played or not, of the week file's season when the "
        "file holds several. A line that cannot be predicted is "
        "named, and the others still are.",
        "FILE");
    const QCommandLineOption season("season",
                                    "The season of a results file, when it holds several: by "
                                    "default the week file's own.",
                                    "YYYY");
    const QCommandLineOption week(
        "week",
        QStringLiteral("The week of a results file (1 to %1; the playoffs after the regular "
                       "season's last) in place of the week file's.")
            .arg(lastPlayoffWeek),
        "N");
    const QCommandLineOption model(
        "model",
        "The model: classic (the season averages, as Calculate has always predicted; the "
        "default) or ratings (the clubs' ratings learnt from table Games and the prior in "
        "football.drb, which week files made by build hold; each side's chance of winning "
        "follows the scores).",
        "classic|ratings", "classic");
    const QCommandLineOption neutral(
        "neutral", "With --model ratings only: HOME and VISITOR meet at a neutral site, so the "
                   "ratings give no home edge.");
    const QCommandLineOption csv("csv", "Prints CSV: home,visitor,home_score,visitor_score, and "
                                        "home_win_probability with the ratings.");
    const DownloadDeadline deadline;
    line.addOptions({schedule, deadline.option(), season, week, model, neutral, csv});

    return line.run([&] {
        const QStringList teamsGiven = line.positionalArguments();
        if (line.isSet(schedule) == !teamsGiven.isEmpty())
            throw line.needs("either HOME VISITOR or --schedule FILE");

        const bool byRatings = line.choice(model, {modelKey(PredictionModel::SeasonAverages),
                                                   modelKey(PredictionModel::Ratings)}) ==
                               modelKey(PredictionModel::Ratings);
        if (line.isSet(neutral) && (!byRatings || line.isSet(schedule)))
            throw line.needs("--model ratings and HOME VISITOR for --neutral");

        AccessConverter converter;
        const WeekFilePair pair = openWeekFilePair(QDir::currentPath(), converter);
        const FootballFile& football = *pair.football;
        const TeamsByName teams(pair.teams);
        std::optional<Ratings> ratings;
        if (byRatings) {
            ratings = weekRatings(football, pair.teams);
            if (!ratings)
                throw DataError(noGamesForRatings(files::football));
        }

        if (!line.isSet(schedule)) {
            if (line.isSet(season) || line.isSet(week))
                throw line.needs("--schedule with a results file for --season and --week");
            if (line.isSet(deadline.option()))
                throw line.needs("--schedule with a web address for --deadline");
            const TeamEntry* home = teams.find(teamsGiven[0]);
            const TeamEntry* visitor = teams.find(teamsGiven[1]);
            if (!home || !visitor)
                throw teams.unknownTeam({}, home ? teamsGiven[1] : teamsGiven[0]);
            Predictor predictor(football, std::move(ratings));
            Printer(line.isSet(csv), byRatings)
                .print(*home, *visitor, predictor.predict(*home, *visitor, line.isSet(neutral)));
            out() << Qt::flush;
            return exitStatus::success;
        }

        const QString path = deadline.resultsFile(line, line.value(schedule));
        ScheduleReader games(path);
        std::optional<int> weekWanted; // for a results file
        if (games.holdsResults()) {
            weekWanted = weekToPredict(line, week, football);
            games.chooseWeek(line.season(season), *weekWanted, football.season());
        } else if (line.isSet(season) || line.isSet(week)) {
            throw UsageError(QStringLiteral("--season and --week choose the games of a results "
                                            "file; %1 is a home,visitor schedule.")
                                 .arg(games.fileName()));
        }

        // The statistics are read once. A schedule's games are predicted and printed as they
        // are read; a results file's week only once the file has been read to its end, when
        // its season is sure (a week has few games).
        const PredictionStatsTable statistics(football);
        Predictor predictor(statistics, std::move(ratings));
        const Printer printer(line.isSet(csv), byRatings);
        FaultList faults;
        int predicted = 0;
        const auto predict = [&](const Matchup& game) {
            try {
                printer.print(*game.home, *game.visitor,
                              predictor.predict(*game.home, *game.visitor, game.neutral));
                ++predicted;
            } catch (const DataError& error) {
                faults.add(QStringLiteral("%1, line %2: %3")
                               .arg(games.fileName(), QString::number(game.line), error.message()));
            }
        };
        QList<ScheduledGame> weekGames; // of a results file, of the seasons it may be
        for (;;) {
            try {
                const std::optional<ScheduledGame> game = games.next();
                if (!game)
                    break;
                if (weekWanted)
                    weekGames << *game;
                else
                    predict(teams.matchup(games.fileName(), *game));
            } catch (const DataError& error) {
                faults.add(error.message());
            }
        }
        if (weekWanted) {
            const int seasonRead = games.chosenSeason();
            QList<Matchup> matchups;
            QHash<QString, int> lineOfTeam;
            for (const ScheduledGame& game : weekGames) {
                if (game.season != seasonRead)
                    continue;
                try {
                    const Matchup matchup = teams.matchup(games.fileName(), game);
                    checkOnceInWeek(games.fileName(), matchup, *weekWanted, lineOfTeam);
                    matchups << matchup;
                } catch (const DataError& error) {
                    faults.add(error.message());
                }
            }
            for (const Matchup& game : matchups)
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
