#include "data/csv.h"
#include "resultslayout.h"

namespace quorvane {

namespace {
const QString playoffColumn = QStringLiteral("schedule_playoff");
const QString neutralColumn = QStringLiteral("stadium_neutral");

// The public spreadspoke_scores.csv: clubs by the full name they had that season;
// schedule_playoff TRUE for the playoffs, whose weeks are named (Wildcard, Division, ...)
// rather than numbered; stadium_neutral TRUE for a neutral site.
class SpreadspokeResults final : public ResultsLayout {
public:
    explicit SpreadspokeResults(const CsvReader& file)
        : ResultsLayout(file,
                        {"schedule_season", "schedule_week", "team_home", "team_away", "score_home",
                         "score_away"},
                        {playoffColumn, neutralColumn}),
          m_playoff(file.columnIndex(playoffColumn)), m_neutral(file.columnIndex(neutralColumn))
    {
    }

private:
    bool regularSeason(const CsvReader& file) const override
    {
        return !flag(file, m_playoff, {"FALSE", "TRUE"}, {"TRUE"});
    }
    bool neutral(const CsvReader& file) const override
    {
        return flag(file, m_neutral, {"FALSE", "TRUE"}, {"TRUE"});
    }

    qsizetype m_playoff;
    qsizetype m_neutral;
};
} // namespace

bool isSpreadspokeHeader(const QStringList& header)
{
    return holdsAnyOf(header, {"schedule_season", "schedule_week", "schedule_playoff", "team_home",
                               "team_away", "score_home", "score_away"});
}

std::unique_ptr<ResultsLayout> spreadspokeResults(const CsvReader& file)
{
    return std::make_unique<SpreadspokeResults>(file);
}

} // namespace quorvane
