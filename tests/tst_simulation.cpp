#include "league/bracket.h"
#include "playoffs/chancestable.h"
#include "playoffs/classicmodel.h"
#include "playoffs/gamedraw.h"
#include "playoffs/gamesthatmatter.h"
#include "playoffs/ratingsmodel.h"
#include "ratings/normal.h"
#include "playoffs/seeds.h"
#include "playoffs/simulation.h"
#include "playoffs/weekmodels.h"
#include "season/seasonreader.h"

#include <QTest>

using namespace quorvane;

namespace {
// The path ends in a slash because file names are appended to it directly. It is compiled in, so
// the tests do not depend on the working directory.
const QString demo = QStringLiteral(QUORVANE_SOURCE_DIR "/demo/");

const Season& season2022()
{
    // Read on the first call and kept for the whole run. All callers share this object, so a test
    // that alters a season must take a copy first.
    static const Season season = readSeason({.gamesPath = demo + "games-2022.csv"}).season;
    return season;
}

// The classic league: three divisions a conference, six seeds.
const Season& season2000()
{
    static const Season season =
        readSeason({.gamesPath = demo + "games-2000.csv", .teamsPath = demo + "teams-2000.csv"})
            .season;
    return season;
}

// Every year but 2000 yields the 2022 season, so a new year in a data table needs a branch here.
const Season& seasonOf(int year)
{
    return year == 2000 ? season2000() : season2022();
}

// The index also finds the club in Chances::clubs, which is in the order of the season's teams.
qsizetype teamIndex(const Season& season, const QString& name)
{
    for (qsizetype i = 0; i < season.teams.size(); ++i) {
        if (season.teams[i].name == name)
            return i;
    }
    // qFatal ends the program, so no return is needed after it, and a misspelt name cannot pass as
    // an index.
    qFatal("no club %s", qPrintable(name));
}

// The place in the season's games of the game between the two clubs in that week.
qsizetype gameIndex(const Season& season, int week, const QString& home)
{
    // Week and home club are enough to find the game, since a club plays at most once a week. The
    // index is what a fixed result refers to.
    for (qsizetype i = 0; i < season.games.size(); ++i) {
        if (season.games[i].week == week && season.games[i].home == home)
            return i;
    }
    qFatal("no game of %s in week %d", qPrintable(home), week);
}

// With the default seed, calls that differ only in their fixed results can be compared with each
// other.
Chances simulate(const Season& season, int throughWeek, int seasons, int threads,
                 const QList<FixedResult>& fixed = {}, std::uint64_t seed = 1)
{
    const ClassicModel model(season, throughWeek);
    const SeasonSimulation simulation(season, throughWeek, playoffFormatOf(season.year), model,
                                      fixed);
    // The run takes seasons, seed, threads, an order other than this function's own. The result is
    // dereferenced unchecked because no cancel flag is passed; cancelStops shows the empty result
    // of a cancelled run.
    return *simulation.run({seasons, seed, threads});
}

// A model that knows its doubt: every club level but one, far better, known for sure, and a
// game's margin straying from the ratings' by a point.
class OneFarBetter final : public GameModel {
public:
    OneFarBetter(int clubs, int better) : m_posterior{{}, {}, 1, 0, 18}
    {
        m_posterior.means.assign(std::size_t(clubs) + 1, 0.0);
        m_posterior.means[std::size_t(better)] = 100;
        m_posterior.covariance.assign(std::size_t(clubs + 1) * (clubs + 1), 0.0);
    }
    ExpectedScore expected(int, int, bool) const override { return {0, 44, 1}; }
    std::optional<MarginPosterior> doubt() const override { return m_posterior; }

private:
    MarginPosterior m_posterior;
};

// Every season has one division winner a division, the era's seeds in each conference, one
// winner of each conference and one of the league: the counts add up so.
void verifySums(const Season& season, const Chances& chances)
{
    const bool classic = season.year < 2002;
    const int divisions = classic ? 6 : 8;
    const int seedCount = season.year < 2020 ? 6 : 7;
    QHash<QString, int> divisionTitles;
    QHash<QString, int> playoffs;
    QHash<QString, int> conferenceTitles;
    QHash<QString, std::array<int, PlayoffFormat::mostSeeds>> seeds;
    int leagueTitles = 0;
    for (qsizetype club = 0; club < season.teams.size(); ++club) {
        const SeasonTeam& team = season.teams[club];
        const ClubTally& tally = chances.clubs[club];
        divisionTitles[team.conference + ' ' + team.division] += tally.divisionTitles;
        playoffs[team.conference] += tally.playoffs;
        conferenceTitles[team.conference] += tally.conferenceTitles;
        for (int seed = 0; seed < PlayoffFormat::mostSeeds; ++seed)
            seeds[team.conference][seed] += tally.seeds[seed];
        leagueTitles += tally.leagueTitles;
        QVERIFY(tally.playoffs >= tally.divisionTitles);
        QVERIFY(tally.playoffs >= tally.conferenceTitles);
        QVERIFY(tally.conferenceTitles >= tally.leagueTitles);
    }
    QCOMPARE(divisionTitles.size(), divisions);
    for (const int titles : std::as_const(divisionTitles))
        QCOMPARE(titles, chances.seasons);
    for (const QString conference : {"AFC", "NFC"}) {
        QCOMPARE(playoffs[conference], seedCount * chances.seasons);
        QCOMPARE(conferenceTitles[conference], chances.seasons);
        for (int seed = 0; seed < PlayoffFormat::mostSeeds; ++seed)
            QCOMPARE(seeds[conference][seed], seed < seedCount ? chances.seasons : 0);
    }
    QCOMPARE(leagueTitles, chances.seasons);
}
// A model that expects the home club to win every game by the same margin, and a game at a
// neutral site to be even: the chances it gives are known exactly.
class HomeEdgeModel final : public GameModel {
public:
    explicit HomeEdgeModel(double edge) : m_edge(edge) {}
    ExpectedScore expected(int, int, bool neutral) const override
    {
        return ExpectedScore{neutral ? 0 : m_edge, 40};
    }

private:
    double m_edge;
};

// A league of two conferences with a division of four clubs each, AFC East and NFC East.
Season fourClubConferences(const QList<GameResult>& games)
{
    Season season;
    const QStringList afc{"Alpha", "Bravo", "Charlie", "Delta"};
    const QStringList nfc{"Echo", "Foxtrot", "Golf", "Hotel"};
    for (const QString& club : afc)
        season.teams << SeasonTeam{int(season.teams.size()) + 1, club, "AFC", "East"};
    for (const QString& club : nfc)
        season.teams << SeasonTeam{int(season.teams.size()) + 1, club, "NFC", "East"};
    season.games = games;
    return season;
}

// Whether a share of the seasons is the exact chance, within four standard errors of a
// simulation of that many seasons.
bool withinSamplingError(int count, int seasons, double chance)
{
    const double error = std::sqrt(chance * (1 - chance) / seasons);
    const double share = double(count) / seasons;
    if (qAbs(share - chance) <= 4 * error)
        return true;
    qWarning("%d of %d seasons: %.4f, not %.4f within %.4f", count, seasons, share, chance,
             4 * error);
    return false;
}
} // namespace

