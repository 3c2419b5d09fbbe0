/*
 * Turns the files of one week folder into the season they describe, refusing input that does not
 * fit together. The week number is checked first, then each club of the team list is joined by
 * name to its row of Standings, and last the games are checked against those clubs. The first
 * mismatch throws a DataError that names the file and the value, so a caller gets a whole season
 * or none.
 */
#include "weekseason.h"

#include "data/dataerror.h"
#include "data/datafiles.h"
#include "data/footballfile.h"
#include "data/numbertext.h"

#include <QHash>

namespace quorvane {

QString noGamesTable()
{
    return QStringLiteral("%1 holds no table of the season's games; the week files that "
                          "quorvane-data build makes have one.")
        .arg(files::football);
}

WeekSeason weekSeason(const FootballFile& football, const QList<TeamEntry>& teams)
{
    const std::optional<QList<GameResult>> games = football.games();
    if (!games)
        throw DataError(noGamesTable());
    const QString weekText = numberText(football.week());
    const std::optional<int> week = wholeNumber(weekText);
    // Week 1 is allowed although nothing has been played before it: throughWeek then becomes 0. A
    // file for week 14 gives 13.
    if (!week || *week < 1 || *week > lastThroughWeek + 1) {
        throw DataError(QStringLiteral("%1 is for week \"%2\", which is not a week of the season "
                                       "(1 to %3).")
                            .arg(files::football, weekText, QString::number(lastThroughWeek + 1)));
    }

    // Keyed by club name, exactly as spelt. Were a name to stand in two rows, the later row would
    // replace the earlier.
    QHash<QString, StandingsRow> standings;
    for (const StandingsRow& row : football.standings())
        standings.insert(row.value(QStringLiteral("Team")).toString(), row);
    WeekSeason read;
    read.throughWeek = *week - 1;
    QHash<QString, int> clubs;
    for (const TeamEntry& team : teams) {
        const std::optional<int> id = wholeNumber(team.id);
        if (!id) {
            throw DataError(QStringLiteral("The ID \"%1\" of %2 in %3 is not a whole number.")
                                .arg(team.id, team.team, files::teamList));
        }
        const auto row = standings.constFind(team.team);
        if (row == standings.constEnd()) {
            throw DataError(QStringLiteral("%1 has no row of Standings for %2, the team with ID "
                                           "%3 in %4.")
                                .arg(files::football, team.team, team.id, files::teamList));
        }
        clubs.insert(team.team, int(read.season.teams.size()));
        read.season.teams << SeasonTeam{*id, team.team,
                                        row->value(QStringLiteral("Conference")).toString(),
                                        row->value(QStringLiteral("Division")).toString()};
    }

    for (int i = 0; i < games->size(); ++i) {
        const GameResult& game = games->at(i);
        // Both sides must be known clubs before the games are taken over. The message counts rows
        // from 1, so index 0 is reported as row 1.
        for (const QString& club : {game.home, game.visitor}) {
            if (!clubs.contains(club)) {
                throw DataError(
                    QStringLiteral("Table Games in %1, row %2: the team \"%3\" is not "
                                   "in %4.")
                        .arg(files::football, QString::number(i + 1), club, files::teamList));
            }
        }
    }
    read.season.games = *games;
    read.season.year = football.season().value_or(0);
    return read;
}

} // namespace quorvane
