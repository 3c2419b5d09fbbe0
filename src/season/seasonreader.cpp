#include "seasonreader.h"

#include "data/dataerror.h"
#include "data/quotedvalue.h"
#include "clubs.h"
#include "league.h"
#include "playedweeks.h"
#include "readingfaults.h"
#include "resultsreader.h"

#include <QHash>
#include <algorithm>
#include <map>

namespace quorvane {

namespace {
// Gives the game the line its record states, spread and total, with a warning for each part
// that is left out: a value that is not a number, or a favourite that is neither club.
void takeLine(const RecordedResult& result, const League& league, qsizetype home, qsizetype visitor,
              const QString& where, GameResult& game, ReadingFaults& found)
{
    for (const QString& fault : result.lineFaults)
        found.warning(where + fault + QStringLiteral(" The game counts without it."));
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
        found.warning(where + QStringLiteral("the favourite %1 is neither %2 nor %3. The game "
                                             "counts without its spread.")
                                  .arg(quotedValue(spread.club), game.home, game.visitor));
    }
}

League leagueOf(const SeasonReading& reading, int season)
{
    return reading.teamsPath.isEmpty() ? League::ofSeason(season)
                                       : League::fromTeamsFile(reading.teamsPath, season);
}

// The games of one season as the file gives them, each checked against the season's clubs
// and the games before it, as they come, with the faults and warnings found.
class SeasonGathering {
public:
    SeasonGathering(int year, const SeasonReading& reading, const ResultsColumns& columns,
                    const FaultList& faultsOfNoSeason)
        : m_year(year), m_throughWeek(reading.throughWeek), m_columns(columns),
          m_found(faultsOfNoSeason)
    {
        try {
            m_league = leagueOf(reading, year);
            m_season.teams = m_league->teams();
            m_season.year = year;
        } catch (const ChoiceNeeded& error) {
            m_refusal = error.message(); // the clubs are to be given: nothing counts
            m_refusalNeedsChoice = true;
        } catch (const DataError& error) {
            m_refusal = error.message(); // the season's clubs are not known: nothing counts
        }
    }

    void add(const RecordedResult& result, const QString& fileName);
    void fault(const QString& message) { m_found.fault(message); }
    // The season read; a DataError with the faults found, and the warnings after them.
    SeasonRead finish(const ResultsReader& reader);

private:
    // Why a club of the game's record names none of the season's clubs.
    QString unknownClub(const QString& column, const QString& spelling) const
    {
        return spelling.isEmpty() ? QStringLiteral("the %1 is empty.").arg(column)
                                  : m_league->unknownClub(spelling);
    }
    void checkNoWeekIsMissing(const QSet<int>& weeksRead, const QString& fileName, int throughWeek);
    void checkTheFileIsWhole(const ResultsReader& reader);

    int m_year;
    std::optional<int> m_throughWeek; // empty: through the last week fully played
    ResultsColumns m_columns;
    std::optional<League> m_league;
    QString m_refusal;
    bool m_refusalNeedsChoice = false;
    Season m_season;
    PlayedWeeks m_played; // of every game of the season's records
    ReadingFaults m_found;
    // The line on which a club, by its position in the league, first appeared in a week.
    QHash<std::pair<int, qsizetype>, int> m_lineOfClubInWeek;
};

void SeasonGathering::add(const RecordedResult& result, const QString& fileName)
{
    m_played.count(result.game);
    if (!m_league)
        return;
    GameResult game = result.game;
    const QString where =
        QStringLiteral("%1, line %2: ").arg(fileName, QString::number(result.line));

    const std::optional<qsizetype> home = m_league->find(game.home);
    const std::optional<qsizetype> visitor = m_league->find(game.visitor);
    if (!home || !visitor) {
        if (!home)
            m_found.faultByWeek(where + unknownClub(m_columns.home, game.home), game.week);
        if (!visitor)
            m_found.faultByWeek(where + unknownClub(m_columns.visitor, game.visitor), game.week);
        return;
    }
    // Faults of a game, like its clubs, are warnings in a later week, which does not count yet.
    if (*home == *visitor) {
        m_found.faultByWeek(
            where + QStringLiteral("the team %1 plays against itself.").arg(quotedValue(game.home)),
            game.week);
        return;
    }
    game.home = m_league->teams()[*home].name;
    game.visitor = m_league->teams()[*visitor].name;
    bool twice = false;
    for (const qsizetype club : {*home, *visitor}) {
        const std::pair key{game.week, club};
        if (const auto earlier = m_lineOfClubInWeek.constFind(key);
            earlier != m_lineOfClubInWeek.constEnd()) {
            m_found.faultByWeek(
                where + QStringLiteral("the team %1 plays twice in week %2 (also on line %3).")
                            .arg(quotedValue(m_league->teams()[club].name),
                                 QString::number(game.week), QString::number(*earlier)),
                game.week);
            twice = true;
        } else {
            m_lineOfClubInWeek.insert(key, result.line);
        }
    }
    if (!twice) {
        takeLine(result, *m_league, *home, *visitor, where, game, m_found);
        m_season.games << game;
    }
}

// A week that counts with no game in it, while later weeks have games, is a part of the file
// missing (a file cut at a line, or pieces put together) rather than a week without football.
void SeasonGathering::checkNoWeekIsMissing(const QSet<int>& weeksRead, const QString& fileName,
                                           int throughWeek)
{
    const int lastWeek =
        weeksRead.isEmpty() ? 0 : *std::max_element(weeksRead.begin(), weeksRead.end());
    for (int week = 1; week <= throughWeek && week < lastWeek; ++week) {
        if (!weeksRead.contains(week)) {
            m_found.fault(QStringLiteral("%1 holds no games of week %2 of the %3 season, but "
                                         "games of later weeks: a part of the file may be missing.")
                              .arg(fileName, QString::number(week), QString::number(m_year)));
        }
    }
}

// A file cut short may still hold whole records only: its last one may have lost the end of
// its last value (a score of 13 read as 1), or the file may end at a record's end. The one
// has no line break after its last record; the other, in a public data set, which holds a
// season's whole schedule, stops before the last week of its latest season, the one at its end.
void SeasonGathering::checkTheFileIsWhole(const ResultsReader& reader)
{
    if (const std::optional<RecordedResult>& last = reader.unendedRecord();
        last && last->season == m_year)
        m_found.faultByWeek(unendedRecordProblem(reader.fileName(), last->line), last->game.week);
    if (const std::optional<QString> cut = cutScheduleProblem(reader, m_year))
        m_found.fault(*cut);
}

SeasonRead SeasonGathering::finish(const ResultsReader& reader)
{
    if (!m_league && m_refusalNeedsChoice)
        throw ChoiceNeeded(m_refusal);
    if (!m_league)
        throw DataError(m_refusal);
    const int throughWeek = m_throughWeek.value_or(m_played.lastFullyPlayed());
    checkNoWeekIsMissing(reader.weeksRead(m_year), reader.fileName(), throughWeek);
    checkTheFileIsWhole(reader);
    SeasonRead read{m_year, m_season, m_found.warnings(throughWeek).messages(), throughWeek};
    if (const FaultList faults = m_found.faults(throughWeek); !faults.isEmpty()) {
        QStringList lines = faults.messages();
        for (const QString& warning : read.warnings)
            lines << QStringLiteral("warning: ") + warning;
        throw DataError(lines.join(QLatin1Char('\n')));
    }
    return read;
}
} // namespace