class TestSimulation : public QObject {
    Q_OBJECT

private slots:
    void normalDistribution();
    void drawnScores_data();
    void drawnScores();
    void homeWinProbabilityIsExact();
    void allGamesPlayedGivesTheSeeds_data();
    void allGamesPlayedGivesTheSeeds();
    void cancelledGameIsNeverPlayed();
    void weekModelsAreTheSimulations();
    void sameSeedSameFiguresOnAnyThreads();
    void seasonsPlayFromTheDrawnRatings();
    void sumsHold_data();
    void sumsHold();
    void fixedResultMovesTheChances();
    void cancelStops();
    void percentTexts_data();
    void percentTexts();
    void changeTexts_data();
    void changeTexts();
    void bracketPairsTheSeeds_data();
    void bracketPairsTheSeeds();
    void oneGameLeftGivesItsChances_data();
    void oneGameLeftGivesItsChances();
    void bracketChancesOfFixedMargins();
    void neutralMarginsAreAntisymmetric();
    void gamesThatMatterAsIfFixed();
};

void TestSimulation::normalDistribution()
{
    // QCOMPARE's tolerance for doubles is relative, so against 0.0 only an exact zero passes.
    QCOMPARE(normalQuantile(0.5), 0.0);
    QVERIFY(qAbs(normalQuantile(0.975) - 1.959963985) < 1e-8);
    // The quantile is about -3.09 here, hence the plus sign.
    QVERIFY(qAbs(normalQuantile(0.001) + 3.090232306) < 1e-8);
    QVERIFY(qAbs(normalQuantile(0.3) + normalQuantile(0.7)) < 1e-12);
    // From probability to quantile and back must end where it began, in the middle and far out in
    // both tails.
    for (const double p : {1e-9, 0.01, 0.2, 0.5, 0.8, 0.99, 1 - 1e-9})
        QVERIFY(qAbs(normalChance(normalQuantile(p)) - p) < 1e-9 * std::max(p, 1 - p));
}

