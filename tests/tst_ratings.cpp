#include "ratings/ratings.h"
#include "ratings/seasonpriors.h"
#include "ratings/weekratings.h"
#include "season/seasonreader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace quorvane;

namespace {
const QString demo = QStringLiteral(QUORVANE_SOURCE_DIR "/demo/");
const QStringList clubs{"Apes", "Bees", "Cats"};

// Round figures, so that the small league can be worked by hand: every club starts with
// variance 50, the home edge at 2.5 with variance 1, a result is seen with deviation 10 and a
// line with 5; the points a game start at 40 (variance 4), a club's points with variance 10.
RatingsConstants handConstants()
{
    const Learning marginLearning{
        .resultDeviation = 10, .lastWeekResultDeviation = 10, .clubDrift = 4, .leagueDrift = 0};
    const Learning totalLearning{
        .resultDeviation = 10, .lastWeekResultDeviation = 10, .clubDrift = 1, .leagueDrift = 0};
    RatingsConstants constants{.margin = {.startVariance = 50,
                                          .startLeague = 2.5,
                                          .startLeagueVariance = 1,
                                          .carriedShare = 0.5,
                                          .newSeasonVariance = 10,
                                          .leagueNewSeasonVariance = 1,
                                          .lineDeviation = 5,
                                          .withLine = marginLearning,
                                          .scoresOnly = marginLearning},
                               .total = {.startVariance = 10,
                                         .startLeague = 40,
                                         .startLeagueVariance = 4,
                                         .carriedShare = 0.5,
                                         .newSeasonVariance = 5,
                                         .leagueNewSeasonVariance = 1,
                                         .lineDeviation = 4,
                                         .withLine = totalLearning,
                                         .scoresOnly = totalLearning},
                               .marginCap = 14,
                               .marginSpread = 13.5,
                               .lastWeekMarginVariance = 0};
    // Without a line a result is seen with deviation 20.
    constants.margin.scoresOnly.resultDeviation = 20;
    constants.margin.scoresOnly.lastWeekResultDeviation = 20;
    return constants;
}

GameResult game(int week, const QString& home, const QString& visitor, int homeScore,
                int visitorScore)
{
    return {week, home, visitor, homeScore, visitorScore};
}

// Week 1: Apes 27, Bees 10, no line. Week 2: Bees 20, Cats 17, the Bees favoured by 3 with a
// total of 44. Week 3 not played yet.
QList<GameResult> smallSeason()
{
    GameResult second = game(2, "Bees", "Cats", 20, 17);
    second.homeLine = -3.0;
    second.total = 44.0;
    return {game(1, "Apes", "Bees", 27, 10), second, {3, "Cats", "Apes", {}, {}}};
}

double hundredths(double value)
{
    return std::round(value * 100) / 100;
}
} // namespace

class RatingsTest : public QObject {
    Q_OBJECT

private slots:
    void oneGameWorkedByHand();
    void twoWeeksWithALine();
    void learningWeekByWeekIsFittingAtOnce();
    void aNeutralSiteHasNoHomeEdge();
    void aSeasonWithoutLinesLearnsFromScoresAlone();
    void linesFromMidSeasonChangeNoEarlierPrediction();
    void thePriorStartsTheSeason();
    void thePriorOfAResultsFileCarriesClubsAcrossNames();
    void aFileWithOneSeasonGivesTheZeroPrior();
    void roundedScoresAreNeverLevel_data();
    void roundedScoresAreNeverLevel();
    void chanceOfWinning_data();
    void chanceOfWinning();
    void chanceTextRoundsAwayFromEven_data();
    void chanceTextRoundsAwayFromEven();
    void chancesAreCalibratedOnPastSeasons();
};

