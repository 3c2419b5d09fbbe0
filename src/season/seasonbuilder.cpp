/*
 * Turns a teams file and a games file into the tables of a week file. readSeason() reads and
 * checks both, stopping at the first fault; buildWeekTables() then adds up the games played
 * through a week and lays out one row a team. Each game is credited twice, once from each side, to
 * totals held in the same order as the teams. The building step relies on the reading step: it
 * looks clubs up by name without checking that they are there.
 */
#include "seasonbuilder.h"

#include "data/csv.h"
#include "alignment.h"
#include "data/dataerror.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>

namespace quorvane {

namespace {
[[noreturn]] void failAt(const CsvFile& csv, int record, const QString& problem)
{
    throw DataError(
        QStringLiteral("%1, line %2: %3")
            .arg(csv.fileName, QString::number(csv.lineNumbers.value(record)), problem));
}

// Digits only: no sign, no fraction, no exponent.
std::optional<int> wholeNumber(const QString& text)
{
    if (text.isEmpty() ||
        !std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok);
    // Digits alone can still pass the range of int, as 3000000000 does; ok is then false and the
    // text counts as no number.
    return ok ? std::optional<int>(value) : std::nullopt;
}

QList<SeasonTeam> readTeams(const QString& path)
{
    const CsvFile csv = CsvFile::read(path, {"id", "team", "conference", "division"});
    static const QStringList conferences{"AFC", "NFC"};
    QList<SeasonTeam> teams;
    QSet<int> ids;
    QSet<QString> names;
    for (int i = 0; i < csv.records.size(); ++i) {
        const QString idText = csv.value(i, "id").trimmed();
        const std::optional<int> id = wholeNumber(idText);
        if (!id)
            failAt(csv, i,
                   QStringLiteral("the id \"%1\" is not a whole number of 0 or more.").arg(idText));
        SeasonTeam team{*id, csv.value(i, "team").trimmed(), csv.value(i, "conference").trimmed(),
                        csv.value(i, "division").trimmed()};
        if (team.name.isEmpty())
            failAt(csv, i, QStringLiteral("the team name is empty."));
        if (ids.contains(team.id))
            failAt(csv, i, QStringLiteral("the id %1 is listed twice.").arg(team.id));
        if (names.contains(team.name))
            failAt(csv, i, QStringLiteral("the team \"%1\" is listed twice.").arg(team.name));
        if (!conferences.contains(team.conference)) {
            failAt(csv, i,
                   QStringLiteral("the conference \"%1\" is not AFC or NFC.").arg(team.conference));
        }
        if (!allDivisions().contains(team.division)) {
            failAt(csv, i,
                   QStringLiteral("the division \"%1\" is not %2.")
                       .arg(team.division,
                            divisionListText(allDivisions())
                                .replace(QStringLiteral(" and "), QStringLiteral(" or "))));
        }
        ids.insert(team.id);
        names.insert(team.name);
        teams << team;
    }
    QStringList divisions;
    for (const SeasonTeam& team : teams)
        divisions << team.division;
    // Each division was valid by itself; here they must fit one alignment together, so Central
    // beside South is a fault though both names are known.
    if (!alignmentOf(divisions)) {
        throw DataError(QStringLiteral("%1: the divisions %2 mix the league's two alignments "
                                       "(East, Central and West; East, North, South and West).")
                            .arg(csv.fileName, divisionListText(divisions)));
    }
    return teams;
}

QList<GameResult> readGames(const QString& path, const QString& teamsPath,
                            const QList<SeasonTeam>& teams)
{
    const CsvFile csv =
        CsvFile::read(path, {"season", "week", "home", "visitor", "home_score", "visitor_score"});
    // Names are compared exactly, so the games file must spell a club as the teams file does,
    // letter case included.
    QSet<QString> known;
    for (const SeasonTeam& team : teams)
        known.insert(team.name);
    const QString teamsFile = QFileInfo(teamsPath).fileName();

    QList<GameResult> games;
    for (int i = 0; i < csv.records.size(); ++i) {
        const QString weekText = csv.value(i, "week").trimmed();
        const std::optional<int> week = wholeNumber(weekText);
        if (!week || *week < 1 || *week > lastSeasonWeek) {
            failAt(csv, i,
                   QStringLiteral("the week \"%1\" is not a number from 1 to %2.")
                       .arg(weekText, QString::number(lastSeasonWeek)));
        }
        GameResult game;
        game.week = *week;
        game.home = csv.value(i, "home").trimmed();
        game.visitor = csv.value(i, "visitor").trimmed();
        // Both clubs must be known here, because buildWeekTables() would take an unknown name for
        // the team at index 0.
        for (const QString& name : {game.home, game.visitor}) {
            if (!known.contains(name))
                failAt(csv, i,
                       QStringLiteral("the team \"%1\" is not in %2.").arg(name, teamsFile));
        }
        if (game.home == game.visitor)
            failAt(csv, i, QStringLiteral("the team \"%1\" plays against itself.").arg(game.home));
        // An empty score is a fault here, unlike in a results file, so each game read has both
        // scores. failAt() does not return, so value is set when it is dereferenced.
        const auto score = [&](const QString& column) {
            const QString text = csv.value(i, column).trimmed();
            const std::optional<int> value = wholeNumber(text);
            if (!value) {
                failAt(csv, i,
                       QStringLiteral("the %1 \"%2\" is not a whole number of 0 or more.")
                           .arg(column, text));
            }
            return *value;
        };
        game.homeScore = score(QStringLiteral("home_score"));
        game.visitorScore = score(QStringLiteral("visitor_score"));
        games << game;
    }
    return games;
}

// Wins, losses and ties as seen from one side.
struct Record {
    int wins = 0;
    int losses = 0;
    int ties = 0;