void TestSimulation::drawnScores_data()
{
    QTest::addColumn<double>("margin");
    QTest::addColumn<double>("total");
    QTest::newRow("even") << 0.0 << 44.0;
    QTest::newRow("home favoured by 7") << 7.0 << 45.0;
    QTest::newRow("visitor favoured by 13.5") << -13.5 << 40.0;
    QTest::newRow("nothing played yet") << 0.0 << 0.0;
}

void TestSimulation::drawnScores()
{
    QFETCH(double, margin);
    QFETCH(double, total);
    // The outcome's number runs over a fine grid: the shares of home wins and level scores are
    // the odds', and the mean margin and total those expected (the totals are drawn whole and
    // at least the margin, so they sit a little above a low expectation).
    const GameOdds odds = oddsOf({margin, total});
    constexpr int draws = 30000;
    int homeWins = 0;
    int ties = 0;
    double margins = 0;
    for (int i = 0; i < draws; ++i) {
        const double outcome = (i + 0.5) / draws;
        const double points = ((i * 7919) % draws + 0.5) / draws;
        const DrawnScore score = drawScore(odds, std::nullopt, outcome, points);
        QVERIFY(score.home >= 0 && score.visitor >= 0);
        homeWins += score.home > score.visitor ? 1 : 0;
        ties += score.home == score.visitor ? 1 : 0;
        margins += score.home - score.visitor;
    }
    const double homeShare = normalChance(margin / forecastMarginSpread);
    QCOMPARE(ties, margin == 0 ? draws / 300 : int(std::round(draws * odds.tie)));
    QVERIFY(qAbs(homeWins + ties / 2.0 - draws * homeShare) <= 1);
    QVERIFY(qAbs(margins / draws - margin) < 0.1);

    // A fixed outcome keeps it, every time.
    for (const Outcome fixed : {Outcome::HomeWin, Outcome::Tie, Outcome::VisitorWin}) {
        for (const double outcome : {0.001, 0.5, 0.999}) {
            const DrawnScore score = drawScore(odds, fixed, outcome, 0.5);
            const Outcome drawn = score.home > score.visitor    ? Outcome::HomeWin
                                  : score.home == score.visitor ? Outcome::Tie
                                                                : Outcome::VisitorWin;
            QCOMPARE(drawn, fixed);
        }
    }
}

void TestSimulation::homeWinProbabilityIsExact()
{
    // The expected margin says little: the chance decides; a level score comes from the
    // visitor's side.
    for (const double chance : {0.0, 0.25, 0.7, 1.0}) {
        // The expected margin is 10 points against the home club, so a draw that followed it would
        // miss the given chances.
        const GameOdds odds = oddsOf({-10, 40}, chance);
        constexpr int draws = 30000;
        int homeWins = 0;
        for (int i = 0; i < draws; ++i) {
            const DrawnScore score = drawScore(odds, std::nullopt, (i + 0.5) / draws, 0.5);
            homeWins += score.home > score.visitor ? 1 : 0;
        }
        // The count is exact because the threshold falls between two grid points: a chance of 0.25
        // gives 7500 home wins. Rounding matters as a product such as 0.7 * 30000 may land just
        // below the whole number, which int() would cut down.
        QCOMPARE(homeWins, int(std::round(chance * draws)));
    }
}

void TestSimulation::allGamesPlayedGivesTheSeeds_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("lastWeek");
    QTest::addColumn<int>("playoffClubs");
    // Seven seeds in each of two conferences make 14 clubs; the classic league's six make 12.
    QTest::newRow("2022") << 2022 << 18 << 14;
    QTest::newRow("classic league") << 2000 << 17 << 12;
}

