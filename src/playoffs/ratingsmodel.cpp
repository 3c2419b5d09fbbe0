#include "ratingsmodel.h"

namespace quorvane {

// Rated in the season's order, the clubs have the same places in the ratings as in the season.
RatingsModel::RatingsModel(const Season& season, int throughWeek, const RatingsPrior& prior)
    : m_ratings(Ratings::fit(season.clubNames(), season.games, throughWeek, prior))
{
}

ExpectedScore RatingsModel::expected(int home, int visitor, bool neutral) const
{
    return expected(home, visitor, neutral, m_ratings.lastWeek() + 1);
}

ExpectedScore RatingsModel::expected(int home, int visitor, bool neutral, int week) const
{
    const RatingsPrediction prediction = m_ratings.predict(home, visitor, neutral, week);
    return ExpectedScore{prediction.margin, prediction.total, prediction.marginDeviation};
}

std::optional<MarginPosterior> RatingsModel::doubt() const
{
    return m_ratings.marginPosterior();
}

} // namespace quorvane
