#include "data/csv.h"
#include "resultslayout.h"

namespace quorvane {

namespace {
const QString neutralColumn = QStringLiteral("neutral");

// The program's own layout: season,week,home,visitor,home_score,visitor_score, clubs by the
// names the teams file or the clubs table gives them; an optional neutral column (1 for a
// neutral site, 0 or empty for the home club's ground); optional home_line (the home club's
// points from the spread, as a saved game's HomeLine: -3 when it is favoured by 3) and total
// columns, empty where there is no line; an optional home_win_probability column (the home
// club's chance of winning, 0 to 1, for the simulated seasons; empty where there is none).
// Every row is a regular-season game.
class ProjectResults final : public ResultsLayout {
public:
    explicit ProjectResults(const CsvReader& file)
        : ResultsLayout(file, {"season", "week", "home", "visitor", "home_score", "visitor_score"},
                        {}),
          m_neutral(file.columnIndex(neutralColumn)), m_home(file.columnIndex(columns().home)),
          m_homeLine(file.columnIndex(QStringLiteral("home_line"))),
          m_total(file.columnIndex(QStringLiteral("total"))),
          m_homeWinProbability(file.columnIndex(QStringLiteral("home_win_probability")))
    {
    }

private:
    bool regularSeason(const CsvReader&) const override { return true; }
    bool neutral(const CsvReader& file) const override
    {
        return m_neutral >= 0 && flag(file, m_neutral, {"1", "0", ""}, {"1"});
    }
    std::optional<StatedSpread> spread(const CsvReader& file) const override
    {
        const std::optional<double> homeLine = spreadNumber(file, m_homeLine);
        if (!homeLine)
            return std::nullopt;
        return StatedSpread{value(file, m_home), *homeLine};
    }
    std::optional<double> total(const CsvReader& file) const override
    {
        return totalNumber(file, m_total);
    }
    std::optional<double> homeWinProbability(const CsvReader& file) const override
    {
        return number(file, m_homeWinProbability, 0, 1);
    }

    qsizetype m_neutral;
    qsizetype m_home;
    qsizetype m_homeLine;
    qsizetype m_total;
    qsizetype m_homeWinProbability;
};
} // namespace

bool isProjectHeader(const QStringList& header)
{
    return holdsAnyOf(header, {"season", "week", "home_score", "visitor_score"});
}

std::unique_ptr<ResultsLayout> projectResults(const CsvReader& file)
{
    return std::make_unique<ProjectResults>(file);
}

} // namespace quorvane