void TestSimulation::allGamesPlayedGivesTheSeeds()
{
    QFETCH(int, year);
    QFETCH(int, lastWeek);
    QFETCH(int, playoffClubs);
    const Season& season = seasonOf(year);
    // No regular game is left to draw, so all 300 seasons must agree on wins and seeds; only the
    // playoffs still vary.
    const Chances chances = simulate(season, lastWeek, 300, 2);
    verifySums(season, chances);
    for (const ConferenceSeeds& conference : seedsOf(season, lastWeek, playoffFormatOf(year))) {
        for (const SeededClub& club : conference.seeds) {
            const ClubTally& tally = chances.clubs[teamIndex(season, club.team)];
            QCOMPARE(tally.playoffs, chances.seasons);
            QCOMPARE(tally.seeds[club.seed - 1], chances.seasons);
            QCOMPARE(tally.divisionTitles, club.divisionLeader ? chances.seasons : 0);
        }
    }
    int seeded = 0;
    for (qsizetype club = 0; club < season.teams.size(); ++club) {
        const ClubTally& tally = chances.clubs[club];
        QVERIFY(tally.playoffs == 0 || tally.playoffs == chances.seasons);
        seeded += tally.playoffs == chances.seasons ? 1 : 0;
        // The record is counted straight from the games, apart from the simulation. Scores are
        // dereferenced unchecked, so each game of the season must have them.
        const Record record = [&] {
            Record own;
            for (const GameResult& game : season.games) {
                if (game.home == season.teams[club].name)
                    own.add(*game.homeScore, *game.visitorScore);
                else if (game.visitor == season.teams[club].name)
                    own.add(*game.visitorScore, *game.homeScore);
            }
            return own;
        }();
        // Wins are summed over all seasons: a 14-3 club has 14 * 300 = 4200.
        QCOMPARE(tally.wins, qint64(record.wins) * chances.seasons);
    }
    QCOMPARE(seeded, playoffClubs);
}

void TestSimulation::cancelledGameIsNeverPlayed()
{
    // Listed without scores in week 17, the game at Cincinnati was never played. Once week 17
    // counts it is not drawn; before, it is one of the games to play.
    Season season = season2022();
    // Added to a copy, as the season from season2022() is shared by the other tests.
    season.games << GameResult{17, "Cincinnati Bengals", "Buffalo Bills", {}, {}};
    const qsizetype cancelled = season.games.size() - 1;
    const ClassicModel model(season, 18);
    const SeasonSimulation after(season, 18, playoffFormatOf(2022), model);
    QVERIFY(after.gamesToPlay().empty());
    const Chances chances = *after.run({100, 1, 1});
    QCOMPARE(chances.clubs[teamIndex(season, "Kansas City Chiefs")].seeds[0], 100);
    QCOMPARE(chances.clubs[teamIndex(season, "Buffalo Bills")].seeds[1], 100);

    // The model made for week 18 will do here, since only the list of games is looked at and no
    // season is run.
    const SeasonSimulation before(season, 16, playoffFormatOf(2022), model);
    const std::vector<qsizetype>& toPlay = before.gamesToPlay();
    QVERIFY(std::find(toPlay.begin(), toPlay.end(), cancelled) != toPlay.end());
    // Fifteen played games of week 17, the cancelled one, and sixteen of week 18.
    QCOMPARE(toPlay.size(), std::size_t(32));
}

void TestSimulation::weekModelsAreTheSimulations()
{
    // A game after the week against a club the season does not have is none to play.
    WeekModels week{.season = season2022(),
                    .throughWeek = 14,
                    .format = playoffFormatOf(2022),
                    .prior = RatingsPrior{}};
    week.season.games << GameResult{16, "Kansas City Chiefs", "London Monarchs", {}, {}};
    const auto ratings = week.model(PredictionModel::Ratings);
    const auto classic = week.model(PredictionModel::SeasonAverages);
    const RatingsModel ownRatings(week.season, 14, week.prior);
    const ClassicModel ownClassic(week.season, 14);
    const int chiefs = int(teamIndex(week.season, "Kansas City Chiefs"));
    const int bills = int(teamIndex(week.season, "Buffalo Bills"));
    for (const bool neutral : {false, true}) {
        QCOMPARE(ratings->expected(chiefs, bills, neutral).margin,
                 ownRatings.expected(chiefs, bills, neutral).margin);
        QCOMPARE(classic->expected(chiefs, bills, neutral).margin,
                 ownClassic.expected(chiefs, bills, neutral).margin);
        QCOMPARE(classic->expected(chiefs, bills, neutral).total,
                 ownClassic.expected(chiefs, bills, neutral).total);
    }
    QVERIFY(ratings->expected(chiefs, bills, false).margin !=
            classic->expected(chiefs, bills, false).margin);

    const SeasonSimulation simulation(week.season, 14, week.format, *classic);
    QCOMPARE(week.gamesToPlay(), simulation.gamesToPlay());
    // Weeks 15 to 18, sixteen games each but week 17's fifteen (the file does not list the game
    // at Cincinnati, never played).
    QCOMPARE(week.gamesToPlay().size(), std::size_t(16 + 16 + 15 + 16));
}

