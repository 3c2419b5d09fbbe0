#include "ratings.h"

#include "kalmanfilter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace quorvane {

namespace {
// What a filter starts a season from: a club's rating and variance at the end of the season
// before, and the league's figure.
struct Carried {
    QHash<QString, std::pair<double, double>> clubs;
    double average = 0; // of the clubs' ratings, added up in the prior's order
    std::optional<std::pair<double, double>> league; // nothing for the zero prior
};

// One of the two filters: a rating per club and one figure of the league's, the last unknown.
// A club of the season before keeps a share of its rating against that season's average; a
// new club, or every club with no season before, starts level.
class ClubFilter {
public:
    ClubFilter(const QStringList& clubs, const FilterConstants& constants, const Carried& carried)
        : m_filter(startMeans(clubs, constants, carried),
                   startVariances(clubs, constants, carried)),
          m_league(static_cast<int>(clubs.size())), m_constants(constants)
    {
    }

    int league() const { return m_league; }
    KalmanFilter& filter() { return m_filter; }

    void drift()
    {
        for (int club = 0; club < m_league; ++club)
            m_filter.addNoise(club, m_constants.clubDrift);
        m_filter.addNoise(m_league, m_constants.leagueDrift);
    }

private:
    static std::vector<double> startMeans(const QStringList& clubs,
                                          const FilterConstants& constants, const Carried& carried)
    {
        std::vector<double> means;
        for (const QString& club : clubs) {
            const auto found = carried.clubs.constFind(club);
            means.push_back(found == carried.clubs.constEnd()
                                ? 0.0
                                : constants.carriedShare * (found->first - carried.average));
        }
        means.push_back(carried.league ? carried.league->first : constants.startLeague);
        return means;
    }
    static std::vector<double> startVariances(const QStringList& clubs,
                                              const FilterConstants& constants,
                                              const Carried& carried)
    {
        std::vector<double> variances;
        for (const QString& club : clubs) {
            const auto found = carried.clubs.constFind(club);
            variances.push_back(found == carried.clubs.constEnd()
                                    ? constants.startVariance
                                    : found->second + constants.newSeasonVariance);
        }
        variances.push_back(carried.league
                                ? carried.league->second + constants.leagueNewSeasonVariance
                                : constants.startLeagueVariance);
        return variances;
    }

    KalmanFilter m_filter;
    int m_league;
    const FilterConstants& m_constants;
};

double capped(double value, double cap)
{
    return std::clamp(value, -cap, cap);
}

// The design for the season: the one with lines when any of its games has that line.
const DesignConstants& designFor(const QList<GameResult>& games,
                                 std::optional<double> GameResult::*line,
                                 const RatingsConstants& constants)
{
    const bool lines = std::any_of(games.begin(), games.end(), [&](const GameResult& game) {
        return (game.*line).has_value();
    });
    return lines ? constants.withLines : constants.scoresOnly;
}
} // namespace

std::pair<int, int> roundedScores(double margin, double total)
{
    int home = std::max(0, static_cast<int>(std::lround((total + margin) / 2)));
    int visitor = std::max(0, static_cast<int>(std::lround((total - margin) / 2)));
    if (home == visitor)
        ++(margin >= 0 ? home : visitor);
    return {home, visitor};
}

double winProbability(double margin)
{
    return 0.5 * std::erfc(-margin / ratingsConstants().marginDeviation / std::numbers::sqrt2);
}

