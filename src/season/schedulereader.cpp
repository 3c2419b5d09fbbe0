#include "schedulereader.h"

#include "clubs.h"
#include "data/dataerror.h"
#include "league.h"
#include "resultsreader.h"

namespace quorvane {

ScheduleReader::ScheduleReader(const QString& path)
{
    auto file = std::make_unique<CsvReader>(path);
    if (ResultsReader::isResultsHeader(file->header())) {
        m_results = std::make_unique<ResultsReader>(path);
        return;
    }
    file->requireColumns({"home", "visitor"});
    m_home = file->columnIndex(QStringLiteral("home"));
    m_visitor = file->columnIndex(QStringLiteral("visitor"));
    m_schedule = std::move(file);
}

ScheduleReader::~ScheduleReader() = default;

void ScheduleReader::chooseWeek(int season, int week)
{
    m_results->onlySeason(season);
    m_results->onlyWeek(week);
    if (ClubsTable::builtIn().covers(season))
        m_league = std::make_unique<League>(League::ofSeason(season));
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
    const ScheduledGame game{result->line, clubName(result->game.home),
                             clubName(result->game.visitor), result->game.neutral};
    for (const QString& club : {game.home, game.visitor}) {
        const auto earlier = m_lineOfClub.constFind(club);
        if (earlier != m_lineOfClub.constEnd()) {
            throw DataError(
                QStringLiteral("%1, line %2: the team \"%3\" plays twice in week %4 (also on "
                               "line %5).")
                    .arg(m_results->fileName(), QString::number(game.line), club,
                         QString::number(result->game.week), QString::number(*earlier)));
        }
    }
    m_lineOfClub.insert(game.home, game.line);
    m_lineOfClub.insert(game.visitor, game.line);
    return game;
}

} // namespace quorvane