SeasonsRead readSeasons(const QString& gamesPath,
                        const std::function<std::optional<SeasonReading>(int season)>& readingOf)
{
    ResultsReader reader(gamesPath);
    std::map<int, SeasonGathering> gatherings;
    QSet<int> passedOver;
    FaultList faultsOfNoSeason;
    reader.onlySeasons([&](int season) {
        if (gatherings.count(season) > 0)
            return true;
        if (passedOver.contains(season))
            return false;
        const std::optional<SeasonReading> reading = readingOf(season);
        if (!reading) {
            passedOver.insert(season);
            return false;
        }
        gatherings.try_emplace(season, season, *reading, reader.columns(), faultsOfNoSeason);
        return true;
    });
    for (;;) {
        std::optional<RecordedResult> result;
        try {
            result = reader.next();
        } catch (const RecordError& error) {
            if (error.season()) {
                gatherings.at(*error.season()).fault(error.message());
                continue;
            }
            faultsOfNoSeason.add(error.message());
            for (auto& [year, gathering] : gatherings)
                gathering.fault(error.message());
            continue;
        } catch (const DataError& error) { // a record the CSV reader could not make out
            faultsOfNoSeason.add(error.message());
            for (auto& [year, gathering] : gatherings)
                gathering.fault(error.message());
            continue;
        }
        if (!result)
            break;
        gatherings.at(result->season).add(*result, reader.fileName());
    }

    SeasonsRead seasons;
    seasons.fileName = reader.fileName();
    seasons.years = QList<int>(reader.seasons().begin(), reader.seasons().end());
    std::sort(seasons.years.begin(), seasons.years.end());
    seasons.faultsOfNoSeason = faultsOfNoSeason.messages();
    for (auto& [year, gathering] : gatherings) {
        try {
            seasons.read.insert(year, gathering.finish(reader));
        } catch (const ChoiceNeeded& error) {
            seasons.refused.insert(year, error.message());
            seasons.needingChoice.insert(year);
        } catch (const DataError& error) {
            seasons.refused.insert(year, error.message());
        }
    }
    return seasons;
}

void SeasonsRead::throwRefusal(int season) const
{
    if (needingChoice.contains(season))
        throw ChoiceNeeded(refused.value(season));
    throw DataError(refused.value(season));
}

SeasonRead readSeason(const SeasonSource& source, SeasonsRead* earlier)
{
    // The season asked for, or else the first that the file names (which must be its only one).
    std::optional<int> chosen = source.season;
    const SeasonReading reading{source.teamsPath, source.throughWeek};
    SeasonsRead seasons =
        readSeasons(source.gamesPath, [&](int season) -> std::optional<SeasonReading> {
            if (!chosen)
                chosen = season;
            if (season == *chosen)
                return reading;
            if (earlier && season < *chosen && ClubsTable::builtIn().covers(season))
                return SeasonReading{};
            return std::nullopt;
        });
    if (chosen) {
        if (const auto refused = seasons.refused.constFind(*chosen);
            refused != seasons.refused.constEnd())
            seasons.throwRefusal(*chosen);
    } else if (!seasons.faultsOfNoSeason.isEmpty()) {
        throw DataError(seasons.faultsOfNoSeason.join(QLatin1Char('\n')));
    }
    const QSet<int> years(seasons.years.begin(), seasons.years.end());
    const int year = chooseSeason(seasons.fileName, years, source.season);
    SeasonRead read = seasons.read.take(year);
    if (earlier)
        *earlier = std::move(seasons);
    return read;
}

} // namespace quorvane
