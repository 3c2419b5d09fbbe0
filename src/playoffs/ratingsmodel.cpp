#include "ratingsmodel.h"

namespace quorvane {

// Rated in the season's order, the clubs have the same places in the ratings as in the season.
RatingsModel::RatingsModel(const Season& season, int throughWeek, const RatingsPrior& prior)
    : m_ratings(Ratings::fit(season.clubNames(), season.games, throughWeek, prior))
{
}

ExpectedScore RatingsModel::expected(int home, int visitor, bool neutral) const
{
    const RatingsPrediction prediction = m_ratings.predict(home, visitor, neutral);
    return ExpectedScore{prediction.margin, prediction.total};
}

} // namespace quorvane
