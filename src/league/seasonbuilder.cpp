/*
 * Turns a season's games into the tables of the week files. totalsThrough runs once over the games
 * played up to the given week, filling one TeamSeason for each club and the league's home edge;
 * predictionStatsOf and the standings then read those totals. Clubs are found by name through
 * indexOf, whose places match both the season's list and the totals. buildPredictionStats and
 * buildWeekTables share the same two helpers, which keeps their prediction values equal.
 */
#include "seasonbuilder.h"

#include "season/alignment.h"
#include "divisionorder.h"
#include "season/record.h"

#include <QHash>
#include <algorithm>

namespace quorvane {

namespace {
// Everything one team's rows need, gathered over its games in week order.
struct TeamSeason {
    int games = 0;
    qint64 pointsFor = 0; // wide enough that no run of whole-number scores overflows
    qint64 pointsAgainst = 0;
    Record overall;
    Record home;
    Record road;
    Record nfc;
    Record afc;
    Record division;
    QChar streakResult; // 'W', 'L' or 'T'; null before the first game
    int streakLength = 0;

    // Adds one game as this club saw it, its own score first. Games must arrive in the order they
    // were played, since the streak depends on the game before; the sums and records do not.
    void add(int own, int other, bool atHome, const SeasonTeam& self, const SeasonTeam& opponent)
    {
        ++games;
        pointsFor += own;
        pointsAgainst += other;
        overall.add(own, other);
        (atHome ? home : road).add(own, other);
        (opponent.conference == QLatin1String("NFC") ? nfc : afc).add(own, other);
        // The conference is compared as well because both conferences use the same division names;
        // by division name alone, a game across conferences would count as a division game.
        if (opponent.conference == self.conference && opponent.division == self.division)
            division.add(own, other);

        const QChar result = own > other ? 'W' : own < other ? 'L' : 'T';
        // The null result before the first game equals none of the three letters, so the first
        // game starts at 1. Results W, W, L give W1, W2, L1.
        streakLength = result == streakResult ? streakLength + 1 : 1;
        streakResult = result;
    }
    QString streak() const
    {
        // Empty for a club that has not played, which keeps the null result character out of the
        // text.
        return streakLength == 0 ? QString() : streakResult + QString::number(streakLength);
    }
};

Column longColumn(const QString& name)
{
    return Column{name, ColumnType::Long};
}
Column doubleColumn(const QString& name)
{
    return Column{name, ColumnType::Double};
}
Column textColumn(const QString& name)
{
    return Column{name, ColumnType::Text};
}

double average(qint64 points, int games)
{
    // A club without games gets 0.0 instead of a division by zero; the cast comes before the
    // division so that the fraction is kept, as in 45 points over 2 games giving 22.5.
    return games == 0 ? 0.0 : static_cast<double>(points) / games;
}

// Each team's games and the league's home edge over the games played by a week.
struct SeasonTotals {
    QHash<QString, int> indexOf; // a team's place in the season's list, by name
    QList<TeamSeason> teams;     // in the season's order
    double homeBonus = 0.0;
    double roadBonus = 0.0;
};

// Gathers the totals from the games of weeks up to and including throughWeek. With no such game
// the clubs keep zero totals and both bonuses stay 0.
SeasonTotals totalsThrough(const Season& season, int throughWeek)
{
    SeasonTotals totals;
    for (int i = 0; i < season.teams.size(); ++i)
        totals.indexOf.insert(season.teams[i].name, i);

    // Streaks follow the order of play, so the games go by week; within a week a team plays
    // once, and the file's order is kept.
    QList<GameResult> played;
    for (const GameResult& game : season.games) {
        // The scores are dereferenced below without another check, so played() has to hold back a
        // game that lacks either score.
        if (game.week <= throughWeek && game.played())
            played << game;
    }
    std::stable_sort(played.begin(), played.end(),
                     [](const GameResult& a, const GameResult& b) { return a.week < b.week; });

    // Sized from the season's list, not from the games, so a club that has not played still has an
    // entry of zeros at its own place.
    totals.teams.resize(season.teams.size());
    // The home edge comes from the games at a real home ground only.
    int homeGroundGames = 0;
    qint64 homePoints = 0;
    qint64 visitorPoints = 0;
    for (const GameResult& game : played) {
        // Both clubs of a game must be in the season's list: value() gives 0, the place of the
        // first club, for a name it does not find.
        const int home = totals.indexOf.value(game.home);
        const int visitor = totals.indexOf.value(game.visitor);
        const int homeScore = *game.homeScore;
        const int visitorScore = *game.visitorScore;
        // A game is entered twice, once from each side with the scores swapped. The home flag
        // follows the listed home club even at a neutral site; only the bonus sums below leave
        // such games out.
        totals.teams[home].add(homeScore, visitorScore, true, season.teams[home],
                               season.teams[visitor]);
        totals.teams[visitor].add(visitorScore, homeScore, false, season.teams[visitor],
                                  season.teams[home]);
        if (!game.neutral) {
            ++homeGroundGames;
            homePoints += homeScore;
            visitorPoints += visitorScore;
        }
    }

    // The league's home edge, split: how far home and visiting sides score above or below the
    // average side.
    if (homeGroundGames > 0) {
        const auto games = static_cast<double>(homeGroundGames);
        // Two sides play in a game, hence twice the games. With 54 home and 42 visiting points
        // over 2 games, the average side scores 96 / 4 = 24, so homeBonus is 27 - 24 = 3 and
        // roadBonus is 21 - 24 = -3. The two mirror each other about zero.
        const double perTeamGame = static_cast<double>(homePoints + visitorPoints) / (2 * games);
        totals.homeBonus = static_cast<double>(homePoints) / games - perTeamGame;
        totals.roadBonus = static_cast<double>(visitorPoints) / games - perTeamGame;
    }
    return totals;
}

// Gives one row a club in the season's order. The bonuses belong to the league, so the same pair
// is repeated in each row.
QList<TeamStats> predictionStatsOf(const Season& season, const SeasonTotals& totals)
{
    QList<TeamStats> stats;
    for (int i = 0; i < season.teams.size(); ++i) {
        const TeamSeason& total = totals.teams[i];
        stats << TeamStats{double(season.teams[i].id),
                           season.teams[i].name,
                           double(total.pointsFor),
                           average(total.pointsFor, total.games),
                           double(total.pointsAgainst),
                           average(total.pointsAgainst, total.games),
                           totals.homeBonus,
                           totals.roadBonus};
    }
    return stats;
}

// An invalid QVariant stands for a missing value, which keeps a missing score apart from a score
// of 0.
QVariant valueOrNull(const std::optional<int>& value)
{
    return value ? QVariant(*value) : QVariant();
}
QVariant valueOrNull(const std::optional<double>& value)
{
    return value ? QVariant(*value) : QVariant();
}

Table gamesTable(const Season& season, int throughWeek)
{
    Table games{QStringLiteral("Games"),
                {longColumn("Week"), textColumn("Home"), textColumn("Visitor"),
                 longColumn("HomeScore"), longColumn("VisitorScore"), doubleColumn("HomeLine"),
                 doubleColumn("Total"), Column{QStringLiteral("Neutral"), ColumnType::Boolean}},
                {}};
    for (const GameResult& game : season.games) {
        // The week files stand after throughWeek: a later result is not known there yet.
        const bool known = game.week <= throughWeek && game.played();
        // A game after throughWeek keeps its row and loses only its scores; its line and total are
        // written whatever the week. The values must follow the order of the columns above.
        games.rows << QVariantList{game.week,
                                   game.home,
                                   game.visitor,
                                   known ? valueOrNull(game.homeScore) : QVariant(),
                                   known ? valueOrNull(game.visitorScore) : QVariant(),
                                   valueOrNull(game.homeLine),
                                   valueOrNull(game.total),
                                   game.neutral};
    }
    return games;
}
} // namespace

QList<TeamStats> buildPredictionStats(const Season& season, int throughWeek)
{
    return predictionStatsOf(season, totalsThrough(season, throughWeek));
}

WeekFileTables buildWeekTables(const Season& season, int throughWeek)
{
    // Worked out once and used for both the prediction rows and the standings, so the two agree on
    // points.
    const SeasonTotals totals = totalsThrough(season, throughWeek);

    // The files are named for the week to come: results through week 5 give Week 6. A year of 0 or
    // less means that it is not known and is written as null.
    Table week{QStringLiteral("Week"),
               {longColumn("Week"), longColumn("Season")},
               {{throughWeek + 1, season.year > 0 ? QVariant(season.year) : QVariant()}}};
    Table teams{QStringLiteral("Teams"), {longColumn("ID"), textColumn("Team")}, {}};
    Table stats{QStringLiteral("PredictionStats"),
                {longColumn("ID"), textColumn("Team"), longColumn("PF"), doubleColumn("Avgpf"),
                 longColumn("PA"), doubleColumn("AvgPA"), doubleColumn("HomeBonus"),
                 doubleColumn("RoadBonus")},
                {}};
    Table standings{QStringLiteral("Standings"),
                    {textColumn("Team"), textColumn("Conference"), textColumn("Division"),
                     longColumn("W"), longColumn("L"), longColumn("T"), longColumn("PF"),
                     longColumn("PA"), textColumn("HOME"), textColumn("ROAD"), textColumn("NFC"),
                     textColumn("AFC"), textColumn("DIV"), textColumn("STRK")},
                    {}};

    for (const SeasonTeam& team : season.teams)
        teams.rows << QVariantList{team.id, team.name};
    for (const TeamStats& team : predictionStatsOf(season, totals)) {
        // TeamStats carries the ID and the points as doubles, so they are turned back into whole
        // numbers here for the Long columns.
        stats.rows << QVariantList{
            int(team.id),         team.team,  team.pf.toLongLong(), team.avgpf,
            team.pa.toLongLong(), team.avgPA, team.homeBonus,       team.roadBonus};
    }

    // Standings go division by division (AFC first, divisions in the program's order), each
    // in the league's order.
    for (const QString& conference : {QStringLiteral("AFC"), QStringLiteral("NFC")}) {
        // The division names are gone through once for each conference. A club whose conference or
        // division is not among these names gets no row in Standings, though it is still in Teams
        // and PredictionStats.
        for (const QString& division : allDivisions()) {
            QStringList clubs;
            for (const SeasonTeam& team : season.teams) {
                if (team.conference == conference && team.division == division)
                    clubs << team.name;
            }
            // orderDivision works on names, so each club is looked up again to reach its totals.
            // It gets the same throughWeek as the totals, or the order could rest on games that
            // the printed records leave out.
            for (const QString& club : orderDivision(season, clubs, throughWeek)) {
                const int i = totals.indexOf.value(club);
                const SeasonTeam& team = season.teams[i];
                const TeamSeason& total = totals.teams[i];
                standings.rows << QVariantList{team.name,
                                               team.conference,
                                               team.division,
                                               total.overall.wins,
                                               total.overall.losses,
                                               total.overall.ties,
                                               total.pointsFor,
                                               total.pointsAgainst,
                                               total.home.text(),
                                               total.road.text(),
                                               total.nfc.text(),
                                               total.afc.text(),
                                               total.division.text(),
                                               total.streak()};
            }
        }
    }
    // The first list holds the four tables of one file and the second the single table of the
    // other, so a table's place here decides which file it goes to.
    return WeekFileTables{{week, stats, standings, gamesTable(season, throughWeek)}, {teams}};
}

} // namespace quorvane