    void add(int own, int other)
    {
        if (own > other)
            ++wins;
        else if (own < other)
            ++losses;
        else
            ++ties;
    }
    QString text() const
    {
        QString result = QStringLiteral("%1-%2").arg(wins).arg(losses);
        // Ties are shown only when there are some: 9 wins and 7 losses give 9-7, and with one tie
        // more 9-7-1.
        if (ties > 0)
            result += QStringLiteral("-%1").arg(ties);
        return result;
    }
};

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

    // Must be called in order of play, since the streak depends on the game before; own is this
    // team's score, at home or away.
    void add(int own, int other, bool atHome, const SeasonTeam& self, const SeasonTeam& opponent)
    {
        ++games;
        pointsFor += own;
        pointsAgainst += other;
        // A game counts overall, once as home or road, and once under the opponent's conference.
        // readTeams() admits just AFC and NFC, so what is not NFC is AFC.
        overall.add(own, other);
        (atHome ? home : road).add(own, other);
        (opponent.conference == QLatin1String("NFC") ? nfc : afc).add(own, other);
        // The conference must match too, as a division name does not tell the conferences apart:
        // AFC East against NFC East is no division game.
        if (opponent.conference == self.conference && opponent.division == self.division)
            division.add(own, other);

        const QChar result = own > other ? 'W' : own < other ? 'L' : 'T';
        // The old streakResult is compared before it is replaced: results W, W, L give lengths 1,
        // 2, 1 and end as L1. The null start value equals none of the three letters, so the first
        // game gives 1.
        streakLength = result == streakResult ? streakLength + 1 : 1;
        streakResult = result;
    }
    QString streak() const
    {
        // Empty before the first game, otherwise the letter and the length, such as W3.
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
    // The cast comes before the division to keep the fraction: 45 points in 2 games give 22.5. No
    // games give 0 rather than a division by zero.
    return games == 0 ? 0.0 : static_cast<double>(points) / games;
}
} // namespace

Season readSeason(const QString& gamesPath, const QString& teamsPath)
{
    Season season;
    // Teams come first because the games are checked against their names. The year is left at 0,
    // not known.
    season.teams = readTeams(teamsPath);
    season.games = readGames(gamesPath, teamsPath, season.teams);
    return season;
}

WeekFileTables buildWeekTables(const Season& season, int throughWeek)
{
    // Maps a name to its place in season.teams, which is also its place in totals; this is not the
    // team's id.
    QHash<QString, int> indexOf;
    for (int i = 0; i < season.teams.size(); ++i)
        indexOf.insert(season.teams[i].name, i);

    // Streaks follow the order of play, so the games go by week; within a week a team plays
    // once, and the file's order is kept.
    QList<GameResult> played;
    for (const GameResult& game : season.games) {
        // The scores are dereferenced below on the strength of played(). Played games of later
        // weeks are left out too, so an earlier week can be built from a fuller season.
        if (game.week <= throughWeek && game.played())
            played << game;
    }
    std::stable_sort(played.begin(), played.end(),
                     [](const GameResult& a, const GameResult& b) { return a.week < b.week; });

    QList<TeamSeason> totals(season.teams.size());
    qint64 homePoints = 0;
    qint64 visitorPoints = 0;
    for (const GameResult& game : played) {
        const int home = indexOf.value(game.home);
        const int visitor = indexOf.value(game.visitor);
        const int homeScore = *game.homeScore;
        const int visitorScore = *game.visitorScore;
        totals[home].add(homeScore, visitorScore, true, season.teams[home], season.teams[visitor]);
        totals[visitor].add(visitorScore, homeScore, false, season.teams[visitor],
                            season.teams[home]);
        homePoints += homeScore;
        visitorPoints += visitorScore;
    }

    // The league's home edge, split: how far home and visiting sides score above or below the
    // average side.
    double homeBonus = 0.0;
    double roadBonus = 0.0;
    if (!played.isEmpty()) {
        const auto games = static_cast<double>(played.size());
        // With 10 games, 240 home and 200 visitor points, the average side scores 440 / 20 = 22,
        // so homeBonus is 24 - 22 = 2 and roadBonus is 20 - 22 = -2; apart from rounding the two
        // are opposite.
        const double perTeamGame = static_cast<double>(homePoints + visitorPoints) / (2 * games);
        homeBonus = static_cast<double>(homePoints) / games - perTeamGame;
        roadBonus = static_cast<double>(visitorPoints) / games - perTeamGame;
    }

    // One row with one value, the week after the last one counted: through week 5 gives 6.
    Table week{QStringLiteral("Week"), {longColumn("Week")}, {{throughWeek + 1}}};
    Table teams{QStringLiteral("Teams"), {longColumn("ID"), textColumn("Team")}, {}};
    // Rows are filled by position, so the values added below must keep the order of these columns.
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

    // Going by season.teams keeps the teams file's order and gives a team without games its row
    // too, with zeros, 0-0 records and an empty streak.
    for (int i = 0; i < season.teams.size(); ++i) {
        const SeasonTeam& team = season.teams[i];
        const TeamSeason& total = totals[i];
        teams.rows << QVariantList{team.id, team.name};
        // The bonuses are the league's, so they are the same in every row.
        stats.rows << QVariantList{team.id,
                                   team.name,
                                   total.pointsFor,
                                   average(total.pointsFor, total.games),
                                   total.pointsAgainst,
                                   average(total.pointsAgainst, total.games),
                                   homeBonus,
                                   roadBonus};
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
    // The Teams table goes in a list of its own, apart from the three that depend on throughWeek.
    return WeekFileTables{{week, stats, standings}, {teams}};
}

} // namespace quorvane
