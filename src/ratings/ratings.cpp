#include "ratings.h"

#include "normal.h"
#include "season/playedweeks.h"

#include <algorithm>
#include <array>
#include <cmath>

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
KalmanFilter startFilter(const QStringList& clubs, const FilterConstants& constants,
                         const Carried& carried)
{
    std::vector<double> means;
    std::vector<double> variances;
    for (const QString& club : clubs) {
        const auto found = carried.clubs.constFind(club);
        if (found == carried.clubs.constEnd()) {
            means.push_back(0.0);
            variances.push_back(constants.startVariance);
        } else {
            means.push_back(constants.carriedShare * (found->first - carried.average));
            variances.push_back(found->second + constants.newSeasonVariance);
        }
    }
    means.push_back(carried.league ? carried.league->first : constants.startLeague);
    variances.push_back(carried.league ? carried.league->second + constants.leagueNewSeasonVariance
                                       : constants.startLeagueVariance);
    return KalmanFilter(std::move(means), variances);
}

// A week passes: every club's rating, and the league's figure (the last unknown), drift.
void drift(KalmanFilter& filter, const Learning& learning)
{
    const int league = filter.size() - 1;
    for (int club = 0; club < league; ++club)
        filter.addNoise(club, learning.clubDrift);
    filter.addNoise(league, learning.leagueDrift);
}

// What the prior carries into one of the filters: the clubs' ratings or their points.
Carried carriedOf(const RatingsPrior& prior, double ClubPrior::*value, double ClubPrior::*variance,
                  double league, double leagueVariance)
{
    Carried carried;
    for (const ClubPrior& club : prior.clubs) {
        carried.clubs.insert(club.team, {club.*value, club.*variance});
        carried.average += club.*value / static_cast<double>(prior.clubs.size());
    }
    if (!prior.isZero())
        carried.league = {league, leagueVariance};
    return carried;
}

double capped(double value, double cap)
{
    return std::clamp(value, -cap, cap);
}