void TestSimulation::sameSeedSameFiguresOnAnyThreads()
{
    // More blocks of seasons than threads, so that every thread plays some.
    const Chances one = simulate(season2022(), 10, 2500, 1);
    const Chances eight = simulate(season2022(), 10, 2500, 8);
    QCOMPARE(eight.seasons, one.seasons);
    QVERIFY(eight.clubs == one.clubs);
    const Chances otherSeed = simulate(season2022(), 10, 2500, 8, {}, 2);
    QVERIFY(!(otherSeed.clubs == one.clubs));

    // The same by the ratings, whose every season draws its own ratings from their doubt.
    const RatingsModel ratings(season2022(), 10, {});
    QVERIFY(ratings.doubt());
    const SeasonSimulation simulation(season2022(), 10, playoffFormatOf(2022), ratings);
    const Chances ratedOne = *simulation.run({2500, 1, 1});
    const Chances ratedFive = *simulation.run({2500, 1, 5});
    QVERIFY(ratedFive.clubs == ratedOne.clubs);
    QVERIFY(!(simulation.run({2500, 2, 5})->clubs == ratedOne.clubs));
}

void TestSimulation::seasonsPlayFromTheDrawnRatings()
{
    // The Chiefs, a hundred points better than anyone for sure, win every game they have left
    // in every season, and the league.
    const Season& season = season2022();
    const int chiefs = int(teamIndex(season, "Kansas City Chiefs"));
    const OneFarBetter model(int(season.teams.size()), chiefs);
    const SeasonSimulation simulation(season, 10, playoffFormatOf(2022), model);
    const Chances chances = *simulation.run({500, 1, 2});
    int left = 0;
    for (const qsizetype game : simulation.gamesToPlay()) {
        const GameResult& result = season.games[game];
        left += result.home == "Kansas City Chiefs" || result.visitor == "Kansas City Chiefs";
    }
    QCOMPARE(left, 8);
    const ClubTally& tally = chances.clubs[std::size_t(chiefs)];
    QCOMPARE(tally.wins, qint64(500) * (simulation.recordsSoFar().record(chiefs).wins + left));
    QCOMPARE(tally.seeds[0], 500);
    QCOMPARE(tally.leagueTitles, 500);
}

void TestSimulation::sumsHold_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("throughWeek");
    QTest::addColumn<int>("seasons");
    QTest::newRow("nothing played") << 2022 << 0 << 300;
    QTest::newRow("week 10") << 2022 << 10 << 700;
    // 257 is prime, so the seasons cannot be shared out evenly, and the remainder must be counted
    // too.
    QTest::newRow("week 17") << 2022 << 17 << 257;
    QTest::newRow("classic league, week 9") << 2000 << 9 << 500;
}

void TestSimulation::sumsHold()
{
    QFETCH(int, year);
    QFETCH(int, throughWeek);
    QFETCH(int, seasons);
    const Season& season = seasonOf(year);
    verifySums(season, simulate(season, throughWeek, seasons, 3));
}

void TestSimulation::fixedResultMovesTheChances()
{
    // After week 13 of 2022: Seattle (7-5) plays Carolina at home in week 14.
    const Season& season = season2022();
    const qsizetype game = gameIndex(season, 14, "Seattle Seahawks");
    // Makes sure of the opponent first, because the checks on Carolina below rest on it.
    QCOMPARE(season.games[game].visitor, QStringLiteral("Carolina Panthers"));
    const qsizetype seattle = teamIndex(season, "Seattle Seahawks");
    const qsizetype carolina = teamIndex(season, "Carolina Panthers");
    const Chances free = simulate(season, 13, 2000, 2);
    const Chances won = simulate(season, 13, 2000, 2, {{game, Outcome::HomeWin}});
    const Chances lost = simulate(season, 13, 2000, 2, {{game, Outcome::VisitorWin}});
    QVERIFY(won.clubs[seattle].playoffs > free.clubs[seattle].playoffs);
    QVERIFY(lost.clubs[seattle].playoffs < free.clubs[seattle].playoffs);
    QVERIFY(lost.clubs[carolina].divisionTitles > won.clubs[carolina].divisionTitles);
    // Exactly one win more in each of the 2000 seasons. This holds only if Seattle's other games
    // come out alike in both runs, so fixing a result must not shift the random numbers of other
    // games.
    QCOMPARE(won.clubs[seattle].wins - lost.clubs[seattle].wins, qint64(2000));
    verifySums(season, won);
    verifySums(season, lost);
}

