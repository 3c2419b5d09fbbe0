#include "classicmodel.h"

#include "prediction/scoremodel.h"
#include "league/seasonbuilder.h"

namespace quorvane {

ClassicModel::ClassicModel(const Season& season, int throughWeek)
{
    // Calculate reads the allowed points and the bonuses back from their text in the week
    // file: the same values here.
    for (const TeamStats& stats : buildPredictionStats(season, throughWeek)) {
        m_sides.push_back(
            Side{stats.avgpf.toDouble(), throughFifteenDigitText(stats.avgPA.toDouble())});
        m_homeBonus = throughFifteenDigitText(stats.homeBonus.toDouble());
        m_roadBonus = throughFifteenDigitText(stats.roadBonus.toDouble());
    }
}

ExpectedScore ClassicModel::expected(int home, int visitor, bool neutral) const
{
    const Side& own = m_sides[home];
    const Side& other = m_sides[visitor];
    const double homeScore = ScoreFormula(own.scored, other.allowed, neutral ? 0 : m_homeBonus);
    const double visitorScore = ScoreFormula(other.scored, own.allowed, neutral ? 0 : m_roadBonus);
    return ExpectedScore{homeScore - visitorScore, homeScore + visitorScore};
}

} // namespace quorvane
