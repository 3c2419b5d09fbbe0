#include "data/csv.h"
#include "resultslayout.h"

namespace quorvane {

namespace {
const QString gameTypeColumn = QStringLiteral("game_type");
const QString locationColumn = QStringLiteral("location");

// The public nflverse games.csv: clubs by abbreviation (KC, LA, LV, WAS, and STL, SD, OAK in
// the seasons they played there); game_type REG for the regular season, WC, DIV, CON and SB
// for the playoffs; location Home (or empty, as for games not played yet), or Neutral for a
// neutral site. The line, where there is one:
// spread_line, the margin it expects (home minus visitor, so positive when the home club is
// favoured), and total_line.
class NflverseResults final : public ResultsLayout {
public:
    explicit NflverseResults(const CsvReader& file)
        : ResultsLayout(file,
                        {"season", "week", "home_team", "away_team", "home_score", "away_score"},
                        {gameTypeColumn, locationColumn}),
          m_gameType(file.columnIndex(gameTypeColumn)),
          m_location(file.columnIndex(locationColumn)), m_home(file.columnIndex(columns().home)),
          m_spreadLine(file.columnIndex(QStringLiteral("spread_line"))),
          m_totalLine(file.columnIndex(QStringLiteral("total_line")))
    {
    }

private:
    bool regularSeason(const CsvReader& file) const override
    {
        return flag(file, m_gameType, {"REG", "WC", "DIV", "CON", "SB"}, {"REG"});
    }
    bool neutral(const CsvReader& file) const override
    {
        return flag(file, m_location, {"Home", "Neutral", ""}, {"Neutral"});
    }
    std::optional<StatedSpread> spread(const CsvReader& file) const override
    {
        const std::optional<double> margin = spreadNumber(file, m_spreadLine);
        if (!margin)
            return std::nullopt;
        return StatedSpread{value(file, m_home), *margin == 0 ? 0.0 : -*margin};
    }
    std::optional<double> total(const CsvReader& file) const override
    {
        return totalNumber(file, m_totalLine);
    }

    qsizetype m_gameType;
    qsizetype m_location;
    qsizetype m_home;
    qsizetype m_spreadLine;
    qsizetype m_totalLine;
};
} // namespace

bool isNflverseHeader(const QStringList& header)
{
    return holdsAnyOf(header, {"game_id", "game_type", "home_team", "away_team", "away_score"});
}

std::unique_ptr<ResultsLayout> nflverseResults(const CsvReader& file)
{
    return std::make_unique<NflverseResults>(file);
}

} // namespace quorvane
