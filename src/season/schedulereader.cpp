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

void ScheduleReader::chooseWeek(std::optional<int> season, int week)
{
    m_results->chooseSeason(season);
    m_results->onlyWeek(week);
}

int ScheduleReader::chosenSeason() const
{
    return m_results->chosenSeason();
}

QString ScheduleReader::clubName(const QString& spelling) const
{
    const std::optional<qsizetype> club = m_league ? m_league->find(spelling) : std::nullopt;
    return club ? m_league->teams()[*club].name : spelling;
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
    // The season is known from its first game on.
    if (!m_leagueLookedUp) {
        m_leagueLookedUp = true;
        if (ClubsTable::builtIn().covers(result->season))
            m_league = std::make_unique<League>(League::ofSeason(result->season));
    }
    return ScheduledGame{result->line, clubName(result->game.home), clubName(result->game.visitor)};
}

} // namespace quorvane