void TestSimulation::cancelStops()
{
    const ClassicModel model(season2022(), 10);
    const SeasonSimulation simulation(season2022(), 10, playoffFormatOf(2022), model);
    // Atomic, because the run reads the flag while the progress callback may set it.
    std::atomic<bool> cancel = false;
    int reports = 0;
    const auto progress = [&](int done) {
        ++reports;
        if (done >= 512)
            cancel = true;
    };
    QVERIFY(!simulation.run({100000, 1, 1}, progress, &cancel));
    // The first report comes below 512 seasons, the second reaches 512 and sets the flag, and no
    // further one may follow. A single thread keeps this count definite.
    QCOMPARE(reports, 2);
}

void TestSimulation::bracketPairsTheSeeds_data()
{
    QTest::addColumn<int>("seeds");
    // "home v visitor" by seed, in the order played: when the home club always wins, and when
    // the visitor always does.
    QTest::addColumn<QStringList>("homeWins");
    QTest::addColumn<QStringList>("visitorsWin");
    QTest::addColumn<int>("upsetChampion");

    // Seed 1 sits out the first round, and pairs are made anew after each round, the best left
    // against the lowest left. If visitors win, 5, 6 and 7 remain with 1, giving 1 v 7 and 5 v 6,
    // then 6 v 7.
    QTest::newRow("seven seeds") << 7 << QStringList{"2 v 7", "3 v 6", "4 v 5",
                                                     "1 v 4", "2 v 3", "1 v 2"}
                                 << QStringList{"2 v 7", "3 v 6", "4 v 5",
                                                "1 v 7", "5 v 6", "6 v 7"}
                                 << 7;
    // Seeds 1 and 2 both sit out the first round here.
    QTest::newRow("six seeds") << 6 << QStringList{"3 v 6", "4 v 5", "1 v 4", "2 v 3", "1 v 2"}
                               << QStringList{"3 v 6", "4 v 5", "1 v 6", "2 v 5", "5 v 6"} << 6;
}

void TestSimulation::bracketPairsTheSeeds()
{
    QFETCH(int, seeds);
    QFETCH(QStringList, homeWins);
    QFETCH(QStringList, visitorsWin);
    QFETCH(int, upsetChampion);
    // Each club's number equals its seed, so the recorded pairings read as seeds.
    std::vector<int> clubs(seeds);
    for (int seed = 0; seed < seeds; ++seed)
        clubs[seed] = seed + 1;

    for (const bool home : {true, false}) {
        QStringList played;
        const auto play = [&](int homeClub, int visitor, bool neutral) {
            played << QStringLiteral("%1 v %2").arg(homeClub).arg(visitor);
            // The final of the league is on neutral ground; a conference's never is.
            return home && !neutral;
        };
        // With home clubs winning, a conference game wrongly marked neutral would go to the
        // visitor and change the pairings or the champion.
        QCOMPARE(bracketChampion(clubs, play, false), home ? 1 : upsetChampion);
        QCOMPARE(played, home ? homeWins : visitorsWin);
    }
    // Two champions meet on neutral ground.
    const std::vector<int> final{3, 8};
    // The first club wins only if the game is marked neutral, so 3 proves that the mark was passed
    // on.
    QCOMPARE(bracketChampion(
                 final, [](int, int, bool neutral) { return neutral; }, true),
             3);
}

void TestSimulation::oneGameLeftGivesItsChances_data()
{
    QTest::addColumn<bool>("neutral");
    QTest::addColumn<std::optional<double>>("homeWinProbability"); // as the results file gives
    QTest::addColumn<double>("alphaWins"); // Alpha's chance of winning or of a level score

    // A level score leaves Alpha and Bravo level in everything: the name gives Alpha the
    // division.
    const double home = normalChance(3 / forecastMarginSpread);
    QTest::newRow("the model's chances") << false << std::optional<double>() //
                                         << home + levelScoreChance / 2;
    QTest::newRow("at a neutral site") << true << std::optional<double>() //
                                       << 0.5 + levelScoreChance / 2;
    // The file's chance is the home club's; a level score comes from the visitor's side.
    QTest::newRow("the results file's chance")
        << false << std::optional<double>(0.3) << 0.3 + levelScoreChance;
}

