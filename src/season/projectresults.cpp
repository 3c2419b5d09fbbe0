#include "data/csv.h"
#include "resultslayout.h"

namespace quorvane {

namespace {
const QString neutralColumn = QStringLiteral("neutral");

// The program's own layout: season,week,home,visitor,home_score,visitor_score, clubs by the
// names the teams file or the clubs table gives them; an optional neutral column (1 for a
// neutral site, 0 or empty for the home club's ground). Every row is a regular-season game.
class ProjectResults final : public ResultsLayout {
public:
    explicit ProjectResults(const CsvReader& file)
        : ResultsLayout(file, {"season", "week", "home", "visitor", "home_score", "visitor_score"},
                        {}),
          m_neutral(file.columnIndex(neutralColumn))
    {
    }

private:
    bool regularSeason(const CsvReader&) const override { return true; }
    bool neutral(const CsvReader& file) const override
    {
        return m_neutral >= 0 && flag(file, m_neutral, {"1", "0", ""}, {"1"});
    }

    qsizetype m_neutral;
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