Ratings Ratings::fit(const QStringList& clubs, const QList<GameResult>& games, int throughWeek,
                     const RatingsPrior& prior, const RatingsConstants& constants)
{
    Carried carriedMargin;
    Carried carriedPoints;
    for (const ClubPrior& club : prior.clubs) {
        carriedMargin.clubs.insert(club.team, {club.rating, club.ratingVariance});
        carriedPoints.clubs.insert(club.team, {club.points, club.pointsVariance});
        carriedMargin.average += club.rating / static_cast<double>(prior.clubs.size());
        carriedPoints.average += club.points / static_cast<double>(prior.clubs.size());
    }
    if (!prior.isZero()) {
        carriedMargin.league = {prior.homeEdge, prior.homeEdgeVariance};
        carriedPoints.league = {prior.meanTotal, prior.meanTotalVariance};
    }
    const DesignConstants& marginDesign = designFor(games, &GameResult::homeLine, constants);
    const DesignConstants& pointsDesign = designFor(games, &GameResult::total, constants);
    ClubFilter margins(clubs, marginDesign.margin, carriedMargin);
    ClubFilter points(clubs, pointsDesign.total, carriedPoints);

    Ratings ratings;
    ratings.m_clubs = clubs;
    for (int index = 0; index < clubs.size(); ++index)
        ratings.m_index.insert(clubs[index], index);

    int learnt = 0;
    for (int week = 1; week <= throughWeek; ++week) {
        for (const GameResult& game : games) {
            if (game.week != week || !game.played())
                continue;
            const int home = ratings.indexOf(game.home);
            const int visitor = ratings.indexOf(game.visitor);
            if (home < 0 || visitor < 0)
                continue;
            const std::array<KalmanFilter::Term, 3> marginTerms{
                {{home, 1}, {visitor, -1}, {margins.league(), game.neutral ? 0.0 : 1.0}}};
            const std::array<KalmanFilter::Term, 3> pointsTerms{
                {{home, 1}, {visitor, 1}, {points.league(), 1}}};
            if (game.homeLine) {
                margins.filter().observe(marginTerms, -*game.homeLine,
                                         std::pow(marginDesign.margin.lineDeviation, 2));
            }
            if (game.total) {
                points.filter().observe(pointsTerms, *game.total,
                                        std::pow(pointsDesign.total.lineDeviation, 2));
            }
            margins.filter().observe(
                marginTerms, capped(*game.homeScore - *game.visitorScore, marginDesign.marginCap),
                std::pow(marginDesign.margin.resultDeviation, 2));
            points.filter().observe(pointsTerms, *game.homeScore + *game.visitorScore,
                                    std::pow(pointsDesign.total.resultDeviation, 2));
            ++learnt;
        }
        margins.drift();
        points.drift();
    }

    for (int index = 0; index < clubs.size(); ++index) {
        ratings.m_rating.push_back(margins.filter().mean(index));
        ratings.m_ratingVariance.push_back(margins.filter().variance(index));
        ratings.m_points.push_back(points.filter().mean(index));
        ratings.m_pointsVariance.push_back(points.filter().variance(index));
    }
    ratings.m_homeEdge = margins.filter().mean(margins.league());
    ratings.m_homeEdgeVariance = margins.filter().variance(margins.league());
    ratings.m_meanTotal = points.filter().mean(points.league());
    ratings.m_meanTotalVariance = points.filter().variance(points.league());
    ratings.m_seasonsBefore = prior.seasons;
    ratings.m_gamesLearnt = learnt;
    return ratings;
}

RatingsPrediction Ratings::predict(const QString& home, const QString& visitor, bool neutral) const
{
    return predict(indexOf(home), indexOf(visitor), neutral);
}

RatingsPrediction Ratings::predict(int home, int visitor, bool neutral) const
{
    const auto of = [](const std::vector<double>& values, int index) {
        return index < 0 ? 0.0 : values[index];
    };
    RatingsPrediction prediction;
    prediction.margin = of(m_rating, home) - of(m_rating, visitor) + (neutral ? 0.0 : m_homeEdge);
    prediction.total = m_meanTotal + of(m_points, home) + of(m_points, visitor);
    prediction.homeWinProbability = winProbability(prediction.margin);
    std::tie(prediction.homeScore, prediction.visitorScore) =
        roundedScores(prediction.margin, prediction.total);
    return prediction;
}

QList<ClubRating> Ratings::clubRatings() const
{
    QList<ClubRating> clubs;
    for (int index = 0; index < m_clubs.size(); ++index) {
        // Against an average club on a neutral field the club scores half the expected total
        // and margin, the opponent half the total less the margin.
        const double rating = m_rating[index];
        const double points = m_points[index];
        clubs << ClubRating{m_clubs[index], (points + rating) / 2, (rating - points) / 2};
    }
    return clubs;
}

QList<ClubRating> Ratings::ranked() const
{
    QList<ClubRating> clubs = clubRatings();
    std::stable_sort(
        clubs.begin(), clubs.end(),
        [](const ClubRating& one, const ClubRating& other) { return one.net() > other.net(); });
    return clubs;
}

RatingsPrior Ratings::asPrior() const
{
    RatingsPrior prior;
    prior.seasons = m_seasonsBefore + (m_gamesLearnt > 0 ? 1 : 0);
    for (int index = 0; index < m_clubs.size(); ++index) {
        prior.clubs << ClubPrior{m_clubs[index], m_rating[index], m_ratingVariance[index],
                                 m_points[index], m_pointsVariance[index]};
    }
    prior.homeEdge = m_homeEdge;
    prior.homeEdgeVariance = m_homeEdgeVariance;
    prior.meanTotal = m_meanTotal;
    prior.meanTotalVariance = m_meanTotalVariance;
    return prior;
}

} // namespace quorvane