void TestSimulation::oneGameLeftGivesItsChances()
{
    QFETCH(bool, neutral);
    QFETCH(std::optional<double>, homeWinProbability);
    QFETCH(double, alphaWins);
    // Nothing played yet, and one game to play: Alpha at home against Bravo, which decides
    // the AFC East. The NFC's clubs never play.
    GameResult game{1, "Alpha", "Bravo", {}, {}, neutral};
    game.homeWinProbability = homeWinProbability;
    const Season season = fourClubConferences({game});
    const HomeEdgeModel model(3);
    const SeasonSimulation simulation(season, 0, PlayoffFormat{4}, model);
    QCOMPARE(simulation.gamesToPlay(), std::vector<qsizetype>{0});
    constexpr int seasons = 20000;
    const Chances chances = *simulation.run({seasons, 1, 2});
    const ClubTally& alpha = chances.clubs[0];
    const ClubTally& bravo = chances.clubs[1];
    QVERIFY(withinSamplingError(alpha.divisionTitles, seasons, alphaWins));
    QCOMPARE(alpha.divisionTitles + bravo.divisionTitles, seasons);
    QCOMPARE(alpha.seeds[0], alpha.divisionTitles);
    QCOMPARE(bravo.seeds[0], bravo.divisionTitles);
    QCOMPARE(chances.clubs[4].divisionTitles, seasons); // Echo, by name
}

void TestSimulation::bracketChancesOfFixedMargins()
{
    // Every regular-season game is played: in each conference the first club beat the other
    // three, the second the last two, the third the last, so the seeds go in the clubs' order.
    // Each playoff game is won at home with the chance p of a 7-point favourite: 1 v 4 and
    // 2 v 3, then the better seed left at home. The final, on neutral ground, is even.
    Season season = fourClubConferences({});
    for (const int first : {0, 4}) {
        int week = 0;
        for (int winner = 0; winner < 4; ++winner) {
            for (int loser = winner + 1; loser < 4; ++loser) {
                season.games << GameResult{++week, season.teams[first + winner].name,
                                           season.teams[first + loser].name, 20, 10};
            }
        }
    }
    const HomeEdgeModel model(7);
    const SeasonSimulation simulation(season, 6, PlayoffFormat{4}, model);
    QVERIFY(simulation.gamesToPlay().empty());
    constexpr int seasons = 20000;
    const Chances chances = *simulation.run({seasons, 1, 2});

    const double p = normalChance(7 / forecastMarginSpread);
    const double q = 1 - p;
    const std::array<double, 4> conferenceTitle{p * p, 2 * p * p * q, 2 * p * q * q, q * q};
    for (const int first : {0, 4}) {
        for (int seed = 0; seed < 4; ++seed) {
            const ClubTally& club = chances.clubs[first + seed];
            QCOMPARE(club.seeds[seed], seasons);
            QVERIFY(withinSamplingError(club.conferenceTitles, seasons, conferenceTitle[seed]));
            QVERIFY(withinSamplingError(club.leagueTitles, seasons, conferenceTitle[seed] / 2));
        }
    }
}

void TestSimulation::neutralMarginsAreAntisymmetric()
{
    // At a neutral site the home club is home in name only: swapping the clubs turns the
    // margin round and keeps the total. At home the bonuses (or the home edge) count.
    const Season& season = season2022();
    const ClassicModel classic(season, 10);
    const RatingsModel ratings(season, 10, RatingsPrior{});
    for (const GameModel* model :
         {static_cast<const GameModel*>(&classic), static_cast<const GameModel*>(&ratings)}) {
        int homeAdvantaged = 0;
        for (int a = 0; a < season.teams.size(); ++a) {
            for (int b = 0; b < season.teams.size(); ++b) {
                const ExpectedScore there = model->expected(a, b, true);
                const ExpectedScore back = model->expected(b, a, true);
                QCOMPARE(there.margin, -back.margin);
                QCOMPARE(there.total, back.total);
                homeAdvantaged += model->expected(a, b, false).margin > there.margin ? 1 : 0;
            }
        }
        QVERIFY(homeAdvantaged > 0);
    }
}