void RatingsTest::oneGameWorkedByHand()
{
    // The game has no line, so its result is seen with deviation 20. The margin 17 counts as 14
    // (the cap); expected 2.5 (the home edge), so the surprise is 11.5, over a variance of
    // 50 + 50 + 1 + 400 = 501: the Apes gain 50/501 of it, the Bees lose as much, the home edge
    // gains 1/501 of it. The points: 37 against 40 expected, over 10 + 10 + 4 + 100 = 124: each
    // club -3 * 10/124, the mean -3 * 4/124.
    const Ratings ratings = Ratings::fit(clubs, smallSeason(), 1, {}, handConstants());
    QCOMPARE(hundredths(ratings.homeEdge()), 2.52);
    QCOMPARE(hundredths(ratings.meanTotal()), 39.90);
    const QList<ClubRating> rated = ratings.clubRatings();
    QCOMPARE(rated[0].team, QStringLiteral("Apes"));
    QCOMPARE(hundredths(rated[0].net()), 1.15);
    QCOMPARE(hundredths(rated[1].net()), -1.15);
    QCOMPARE(hundredths(rated[2].net()), 0.0);
    // Attack is half the points and net rating: (-0.24 + 1.15) / 2.
    QCOMPARE(hundredths(rated[0].attack), 0.45);
    QCOMPARE(hundredths(rated[0].defence), 0.69);

    // The Apes at home to the Cats: 1.15 + 2.52 = 3.67, a total of 39.90 - 0.24 = 39.66, so
    // 21.66 to 17.99.
    const RatingsPrediction prediction = ratings.predict("Apes", "Cats", false);
    QCOMPARE(hundredths(prediction.margin), 3.67);
    QCOMPARE(hundredths(prediction.total), 39.66);
    QCOMPARE(prediction.homeScore, 22);
    QCOMPARE(prediction.visitorScore, 18);
    // The doubt of the margin: the Apes' variance 50 - 50 * 50/501 and a week's drift 4 (49.01),
    // the Cats' 50 + 4, the home edge's 1 - 1/501, less twice their covariance 50/501 (the
    // Apes' and the edge's): 103.81, on top of the spread 13.5 squared, so 16.91 points.
    QCOMPARE(hundredths(prediction.marginDeviation), 16.91);
    QCOMPARE(hundredths(prediction.homeWinProbability), 0.59);
}

void RatingsTest::twoWeeksWithALine()
{
    // After week 2 the line (Bees by 3), then the result (by 3), and a week's drift each.
    const Ratings ratings = Ratings::fit(clubs, smallSeason(), 3, {}, handConstants());
    const QList<ClubRating> rated = ratings.clubRatings();
    QCOMPARE(hundredths(rated[0].net()), 1.21);
    QCOMPARE(hundredths(rated[1].net()), -0.51);
    QCOMPARE(hundredths(rated[2].net()), -0.71);
    QCOMPARE(hundredths(rated[1].attack), 0.06);
    QCOMPARE(hundredths(rated[1].defence), -0.57);
    QCOMPARE(hundredths(ratings.homeEdge()), 2.54);
    QCOMPARE(hundredths(ratings.meanTotal()), 40.22);

    const RatingsPrediction prediction = ratings.predict("Cats", "Apes", false);
    QCOMPARE(hundredths(prediction.margin), 0.62);
    QCOMPARE(hundredths(prediction.total), 40.85);
    QCOMPARE(hundredths(prediction.homeWinProbability), 0.51);
    QCOMPARE(prediction.homeScore, 21);
    QCOMPARE(prediction.visitorScore, 20);
    // The game of week 3 has no result: fitting through a later week changes no rating.
    QCOMPARE(Ratings::fit(clubs, smallSeason(), 5, {}, handConstants())
                 .predict("Cats", "Apes", false)
                 .margin,
             prediction.margin);
}

void RatingsTest::learningWeekByWeekIsFittingAtOnce()
{
    // A real season with lines, learnt a week at a time, rates every club exactly as a fit
    // through each week does; asking for a week already learnt learns nothing again.
    const Season season =
        readSeason({.gamesPath = demo + "games-2002-2015.csv", .season = 2015}).season;
    const QStringList names = season.clubNames();
    RatingsLearner learner(names, season.games, {});
    int learnt = 0;
    for (const int week : {0, 1, 2, 5, 5, 3, 9, lastSeasonWeek}) {
        learner.learnThrough(week);
        learnt = std::max(learnt, week);
        const Ratings stepwise = learner.ratings();
        const Ratings atOnce = Ratings::fit(names, season.games, learnt, {});
        QCOMPARE(stepwise.gamesLearnt(), atOnce.gamesLearnt());
        QCOMPARE(stepwise.asPrior(), atOnce.asPrior());
    }
    QCOMPARE(learner.ratings().gamesLearnt(), 256);
}