// Learns a game's result and, where the game has one, its line: two sightings of the same sum,
// seen with noise of those deviations. The filter learns them at once, as the one sighting
// they add up to (their precisions added, their values weighted by them): the same as the line
// and then the result, at half the cost.
void learnResultAndLine(KalmanFilter& filter, std::span<const KalmanFilter::Term> terms,
                        double result, double resultDeviation, std::optional<double> line,
                        double lineDeviation)
{
    const double resultVariance = std::pow(resultDeviation, 2);
    if (!line) {
        filter.observe(terms, result, resultVariance);
        return;
    }
    const double lineVariance = std::pow(lineDeviation, 2);
    const double precision = 1 / lineVariance + 1 / resultVariance;
    filter.observe(terms, (*line / lineVariance + result / resultVariance) / precision,
                   1 / precision);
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

double winProbability(double margin, double deviation)
{
    return normalChance(margin / deviation);
}

Ratings Ratings::fit(const QStringList& clubs, const QList<GameResult>& games, int throughWeek,
                     const RatingsPrior& prior, const RatingsConstants& constants)
{
    RatingsLearner learner(clubs, games, prior, constants);
    learner.learnThrough(throughWeek);
    return learner.ratings();
}

RatingsLearner::RatingsLearner(const QStringList& clubs, const QList<GameResult>& games,
                               const RatingsPrior& prior, const RatingsConstants& constants)
    : m_clubs(clubs), m_games(games), m_constants(constants),
      m_margins(startFilter(clubs, constants.margin,
                            carriedOf(prior, &ClubPrior::rating, &ClubPrior::ratingVariance,
                                      prior.homeEdge, prior.homeEdgeVariance))),
      m_points(startFilter(clubs, constants.total,
                           carriedOf(prior, &ClubPrior::points, &ClubPrior::pointsVariance,
                                     prior.meanTotal, prior.meanTotalVariance))),
      m_lastWeek(lastWeekOf(games)), m_seasonsBefore(prior.seasons)
{
    for (int index = 0; index < clubs.size(); ++index)
        m_index.insert(clubs[index], index);
}

void RatingsLearner::learnThrough(int week)
{
    for (; m_learntThrough < week; ++m_learntThrough) {
        const int learning = m_learntThrough + 1;
        bool learnt = false;
        bool lines = false;
        for (const GameResult& game : std::as_const(m_games)) {
            if (game.week != learning || !game.played())
                continue;
            const int home = m_index.value(game.home, -1);
            const int visitor = m_index.value(game.visitor, -1);
            if (home >= 0 && visitor >= 0) {
                lines = learnFrom(game, home, visitor) || lines;
                learnt = true;
                m_latestWeekLearnt = learning;
            }
        }
        if (learnt)
            m_linesLearnt = lines;
        drift(m_margins,
              m_linesLearnt ? m_constants.margin.withLine : m_constants.margin.scoresOnly);
        drift(m_points, m_linesLearnt ? m_constants.total.withLine : m_constants.total.scoresOnly);
    }
}

bool RatingsLearner::learnFrom(const GameResult& game, int home, int visitor)
{
    const int league = static_cast<int>(m_clubs.size());
    const std::array<KalmanFilter::Term, 3> marginTerms{
        {{home, 1}, {visitor, -1}, {league, game.neutral ? 0.0 : 1.0}}};
    const std::array<KalmanFilter::Term, 3> pointsTerms{{{home, 1}, {visitor, 1}, {league, 1}}};
    // Each game is learnt as what it has: its line, or its score alone.
    const bool lastWeek = game.week == m_lastWeek;
    const auto deviation = [&](const FilterConstants& filter, bool line) {
        const Learning& learning = line ? filter.withLine : filter.scoresOnly;
        return lastWeek ? learning.lastWeekResultDeviation : learning.resultDeviation;
    };
    learnResultAndLine(m_margins, marginTerms,
                       capped(*game.homeScore - *game.visitorScore, m_constants.marginCap),
                       deviation(m_constants.margin, game.homeLine.has_value()),
                       game.homeLine ? std::optional(-*game.homeLine) : std::nullopt,
                       m_constants.margin.lineDeviation);
    learnResultAndLine(m_points, pointsTerms, *game.homeScore + *game.visitorScore,
                       deviation(m_constants.total, game.total.has_value()), game.total,
                       m_constants.total.lineDeviation);
    ++m_gamesLearnt;
    return game.homeLine || game.total;
}

Ratings RatingsLearner::ratings() const
{
    Ratings ratings;
    ratings.m_clubs = m_clubs;
    ratings.m_index = m_index;
    for (int index = 0; index < m_clubs.size(); ++index) {
        ratings.m_rating.push_back(m_margins.mean(index));
        ratings.m_ratingVariance.push_back(m_margins.variance(index));
        ratings.m_points.push_back(m_points.mean(index));
        ratings.m_pointsVariance.push_back(m_points.variance(index));
    }
    const int league = static_cast<int>(m_clubs.size());
    ratings.m_homeEdge = m_margins.mean(league);
    ratings.m_homeEdgeVariance = m_margins.variance(league);
    ratings.m_meanTotal = m_points.mean(league);
    ratings.m_meanTotalVariance = m_points.variance(league);
    for (int one = 0; one <= league; ++one) {
        for (int other = 0; other <= league; ++other)
            ratings.m_marginCovariance.push_back(m_margins.covariance(one, other));
    }
    ratings.m_marginSpread = m_constants.marginSpread;
    ratings.m_lastWeekMarginVariance = m_constants.lastWeekMarginVariance;
    ratings.m_doubtShare =
        (m_linesLearnt ? m_constants.margin.withLine : m_constants.margin.scoresOnly).doubtShare;
    ratings.m_lastWeek = m_lastWeek;
    ratings.m_latestWeekLearnt = m_latestWeekLearnt;
    ratings.m_seasonsBefore = m_seasonsBefore;
    ratings.m_gamesLearnt = m_gamesLearnt;
    return ratings;
}

RatingsPrediction Ratings::predict(const QString& home, const QString& visitor, bool neutral,
                                   int week) const
{
    return predict(indexOf(home), indexOf(visitor), neutral, week);
}

RatingsPrediction Ratings::predict(int home, int visitor, bool neutral, int week) const
{
    const auto of = [](const std::vector<double>& values, int index) {
        return index < 0 ? 0.0 : values[index];
    };
    RatingsPrediction prediction;
    prediction.margin = of(m_rating, home) - of(m_rating, visitor) + (neutral ? 0.0 : m_homeEdge);
    prediction.total = m_meanTotal + of(m_points, home) + of(m_points, visitor);

    // The doubt of the margin: the variance of the sum home - visitor (+ the home edge).
    const int league = static_cast<int>(m_clubs.size());
    std::array<KalmanFilter::Term, 3> terms{
        {{home, 1}, {visitor, -1}, {league, neutral ? 0.0 : 1.0}}};
    double doubt = 0;
    for (const KalmanFilter::Term& one : terms) {
        for (const KalmanFilter::Term& other : terms) {
            if (one.index >= 0 && other.index >= 0)
                doubt += one.weight * other.weight * marginCovariance(one.index, other.index);
        }
    }
    doubt *= m_doubtShare;
    if ((week > 0 ? week : m_latestWeekLearnt + 1) == m_lastWeek)
        doubt += m_lastWeekMarginVariance;
    prediction.marginDeviation = std::sqrt(m_marginSpread * m_marginSpread + doubt);
    prediction.homeWinProbability = winProbability(prediction.margin, prediction.marginDeviation);
    std::tie(prediction.homeScore, prediction.visitorScore) =
        roundedScores(prediction.margin, prediction.total);
    return prediction;
}

MarginPosterior Ratings::marginPosterior() const
{
    MarginPosterior posterior;
    posterior.means = m_rating;
    posterior.means.push_back(m_homeEdge);
    for (const double covariance : m_marginCovariance)
        posterior.covariance.push_back(m_doubtShare * covariance);
    posterior.spread = m_marginSpread;
    posterior.lastWeekVariance = m_lastWeekMarginVariance;
    posterior.lastWeek = m_lastWeek;
    return posterior;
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
