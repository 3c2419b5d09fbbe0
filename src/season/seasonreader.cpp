#include "seasonreader.h"

#include "data/dataerror.h"
#include "data/faultlist.h"
#include "data/quotedvalue.h"
#include "league.h"
#include "resultsreader.h"

#include <QHash>

namespace quorvane {

namespace {
// Gives the game the line its record states, spread and total, with a warning for each part
// that is left out: a value that is not a number, or a favourite that is neither club.
void takeLine(const RecordedResult& result, const League& league, qsizetype home, qsizetype visitor,
              const QString& where, GameResult& game, FaultList& warnings)
{
    for (const QString& fault : result.lineFaults)
        warnings.add(where + fault + QStringLiteral(" The game counts without it."));
    if (!result.spread)
        return;
    const StatedSpread& spread = *result.spread;
    if (spread.points == 0) { // a pick'em favours neither club
        game.homeLine = 0.0;
        return;
    }
    const std::optional<qsizetype> club = league.find(spread.club);
    if (club == home) {
        game.homeLine = spread.points;
    } else if (club == visitor) {
        game.homeLine = -spread.points;
    } else {
        game.favouriteUnknown = true;
        warnings.add(where + QStringLiteral("the favourite %1 is neither %2 nor %3. The game "
                                            "counts without its spread.")
                                 .arg(quotedValue(spread.club), game.home, game.visitor));
    }
}

League leagueOf(const SeasonSource& source, int season)
{
    return source.teamsPath.isEmpty() ? League::ofSeason(season)
                                      : League::fromTeamsFile(source.teamsPath, season);
}

// The games of one season as the file gives them, each checked against the season's clubs
// and the games before it, as they come.
class SeasonGathering {
public:
    SeasonGathering(League league, int throughWeek, const ResultsColumns& columns)
        : m_league(std::move(league)), m_throughWeek(throughWeek), m_columns(columns)
    {
        m_season.teams = m_league.teams();
    }

    void add(const RecordedResult& result, const QString& fileName, FaultList& faults,
             FaultList& warnings);
    const Season& season() const { return m_season; }

private:
    // Why a club of the game's record names none of the season's clubs.
    QString unknownClub(const QString& column, const QString& spelling) const
    {
        return spelling.isEmpty() ? QStringLiteral("the %1 is empty.").arg(column)
                                  : m_league.unknownClub(spelling);
    }

    League m_league;
    int m_throughWeek;
    ResultsColumns m_columns;
    Season m_season;
    QHash<std::pair<int, qsizetype>, int> m_lineOfClubInWeek;
};

void SeasonGathering::add(const RecordedResult& result, const QString& fileName, FaultList& faults,
                          FaultList& warnings)
{
    GameResult game = result.game;
    const QString where =
        QStringLiteral("%1, line %2: ").arg(fileName, QString::number(result.line));

    const std::optional<qsizetype> home = m_league.find(game.home);
    const std::optional<qsizetype> visitor = m_league.find(game.visitor);
    if (!home || !visitor) {
        FaultList& list = game.week <= m_throughWeek ? faults : warnings;
        if (!home)
            list.add(where + unknownClub(m_columns.home, game.home));
        if (!visitor)
            list.add(where + unknownClub(m_columns.visitor, game.visitor));
        return;
    }
    if (*home == *visitor) {
        faults.add(where +
                   QStringLiteral("the team %1 plays against itself.").arg(quotedValue(game.home)));
        return;
    }
    game.home = m_league.teams()[*home].name;
    game.visitor = m_league.teams()[*visitor].name;
    bool twice = false;
    for (const qsizetype club : {*home, *visitor}) {
        const std::pair key{game.week, club};
        if (const auto earlier = m_lineOfClubInWeek.constFind(key);
            earlier != m_lineOfClubInWeek.constEnd()) {
            faults.add(where + QStringLiteral("the team %1 plays twice in week %2 (also on "
                                              "line %3).")
                                   .arg(quotedValue(m_league.teams()[club].name),
                                        QString::number(game.week), QString::number(*earlier)));
            twice = true;
        } else {
            m_lineOfClubInWeek.insert(key, result.line);
        }
    }
    if (!twice) {
        takeLine(result, m_league, *home, *visitor, where, game, warnings);
        m_season.games << game;
    }
}

// A week that counts with no game in it, while later weeks have games, is a part of the file
// missing (a file cut at a line, or pieces put together) rather than a week without football.
void checkNoWeekIsMissing(const ResultsReader& reader, int season, int throughWeek,
                          FaultList& faults)
{
    const QSet<int>& weeks = reader.weeksRead();
    const int lastWeek = weeks.isEmpty() ? 0 : *std::max_element(weeks.begin(), weeks.end());
    for (int week = 1; week <= throughWeek && week < lastWeek; ++week) {
        if (!weeks.contains(week)) {
            faults.add(QStringLiteral("%1 holds no games of week %2 of the %3 season, but games "
                                      "of later weeks: a part of the file may be missing.")
                           .arg(reader.fileName(), QString::number(week), QString::number(season)));
        }
    }
}
} // namespace

SeasonRead readSeason(const SeasonSource& source)
{
    ResultsReader reader(source.gamesPath);
    reader.chooseSeason(source.season);
    // The clubs are known once the file has named its season.
    std::optional<SeasonGathering> gathering;
    FaultList faults;
    FaultList warnings;
    for (;;) {
        std::optional<RecordedResult> result;
        try {
            result = reader.next();
        } catch (const DataError& error) {
            faults.add(error.message());
            continue;
        }
        if (!result)
            break;
        if (!gathering)
            gathering.emplace(leagueOf(source, result->season), source.throughWeek,
                              reader.columns());
        gathering->add(*result, reader.fileName(), faults, warnings);
    }

    SeasonRead read;
    try {
        read.year = reader.chosenSeason();
    } catch (const DataError&) {
        // Which season to read is asked of a file without faults only.
        if (faults.isEmpty())
            throw;
    }
    if (read.year != 0) {
        if (!gathering)
            gathering.emplace(leagueOf(source, read.year), source.throughWeek, reader.columns());
        checkNoWeekIsMissing(reader, read.year, source.throughWeek, faults);
        read.season = gathering->season();
    }
    read.warnings = warnings.messages();
    if (!faults.isEmpty()) {
        QStringList lines = faults.messages();
        for (const QString& warning : read.warnings)
            lines << QStringLiteral("warning: ") + warning;
        throw DataError(lines.join(QLatin1Char('\n')));
    }
    return read;
}

} // namespace quorvane