void RatingsTest::aNeutralSiteHasNoHomeEdge()
{
    const Ratings ratings = Ratings::fit(clubs, smallSeason(), 3, {}, handConstants());
    const RatingsPrediction prediction = ratings.predict("Cats", "Apes", true);
    QCOMPARE(hundredths(prediction.margin), -1.92);
    QCOMPARE(hundredths(prediction.total), 40.85);
    QCOMPARE(prediction.homeScore, 19);
    QCOMPARE(prediction.visitorScore, 21);
    QCOMPARE(hundredths(prediction.homeWinProbability), 0.45);

    // A game at a neutral site teaches nothing about the home edge.
    QList<GameResult> neutral{game(1, "Apes", "Bees", 27, 10)};
    neutral[0].neutral = true;
    const Ratings learnt = Ratings::fit(clubs, neutral, 1, {}, handConstants());
    QCOMPARE(learnt.homeEdge(), 2.5);
    // The surprise is the whole capped margin, 14, over 50 + 50 + 400 (a game without a line).
    QCOMPARE(hundredths(learnt.clubRatings()[0].net()), 1.4);
}

void RatingsTest::aSeasonWithoutLinesLearnsFromScoresAlone()
{
    // No game of the season has a line: a result is seen with deviation 20, so the Apes gain
    // 50/501 of the surprise of 11.5.
    const QList<GameResult> season{game(1, "Apes", "Bees", 27, 10)};
    const Ratings ratings = Ratings::fit(clubs, season, 1, {}, handConstants());
    QCOMPARE(hundredths(ratings.clubRatings()[0].net()), 1.15);

    // A line on a later game changes nothing of what was learnt before it.
    QList<GameResult> withLine = season;
    withLine << GameResult{2, "Bees", "Cats", {}, {}};
    withLine.last().homeLine = 3.0;
    QCOMPARE(
        hundredths(Ratings::fit(clubs, withLine, 1, {}, handConstants()).clubRatings()[0].net()),
        1.15);
}

void RatingsTest::linesFromMidSeasonChangeNoEarlierPrediction()
{
    // 2015 as a file whose lines begin in week 6: every prediction of weeks 1 to 6 is the one
    // that the same file gives with no line at all, and from week 7 on the lines count.
    Season season = readSeason({.gamesPath = demo + "games-2002-2015.csv", .season = 2015}).season;
    const RatingsPrior prior =
        readSeasonPriors(demo + "games-2002-2015.csv", {2015}).bySeason.value(2015);
    for (GameResult& played : season.games) {
        if (played.week < 6) {
            played.homeLine.reset();
            played.total.reset();
        }
    }
    Season scoresAlone = season;
    leaveLinesOut(scoresAlone);
    const QStringList names = season.clubNames();
    for (int week = 1; week <= lastSeasonWeek; ++week) {
        const Ratings withLater = Ratings::fit(names, season.games, week - 1, prior);
        const Ratings without = Ratings::fit(names, scoresAlone.games, week - 1, prior);
        for (const GameResult& played : season.games) {
            if (played.week != week)
                continue;
            const RatingsPrediction one =
                withLater.predict(played.home, played.visitor, played.neutral, played.week);
            const RatingsPrediction other =
                without.predict(played.home, played.visitor, played.neutral, played.week);
            if (week <= 6) {
                QCOMPARE(one.margin, other.margin);
                QCOMPARE(one.total, other.total);
                QCOMPARE(one.homeWinProbability, other.homeWinProbability);
            } else if (week == 7) {
                QVERIFY(one.margin != other.margin);
            }
        }
    }
}

