/*
 * Gives the games to predict from either kind of file through one next(). The constructor hands
 * the opened file to a ResultsReader when its header is a results one and otherwise keeps it as a
 * plain schedule, so exactly one of m_results and m_schedule is set, and next() branches on that.
 * For a results file the order is chooseWeek(), next() to the end, then chosenSeason().
 */
#include "schedulereader.h"

#include "clubs.h"
#include "league.h"
#include "resultsreader.h"

namespace quorvane {

ScheduleReader::ScheduleReader(const QString& path)
{
    auto file = std::make_unique<CsvReader>(path);
    m_fileName = file->fileName();
    if (ResultsReader::isResultsHeader(file->header())) {
        m_results = std::make_unique<ResultsReader>(std::move(file));
        return;
    }
    file->requireColumns({"home", "visitor"});
    m_home = file->columnIndex(QStringLiteral("home"));
    m_visitor = file->columnIndex(QStringLiteral("visitor"));
    m_schedule = std::move(file);
}

ScheduleReader::~ScheduleReader() = default;

void ScheduleReader::chooseWeek(std::optional<int> season, int week,
                                std::optional<int> folderSeason)
{
    m_asked = season;
    m_folder = season ? std::nullopt : folderSeason;
    m_results->onlySeasons([this](int named) {
        if (!m_first)
            m_first = named;
        // Two seasons may pass here: with 2021 first in the file and 2023 as the folder's, both
        // do. An empty m_folder equals no year.
        return m_asked ? named == *m_asked : named == *m_first || named == m_folder;
    });
    m_results->onlyWeek(week);
    // A week after the regular season's last is one of the playoffs.
    m_results->alsoPlayoffs();
}

int ScheduleReader::chosenSeason() const
{
    const QSet<int>& seasons = m_results->seasons();
    // The folder's season counts only when the file holds several and none was asked for; a file
    // of one season gives that season whatever the folder.
    return chooseSeason(m_fileName, seasons, seasons.size() > 1 && !m_asked ? m_folder : m_asked);
}

QString ScheduleReader::clubName(int season, const QString& spelling)
{
    // The season's clubs are looked up with its first game.
    auto league = m_leagues.find(season);
    if (league == m_leagues.end()) {
        // A season the clubs table does not cover gets a null entry, so the table is asked once
        // and the spellings pass through unchanged.
        league = m_leagues
                     .emplace(season, ClubsTable::builtIn().covers(season)
                                          ? std::make_unique<League>(League::ofSeason(season))
                                          : nullptr)
                     .first;
    }
    const std::optional<qsizetype> club =
        league->second ? league->second->find(spelling) : std::nullopt;
    return club ? league->second->teams()[*club].name : spelling;
}

std::optional<ScheduledGame> ScheduleReader::next()
{
    if (m_schedule) {
        if (!m_schedule->next())
            return std::nullopt;
        return ScheduledGame{m_schedule->line(), m_schedule->field(m_home).trimmed(),
                             m_schedule->field(m_visitor).trimmed()};
    }
    const std::optional<RecordedResult> result = m_results->next();
    if (!result)
        return std::nullopt;
    return ScheduledGame{result->line, clubName(result->season, result->game.home),
                         clubName(result->season, result->game.visitor), result->game.neutral,
                         result->season};
}

} // namespace quorvane
