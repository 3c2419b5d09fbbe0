#pragma once

#include "kalmanfilter.h"
#include "ratingsconstants.h"
#include "season/season.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace quorvane {

// What the ratings carry from one season into the next: every club's ratings as they stood at
// the end of the season before, with their uncertainty, and the league's home edge and mean
// total. Learnt from no season at all it is the zero prior, and every club starts level.
struct ClubPrior {
    QString team; // as the new season names the club
    double rating = 0;
    double ratingVariance = 0;
    double points = 0;
    double pointsVariance = 0;

    bool operator==(const ClubPrior&) const = default;
};

struct RatingsPrior {
    int seasons = 0; // the seasons learnt from; 0 for the zero prior
    QList<ClubPrior> clubs;
    double homeEdge = 0;
    double homeEdgeVariance = 0;
    double meanTotal = 0;
    double meanTotalVariance = 0;

    bool isZero() const { return seasons == 0; }
    bool operator==(const RatingsPrior&) const = default;
};

// A game as the ratings see it, whole points: the expected margin (home minus visitor) and
// total, how far the real margin may stray from it (a standard deviation: the spread of margins
// and the doubt of the two clubs' ratings), the home club's chance of winning, and the scores
// rounded so that they are never level: where rounding makes them so, the side the margin
// favours gets the point (the home club at an even margin).
struct RatingsPrediction {
    double margin = 0;
    double total = 0;
    double marginDeviation = 0;
    double homeWinProbability = 0;
    int homeScore = 0;
    int visitorScore = 0;
};

// What the margin ratings may be, as a game's chance counts their doubt: each club's rating
// and the home edge (the last), a normal distribution of these means and covariance (row by
// row). A game's margin strays from the one they give by spread, and in the season's last week
// by lastWeekVariance more (a variance).
struct MarginPosterior {
    std::vector<double> means;
    std::vector<double> covariance;
    double spread = 0;
    double lastWeekVariance = 0;
    int lastWeek = 0;
};

// One club's ratings, in points a game against an average club on a neutral field: attack is
// the points it scores beyond an average club's, defence the points it keeps its opponent
// below an average club's, net (attack plus defence) how many points it is better.
struct ClubRating {
    QString team;
    double attack = 0;
    double defence = 0;
    double net() const { return attack + defence; }
};

// The rounded scores for an expected margin and total, never level (see RatingsPrediction).
std::pair<int, int> roundedScores(double margin, double total);
// The chance that the side expected to win by margin points wins, its real margin straying
// from that by deviation points (a standard deviation).
double winProbability(double margin, double deviation);

// Every club rated from the season's games played so far, starting from the prior: each week
// learns from each game played that week, first from its closing line where the game has one
// (the market's view before the game), then from its result, and the ratings drift a little
// between weeks. A result of the season's last week, when clubs whose place is settled rest
// their starters, counts for less. Fitting costs a few milliseconds a season; a prediction is a
// lookup.
class Ratings {
public:
    // Learns from the games of weeks 1 to throughWeek that were played, among clubs (the
    // season's clubs, named as the games name them; a game of another club is passed over).
    static Ratings fit(const QStringList& clubs, const QList<GameResult>& games, int throughWeek,
                       const RatingsPrior& prior,
                       const RatingsConstants& constants = ratingsConstants());

    const QStringList& clubs() const { return m_clubs; }
    // The index of a club in clubs(), or -1.
    int indexOf(const QString& club) const { return m_index.value(club, -1); }

    // A game of a week between two clubs of clubs(), by name or index; at a neutral site there
    // is no home edge. A club the ratings do not know counts as an average one, known for sure.
    // A game of the season's last week is less certain. Week 0 is the week after the last one
    // that a game was learnt from.
    RatingsPrediction predict(const QString& home, const QString& visitor, bool neutral,
                              int week = 0) const;
    RatingsPrediction predict(int home, int visitor, bool neutral, int week = 0) const;

    // Every club's ratings in clubs() order.
    QList<ClubRating> clubRatings() const;
    // The same ranked: the best net rating first; clubs rated alike in clubs() order.
    QList<ClubRating> ranked() const;
    // The games learnt from this season.
    int gamesLearnt() const { return m_gamesLearnt; }
    // The seasons before this one that the prior was learnt from.
    int seasonsBefore() const { return m_seasonsBefore; }
    double homeEdge() const { return m_homeEdge; }
    double meanTotal() const { return m_meanTotal; }
    // The last week of the season's schedule, as lastWeekOf gives it.
    int lastWeek() const { return m_lastWeek; }
    // The margin filter's covariance of two of its unknowns: the clubs by their index, then the
    // home edge at index clubs().size().
    double marginCovariance(int one, int other) const
    {
        return m_marginCovariance[std::size_t(one) * (m_clubs.size() + 1) + other];
    }
    MarginPosterior marginPosterior() const;

    // What these ratings hand the next season: the prior they started from, and this season.
    RatingsPrior asPrior() const;

private:
    QStringList m_clubs;
    QHash<QString, int> m_index;
    std::vector<double> m_rating;
    std::vector<double> m_ratingVariance;
    std::vector<double> m_points;
    std::vector<double> m_pointsVariance;
    double m_homeEdge = 0;
    double m_homeEdgeVariance = 0;
    double m_meanTotal = 0;
    double m_meanTotalVariance = 0;
    // The margin filter's whole covariance, row by row, the home edge last.
    std::vector<double> m_marginCovariance;
    double m_marginSpread = 0;
    double m_lastWeekMarginVariance = 0;
    double m_doubtShare = 1; // of the kind of game the latest week learnt from
    int m_lastWeek = 0;
    int m_latestWeekLearnt = 0;
    int m_seasonsBefore = 0;
    int m_gamesLearnt = 0;

    friend class RatingsLearner;
};

// The ratings of a season learnt week by week, as Ratings::fit learns them: for the ratings of
// each week in turn, each week's games are learnt from once, where fitting afresh for every week
// would learn the first weeks over and over. Learning through a week step by step or at once
// gives the same ratings.
class RatingsLearner {
public:
    // Starts from the prior, before week 1; clubs and games as Ratings::fit takes them.
    RatingsLearner(const QStringList& clubs, const QList<GameResult>& games,
                   const RatingsPrior& prior,
                   const RatingsConstants& constants = ratingsConstants());

    // Learns from the games of the weeks after the last one learnt, through week; nothing
    // when week is not later.
    void learnThrough(int week);
    // The ratings as they stand after the weeks learnt.
    Ratings ratings() const;

private:
    // Learns a game; whether it had a line.
    bool learnFrom(const GameResult& game, int home, int visitor);

    QStringList m_clubs;
    QHash<QString, int> m_index;
    QList<GameResult> m_games;
    RatingsConstants m_constants;
    // The filters: the clubs' ratings then the league's figure (the home edge, the mean total).
    KalmanFilter m_margins;
    KalmanFilter m_points;
    int m_lastWeek = 0;
    // Whether the latest week that learnt from a game learnt from a line: a week without games
    // drifts as it did.
    bool m_linesLearnt = false;
    int m_seasonsBefore = 0;
    int m_learntThrough = 0;
    int m_latestWeekLearnt = 0; // the latest week with a game learnt
    int m_gamesLearnt = 0;
};

} // namespace quorvane