void RatingsTest::thePriorStartsTheSeason()
{
    RatingsPrior prior;
    prior.seasons = 1;
    prior.clubs = {{"Apes", 4, 10, 2, 6}, {"Bees", -2, 20, -1, 6}, {"Dogs", 1, 10, 0, 6}};
    prior.homeEdge = 3;
    prior.homeEdgeVariance = 0.5;
    prior.meanTotal = 45;
    prior.meanTotalVariance = 2;
    // Against last season's mean of 1 the Apes keep half of 3, the Bees half of -3; the Cats
    // are new and start level.
    const Ratings ratings = Ratings::fit(clubs, smallSeason(), 0, prior, handConstants());
    QCOMPARE(ratings.clubRatings()[0].net(), 1.5);
    QCOMPARE(ratings.clubRatings()[1].net(), -1.5);
    QCOMPARE(ratings.clubRatings()[2].net(), 0.0);
    QCOMPARE(ratings.homeEdge(), 3.0);
    QCOMPARE(ratings.meanTotal(), 45.0);
    const RatingsPrediction prediction = ratings.predict("Apes", "Bees", false);
    QCOMPARE(prediction.margin, 6.0);
    // The points: the mean of 1/3 kept by half: 45 + 5/6 - 2/3.
    QCOMPARE(hundredths(prediction.total), 45.17);

    // The variances grow between seasons: the Apes' 10 + 10, the Cats' a new club's 50, so a
    // first result moves the Cats more than the Apes.
    const RatingsPrior carried = ratings.asPrior();
    QCOMPARE(carried.seasons, 1);
    QCOMPARE(carried.clubs[0].team, QStringLiteral("Apes"));
    QCOMPARE(carried.clubs[0].rating, 1.5);
    QCOMPARE(carried.clubs[0].ratingVariance, 20.0);
    QCOMPARE(hundredths(carried.clubs[0].points), 0.83);
    QCOMPARE(carried.clubs[0].pointsVariance, 11.0);
    QCOMPARE(carried.clubs[2].ratingVariance, 50.0);
    QCOMPARE(carried.homeEdgeVariance, 1.5);
    QCOMPARE(carried.meanTotalVariance, 3.0);
    // Once it has learnt from a game, the season counts.
    QCOMPARE(Ratings::fit(clubs, smallSeason(), 1, prior, handConstants()).asPrior().seasons, 2);
}

void RatingsTest::thePriorOfAResultsFileCarriesClubsAcrossNames()
{
    // The Rams won big in St. Louis in 2015 and start 2016 in Los Angeles ahead of the 49ers.
    QTemporaryDir folder;
    const QString path = folder.filePath("games.csv");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("season,week,home,visitor,home_score,visitor_score\n"
               "2015,1,St. Louis Rams,San Francisco 49ers,38,3\n"
               "2015,2,San Francisco 49ers,St. Louis Rams,7,31\n"
               "2016,1,Los Angeles Rams,San Francisco 49ers,,\n");
    file.close();
    const SeasonPriors priors = readSeasonPriors(path, {2015, 2016});
    QVERIFY(priors.warnings.isEmpty());
    QVERIFY(priors.bySeason.value(2015).isZero());
    const RatingsPrior prior = priors.bySeason.value(2016);
    QCOMPARE(prior.seasons, 1);
    QCOMPARE(prior.clubs.size(), 32);
    const auto ratingOf = [&](const QString& club) {
        for (const ClubPrior& rated : prior.clubs) {
            if (rated.team == club)
                return rated.rating;
        }
        return std::nan("");
    };
    QVERIFY(std::isnan(ratingOf("St. Louis Rams")));
    // Two wins by 35 and 24 from the scores alone: nearly a point better than an average club.
    QVERIFY(ratingOf("Los Angeles Rams") > 0.9);
    QCOMPARE(hundredths(ratingOf("San Francisco 49ers")),
             -hundredths(ratingOf("Los Angeles Rams")));
    QCOMPARE(ratingOf("Dallas Cowboys"), 0.0);
}

void RatingsTest::aFileWithOneSeasonGivesTheZeroPrior()
{
    const SeasonPriors priors = readSeasonPriors(demo + "nflverse-games-2022.csv", {2022});
    QVERIFY(priors.warnings.isEmpty());
    QVERIFY(priors.bySeason.value(2022).isZero());
    QVERIFY(priors.bySeason.value(2022).clubs.isEmpty());
}

