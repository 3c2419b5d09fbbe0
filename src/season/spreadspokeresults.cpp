#include "data/csv.h"
#include "data/quotedvalue.h"
#include "resultslayout.h"

#include <cmath>

namespace quorvane {

namespace {
const QString playoffColumn = QStringLiteral("schedule_playoff");
const QString neutralColumn = QStringLiteral("stadium_neutral");
const QString favouriteColumn = QStringLiteral("team_favorite_id");
const QString spreadColumn = QStringLiteral("spread_favorite");
const QString pickEm = QStringLiteral("PICK");

// The public spreadspoke_scores.csv: clubs by the full name they had that season;
// schedule_playoff TRUE for the playoffs, whose weeks are named (Wildcard, Division, ...)
// rather than numbered; stadium_neutral TRUE for a neutral site (FALSE, or empty as for games
// not played yet, for the home club's ground). The line, where there is one:
// team_favorite_id, the favourite by the data set's franchise code (PICK for a pick'em), with
// spread_favorite, the favourite's points (-3.5), and over_under_line, the total.
class SpreadspokeResults final : public ResultsLayout {
public:
    explicit SpreadspokeResults(const CsvReader& file)
        : ResultsLayout(file,
                        {"schedule_season", "schedule_week", "team_home", "team_away", "score_home",
                         "score_away"},
                        {playoffColumn, neutralColumn}),
          m_playoff(file.columnIndex(playoffColumn)), m_neutral(file.columnIndex(neutralColumn)),
          m_favourite(file.columnIndex(favouriteColumn)), m_spread(file.columnIndex(spreadColumn)),
          m_overUnder(file.columnIndex(QStringLiteral("over_under_line")))
    {
    }

private:
    bool regularSeason(const CsvReader& file) const override
    {
        return !flag(file, m_playoff, {"FALSE", "TRUE"}, {"TRUE"});
    }
    bool neutral(const CsvReader& file) const override
    {
        return flag(file, m_neutral, {"FALSE", "TRUE", ""}, {"TRUE"});
    }
    std::optional<StatedSpread> spread(const CsvReader& file) const override
    {
        const QString favourite = value(file, m_favourite);
        if (favourite == pickEm)
            return StatedSpread{QString(), 0.0};
        const std::optional<double> points = spreadNumber(file, m_spread);
        if (!points && favourite.isEmpty())
            return std::nullopt;
        if (!points) {
            throw RecordFault{QStringLiteral("the %1 %2 comes without a %3.")
                                  .arg(favouriteColumn, quotedValue(favourite), spreadColumn)};
        }
        if (*points == 0)
            return StatedSpread{QString(), 0.0};
        if (favourite.isEmpty()) {
            throw RecordFault{
                QStringLiteral("the %1 %2 comes without a %3.")
                    .arg(spreadColumn, quotedValue(value(file, m_spread)), favouriteColumn)};
        }
        // The favourite gives the points, whichever sign the file writes them with.
        return StatedSpread{favourite, -std::fabs(*points)};
    }
    std::optional<double> total(const CsvReader& file) const override
    {
        return totalNumber(file, m_overUnder);
    }

    qsizetype m_playoff;
    qsizetype m_neutral;
    qsizetype m_favourite;
    qsizetype m_spread;
    qsizetype m_overUnder;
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
