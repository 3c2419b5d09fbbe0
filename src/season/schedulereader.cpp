/*
 * Supplies the games to predict from either a plain schedule or a results file. The constructor
 * decides by the header and fills just one of m_schedule and m_results, and next() reads from that
 * one. For a results file, chooseWeek sets the filters before reading, and chosenSeason checks the
 * choice once all records have been seen.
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
        // The open reader is handed on rather than the path, so the file is not opened a second
        // time.
        m_results = std::make_unique<ResultsReader>(std::move(file));
        return;
    }
    file->requireColumns({"home", "visitor"});
    m_home = file->columnIndex(QStringLiteral("home"));
    m_visitor = file->columnIndex(QStringLiteral("visitor"));
    m_schedule = std::move(file);
}

ScheduleReader::~ScheduleReader() = default;

// Needs a results file, as m_results is null for a schedule.
void ScheduleReader::chooseWeek(std::optional<int> season, int week)
{
    m_asked = season;
    m_chosen = season;
    // Seasons refused here are still noted by the reader. If 2021 comes first and 2022 follows
    // with none asked for, only 2021 games come out and chosenSeason() then throws.
    m_results->onlySeasons([this](int named) {
        if (!m_chosen)
            m_chosen = named; // the first season named, which must be the file's only one
        return named == *m_chosen;
    });
    m_results->onlyWeek(week);
}

int ScheduleReader::chosenSeason() const
{
    return chooseSeason(m_fileName, m_results->seasons(), m_asked);
}

QString ScheduleReader::clubName(const QString& spelling) const
{
    const std::optional<qsizetype> club = m_league ? m_league->find(spelling) : std::nullopt;
    // A spelling the league does not know, or any spelling without a league, passes through
    // unchanged.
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
        // Set whether or not the table covers the season, so the lookup happens once per file.
        m_leagueLookedUp = true;
        if (ClubsTable::builtIn().covers(result->season))
            m_league = std::make_unique<League>(League::ofSeason(result->season));
    }
    return ScheduledGame{result->line, clubName(result->game.home), clubName(result->game.visitor),
                         result->game.neutral};
}

} // namespace quorvane