void RatingsTest::roundedScoresAreNeverLevel_data()
{
    QTest::addColumn<double>("margin");
    QTest::addColumn<double>("total");
    QTest::addColumn<int>("home");
    QTest::addColumn<int>("visitor");
    QTest::newRow("apart") << 6.8 << 44.2 << 26 << 19;
    QTest::newRow("home favoured, rounded level") << 0.6 << 40.0 << 21 << 20;
    QTest::newRow("visitor favoured, rounded level") << -0.6 << 40.0 << 20 << 21;
    QTest::newRow("even") << 0.0 << 40.0 << 21 << 20;
    QTest::newRow("halves round away") << 1.0 << 40.0 << 21 << 20;
    QTest::newRow("never below nothing") << 50.0 << 40.0 << 45 << 0;
}

void RatingsTest::roundedScoresAreNeverLevel()
{
    QFETCH(double, margin);
    QFETCH(double, total);
    QFETCH(int, home);
    QFETCH(int, visitor);
    QCOMPARE(roundedScores(margin, total), std::pair(home, visitor));
}

void RatingsTest::chanceOfWinning_data()
{
    QTest::addColumn<double>("margin");
    QTest::addColumn<double>("chance");
    QTest::newRow("even") << 0.0 << 0.5;
    QTest::newRow("one deviation") << 13.5 << 0.8413;
    QTest::newRow("half a deviation behind") << -6.75 << 0.3085;
    QTest::newRow("a field goal") << 3.0 << 0.5879;
}

void RatingsTest::chanceOfWinning()
{
    QFETCH(double, margin);
    QFETCH(double, chance);
    QCOMPARE(std::round(winProbability(margin, 13.5) * 10000) / 10000, chance);
}

void RatingsTest::chanceTextRoundsAwayFromEven_data()
{
    QTest::addColumn<double>("chance");
    QTest::addColumn<QString>("text");
    QTest::newRow("even") << 0.5 << "50%";
    QTest::newRow("a little above") << 0.503 << "51%";
    QTest::newRow("a little below") << 0.497 << "49%";
    QTest::newRow("rounded as usual") << 0.644 << "64%";
    QTest::newRow("past the half point") << 0.6451 << "65%";
    QTest::newRow("never certain") << 0.999 << "99%";
    QTest::newRow("never hopeless") << 0.001 << "1%";
}

void RatingsTest::chanceTextRoundsAwayFromEven()
{
    QFETCH(double, chance);
    QFETCH(QString, text);
    QCOMPARE(chanceText(chance), text);
}

void RatingsTest::chancesAreCalibratedOnPastSeasons()
{
    // Every game of 2002 to 2015 from week 2 on, predicted from the weeks before it: of the
    // sides given 60% to 70%, between 60% and 70% won.
    const QString path = demo + "games-2002-2015.csv";
    QList<int> years;
    for (int year = 2002; year <= 2015; ++year)
        years << year;
    const SeasonPriors priors = readSeasonPriors(path, years);
    int given = 0;
    int won = 0;
    for (const int year : years) {
        const Season season = readSeason({.gamesPath = path, .season = year}).season;
        QStringList names;
        for (const SeasonTeam& team : season.teams)
            names << team.name;
        for (int week = 2; week <= lastSeasonWeek; ++week) {
            const Ratings ratings =
                Ratings::fit(names, season.games, week - 1, priors.bySeason.value(year));
            for (const GameResult& played : season.games) {
                if (played.week != week || !played.played())
                    continue;
                const double home =
                    ratings.predict(played.home, played.visitor, played.neutral).homeWinProbability;
                const int margin = *played.homeScore - *played.visitorScore;
                if (home >= 0.6 && home <= 0.7) {
                    ++given;
                    won += margin > 0;
                } else if (home >= 0.3 && home <= 0.4) {
                    ++given;
                    won += margin < 0;
                }
            }
        }
    }
    QVERIFY2(given > 500, qPrintable(QString::number(given)));
    const double share = double(won) / given;
    QVERIFY2(share >= 0.6 && share <= 0.7, qPrintable(QString::number(share)));
}

QTEST_GUILESS_MAIN(RatingsTest)
#include "tst_ratings.moc"