void TestSimulation::percentTexts_data()
{
    // Counts are out of 10000.
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("probability");
    QTest::newRow("never") << 0 << "0%"
                           << "0.0000";
    // One in 10000 is 0.01%, which would round to 0.0%. Only a count of zero may read as never.
    QTest::newRow("once in a long while") << 1 << "<0.1%"
                                          << "0.0001";
    QTest::newRow("a tenth of a point") << 5 << "0.1%"
                                        << "0.0005";
    QTest::newRow("often") << 8731 << "87.3%"
                           << "0.8731";
    // 99.99% would round to 100.0%, which is kept for what happened in every season.
    QTest::newRow("almost always") << 9999 << ">99.9%"
                                   << "0.9999";
    QTest::newRow("always") << 10000 << "100%"
                            << "1.0000";
}

void TestSimulation::percentTexts()
{
    QFETCH(int, count);
    QFETCH(QString, percent);
    QFETCH(QString, probability);
    QCOMPARE(percentText(count, 10000), percent);
    QCOMPARE(probabilityText(count, 10000), probability);
}

void TestSimulation::changeTexts_data()
{
    // The change is a fraction, so 0.12 is twelve points.
    QTest::addColumn<double>("change");
    QTest::addColumn<QString>("text");
    QTest::newRow("up") << 0.12 << "+12%";
    QTest::newRow("down") << -0.123 << "-12%";
    // Small changes keep one decimal, where a whole number would show 0. A change of 0.04 points
    // vanishes even then and gives an empty text.
    QTest::newRow("a little") << -0.004 << "-0.4%";
    QTest::newRow("not at all") << 0.0004 << "";
}

void TestSimulation::changeTexts()
{
    QFETCH(double, change);
    QFETCH(QString, text);
    QCOMPARE(changeText(change), text);
}

void TestSimulation::gamesThatMatterAsIfFixed()
{
    // 2022 after week 15: Detroit's chance if it wins at Green Bay in week 18, and if it loses,
    // counted in one simulation, is within sampling error of a simulation with that result
    // fixed (What if), as is every game's chance for it in the one simulation's counts.
    const Season& season = season2022();
    const ClassicModel model(season, 15);
    const int detroit = int(teamIndex(season, "Detroit Lions"));
    const qsizetype game = gameIndex(season, 18, "Green Bay Packers");
    SeasonSimulation::Options options{20'000, 7, 2};
    options.gamesThatMatter = true;
    const SeasonSimulation simulation(season, 15, playoffFormatOf(2022), model);
    const Chances chances = *simulation.run(options);
    const std::vector<GameThatMatters> top = gamesThatMatter(simulation, chances, detroit, 5);
    QCOMPARE(top.size(), std::size_t(5));
    QCOMPARE(top.front().game, game);
    QVERIFY(gameThatMattersText(season, top.front())
                .startsWith(QStringLiteral("Week 18, Detroit Lions at Green Bay Packers: ")));
    QVERIFY(top.front().ifVisitorWins > top.front().ifHomeWins + 0.2);

    const auto fixedChance = [&](Outcome outcome) {
        const SeasonSimulation fixed(season, 15, playoffFormatOf(2022), model, {{game, outcome}});
        const Chances played = *fixed.run({20'000, 8, 2});
        return double(played.clubs[std::size_t(detroit)].playoffs) / played.seasons;
    };
    const std::size_t place = std::size_t(
        std::find(simulation.gamesToPlay().begin(), simulation.gamesToPlay().end(), game) -
        simulation.gamesToPlay().begin());
    const GameMatter& counted = chances.games[place];
    for (const auto& [outcome, counts] : {std::pair(Outcome::HomeWin, counted.homeWins),
                                          std::pair(Outcome::VisitorWin, counted.visitorWins)}) {
        const double ifWins =
            outcome == Outcome::HomeWin ? top.front().ifHomeWins : top.front().ifVisitorWins;
        const double asFixed = fixedChance(outcome);
        // Four standard errors of the difference of two independent shares.
        const double error =
            4 * std::sqrt(ifWins * (1 - ifWins) / counts + asFixed * (1 - asFixed) / 20'000);
        QVERIFY2(std::abs(ifWins - asFixed) < error,
                 qPrintable(QStringLiteral("%1 against %2").arg(ifWins).arg(asFixed)));
    }
}

// Runs without a GUI application. The moc file is included below because the Q_OBJECT class is
// defined in this source file, not in a header.
QTEST_GUILESS_MAIN(TestSimulation)
#include "tst_simulation.moc"
