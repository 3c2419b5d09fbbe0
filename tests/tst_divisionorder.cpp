#include "data/csv.h"
#include "league/divisionorder.h"
#include "season/seasonreader.h"

#include <QMap>
#include <QTest>
#include <algorithm>

using namespace quorvane;

namespace {
const QString games2022 = QStringLiteral(QUORVANE_SOURCE_DIR "/demo/games-2022.csv");
const QString teams2022 = QStringLiteral(QUORVANE_SOURCE_DIR "/demo/teams-2022.csv");
const QString publishedOrder2022 =
    QStringLiteral(QUORVANE_SOURCE_DIR "/demo/published-order-2022.csv");

const Season& season2022()
{
    static const Season season =
        readSeason({.gamesPath = games2022, .teamsPath = teams2022}).season;
    return season;
}

// A small league for the hand-made cases: the tests order (some of) AFC East.
Season smallLeague(const QStringList& games)
{
    Season season;
    season.teams = {
        {1, "Alpha", "AFC", "East"}, {2, "Bravo", "AFC", "East"}, {3, "Charlie", "AFC", "East"},
        {4, "Delta", "AFC", "East"}, {5, "Echo", "AFC", "West"},  {6, "Foxtrot", "AFC", "West"},
        {7, "Golf", "AFC", "West"},  {8, "Hotel", "NFC", "East"}, {9, "India", "NFC", "East"}};
    // "WEEK HOME HOMESCORE-VISITORSCORE VISITOR", or "WEEK HOME - VISITOR" for a game not played.
    for (const QString& line : games) {
        const QStringList parts = line.split(' ');
        GameResult game{parts[0].toInt(), parts[1], parts[3], {}, {}, false};
        if (parts[2] != QLatin1String("-")) {
            game.homeScore = parts[2].section('-', 0, 0).toInt();
            game.visitorScore = parts[2].section('-', 1, 1).toInt();
        }
        season.games << game;
    }
    return season;
}

QStringList reversed(QStringList clubs)
{
    std::reverse(clubs.begin(), clubs.end());
    return clubs;
}
} // namespace

class TestDivisionOrder : public QObject {
    Q_OBJECT

private slots:
    void final2022OrderIsThePublishedOne_data();
    void final2022OrderIsThePublishedOne();
    void oneStepDecides_data();
    void oneStepDecides();
};

void TestDivisionOrder::final2022OrderIsThePublishedOne_data()
{
    QTest::addColumn<QStringList>("clubs"); // as the teams file lists them
    QTest::addColumn<QStringList>("published");

    const CsvFile published = CsvFile::read(publishedOrder2022, {"team", "division", "rank"});
    QMap<QString, QMap<int, QString>> byDivision; // "AFC East" -> rank -> club
    for (int i = 0; i < published.records.size(); ++i) {
        byDivision[published.value(i, "division")].insert(published.value(i, "rank").toInt(),
                                                          published.value(i, "team"));
    }
    QCOMPARE(byDivision.size(), 8);
    for (auto division = byDivision.cbegin(); division != byDivision.cend(); ++division) {
        QStringList clubs;
        for (const SeasonTeam& team : season2022().teams) {
            if (team.conference + ' ' + team.division == division.key())
                clubs << team.name;
        }
        QTest::newRow(qPrintable(division.key())) << clubs << division.value().values();
    }
}

void TestDivisionOrder::final2022OrderIsThePublishedOne()
{
    QFETCH(QStringList, clubs);
    QFETCH(QStringList, published);
    QCOMPARE(clubs.size(), 4);
    QCOMPARE(orderDivision(season2022(), clubs, 18), published);
    QCOMPARE(orderDivision(season2022(), reversed(clubs), 18), published);
}

void TestDivisionOrder::oneStepDecides_data()
{
    QTest::addColumn<QStringList>("games");
    QTest::addColumn<int>("throughWeek");
    QTest::addColumn<QStringList>("division");
    QTest::addColumn<QStringList>("expected");

    // A 2-1, B 1-0-1, C 4-1: .667, .750, .800. Ties left out would put B first at 1.000;
    // ties as losses would put B last at .500.
    QTest::newRow("a tie counts half a win")
        << QStringList{"1 Bravo 7-7 Echo",    "2 Foxtrot 3-10 Bravo", "1 Alpha 14-3 Golf",
                       "2 Hotel 7-10 Alpha",  "3 Alpha 6-13 India",   "1 Charlie 20-0 Foxtrot",
                       "2 Golf 3-17 Charlie", "3 Charlie 21-14 Echo", "4 Hotel 10-24 Charlie",
                       "5 India 28-7 Charlie"}
        << 5 << QStringList{"Alpha", "Bravo", "Charlie"}
        << QStringList{"Charlie", "Bravo", "Alpha"};

    // C 1-0, B 0-2, A has not played: .000 with games comes before no game.
    QTest::newRow("a club without a game comes last")
        << QStringList{"1 Bravo 0-10 Echo", "2 Foxtrot 7-3 Bravo", "1 Charlie 10-0 Golf"} << 2
        << QStringList{"Alpha", "Bravo", "Charlie"} << QStringList{"Charlie", "Bravo", "Alpha"};

    // A and B 1-2; B beat A. Division 1-1 and common games (Echo) 0-1 for both; A would win
    // strength of victory (Charlie, 2-1, against A, 1-2).
    QTest::newRow("head to head") << QStringList{"1 Alpha 3-10 Bravo",   "1 Charlie 24-0 Golf",
                                                 "2 Alpha 21-7 Charlie", "2 Delta 14-13 Bravo",
                                                 "3 Echo 20-6 Alpha",    "3 Charlie 10-3 Golf",
                                                 "4 Bravo 9-17 Echo"}
                                  << 4 << QStringList{"Alpha", "Bravo"}
                                  << QStringList{"Bravo", "Alpha"};

    // A and B 1-1, never met; in the division B is 1-0 (Charlie), A 0-1 (Delta). A would win
    // the points ranking (16 for, 20 against; B 14 and 28).
    QTest::newRow("games within the division")
        << QStringList{"1 Bravo 14-7 Charlie", "1 Delta 10-3 Alpha", "2 Echo 21-0 Bravo",
                       "2 Alpha 13-10 Foxtrot"}
        << 2 << QStringList{"Alpha", "Bravo"} << QStringList{"Bravo", "Alpha"};

    // A and B 2-3, never met, no division games; the only common opponent is Echo: B 1-0,
    // A 0-1. A would win in the conference, 2-1 to 1-2.
    QTest::newRow("common games") << QStringList{"1 Echo 10-7 Alpha",     "1 Golf 20-17 Bravo",
                                                 "2 Alpha 21-14 Foxtrot", "2 Bravo 24-10 Echo",
                                                 "3 Hotel 28-7 Alpha",    "3 Golf 13-10 Bravo",
                                                 "4 Foxtrot 3-6 Alpha",   "4 India 14-17 Bravo",
                                                 "5 Alpha 0-7 Hotel",     "5 India 27-20 Bravo"}
                                  << 5 << QStringList{"Alpha", "Bravo"}
                                  << QStringList{"Bravo", "Alpha"};

    // A and B 1-1, no common opponent; in the conference B is 1-0 (Foxtrot), A 0-1 (Golf).
    // A would win the points ranking (40 for, 9 against; B 17 and 20).
    QTest::newRow("games within the conference")
        << QStringList{"1 Bravo 10-3 Foxtrot", "2 Hotel 17-7 Bravo", "1 Golf 3-0 Alpha",
                       "2 Alpha 40-6 India"}
        << 2 << QStringList{"Alpha", "Bravo"} << QStringList{"Bravo", "Alpha"};

    // A and B 1-1 against the same two clubs: A beat Golf (1-2), B beat Echo (2-1). Everything
    // before is level; A would win the points ranking (40 for, 3 against; B 3 and 3).
    QTest::newRow("strength of victory")
        << QStringList{"1 Alpha 40-0 Golf", "1 Bravo 3-0 Echo",     "2 Echo 3-0 Alpha",
                       "2 Golf 3-0 Bravo",  "3 Echo 14-10 Foxtrot", "3 Foxtrot 17-7 Golf"}
        << 3 << QStringList{"Alpha", "Bravo"} << QStringList{"Bravo", "Alpha"};

    // As before, with a tie each: A with Hotel (3-0-1), B with India (0-3-1). A tie is no
    // victory: B still leads .667 to .333. Counting the tied clubs would put A ahead,
    // 4.5/7 to 2.5/7.
    QTest::newRow("strength of victory counts wins only")
        << QStringList{"1 Alpha 40-0 Golf",  "1 Bravo 3-0 Echo",     "2 Echo 3-0 Alpha",
                       "2 Golf 3-0 Bravo",   "3 Echo 14-10 Foxtrot", "3 Foxtrot 17-7 Golf",
                       "4 Alpha 7-7 Hotel",  "4 Bravo 7-7 India",    "5 Hotel 10-0 India",
                       "6 India 0-10 Hotel", "7 Hotel 10-0 India"}
        << 7 << QStringList{"Alpha", "Bravo"} << QStringList{"Bravo", "Alpha"};

    // A and B 1-1, no common opponent, 1-0 in the conference, each beat a club that is 0-1.
    // A played Echo (0-1) and Hotel (1-0): .500; B played Foxtrot (0-1) and India (2-0): .667.
    // A would win the points ranking (30 for, 3 against; B 3 and 30).
    QTest::newRow("strength of schedule")
        << QStringList{"1 Alpha 30-0 Echo", "2 Hotel 3-0 Alpha", "1 Bravo 3-0 Foxtrot",
                       "2 India 30-0 Bravo", "3 India 10-7 Golf"}
        << 3 << QStringList{"Alpha", "Bravo"} << QStringList{"Bravo", "Alpha"};

    // A and B both beat Echo and lost to Foxtrot: level through strength of schedule, and
    // +20 net each. A scored 40 and allowed 20, B 50 and 30.
    const QStringList sameTwoGames{"1 Alpha 35-5 Echo", "2 Foxtrot 15-5 Alpha",
                                   "2 Bravo 40-10 Echo", "1 Foxtrot 20-10 Bravo"};
    // In the conference Golf (45) scores between them: B ranks 1 + 6 (30 allowed), A 3 + 5
    // (20 allowed; Charlie, Delta and Golf allowed none, Foxtrot 15). In the league India
    // allows 25, between them, and levels it at 8 each.
    QTest::newRow("points ranking in the conference")
        << QStringList(sameTwoGames) + QStringList{"3 Golf 45-0 Hotel", "3 India 5-25 Hotel"} << 3
        << QStringList{"Alpha", "Bravo"} << QStringList{"Bravo", "Alpha"};
    // In the conference A ranks 2 + 5, B 1 + 6; in the league Hotel (45) scores between them:
    // A 3 + 6, B 1 + 7 (Hotel too allowed none).
    QTest::newRow("points ranking in the league")
        << QStringList(sameTwoGames) + QStringList{"3 Hotel 45-0 India"} << 3
        << QStringList{"Alpha", "Bravo"} << QStringList{"Bravo", "Alpha"};
    // Hotel's 40 equals A's: they share second place, A ranks 2 + 6 and B 1 + 7, level; the
    // name decides.
    QTest::newRow("clubs level in points share the better rank")
        << QStringList(sameTwoGames) + QStringList{"3 Hotel 40-0 India"} << 3
        << QStringList{"Alpha", "Bravo"} << QStringList{"Alpha", "Bravo"};

    // A and B 1-1, each 30 for and 30 against, each beat Echo and lost to a 1-0 club. Against
    // Echo, the common opponent, B is +25 and A +10.
    QTest::newRow("net points in common games")
        << QStringList{"1 Alpha 20-10 Echo", "2 Foxtrot 20-10 Alpha", "2 Echo 0-25 Bravo",
                       "1 Golf 30-5 Bravo"}
        << 2 << QStringList{"Alpha", "Bravo"} << QStringList{"Bravo", "Alpha"};

    // As before, but both +20 against Echo. A 40 for and 45 against, B 38 and 20: no club
    // lies between them in either, so the rankings are level; B is +18 in all, A -5.
    QTest::newRow("net points in all games")
        << QStringList{"1 Alpha 30-10 Echo", "2 Foxtrot 35-10 Alpha", "2 Echo 10-30 Bravo",
                       "1 Golf 10-8 Bravo"}
        << 2 << QStringList{"Alpha", "Bravo"} << QStringList{"Bravo", "Alpha"};

    // A, B and C each won 10-0 against a club with no other game: nothing separates them.
    QTest::newRow("the name when nothing else separates")
        << QStringList{"1 Alpha 10-0 Echo", "1 Bravo 10-0 Foxtrot", "1 Charlie 10-0 Golf"} << 1
        << QStringList{"Charlie", "Bravo", "Alpha"} << QStringList{"Alpha", "Bravo", "Charlie"};

    // D 2-1 first. A, B, C 2-2 and 1-1 among themselves; in the division C is 2-1, A and B
    // 1-2: C takes second place. A and B start again: B beat A. Going on with common games
    // instead (Charlie and Delta: A 1-1, B 0-2) would put A third.
    QTest::newRow("one club set apart, the other two start again")
        << QStringList{"1 Bravo 20-10 Alpha", "1 Charlie 17-14 Delta", "2 Alpha 24-21 Charlie",
                       "2 Delta 13-6 Bravo",  "3 Charlie 27-24 Bravo", "3 Delta 10-7 Alpha",
                       "4 Alpha 30-3 Echo",   "4 Bravo 16-13 Foxtrot", "4 Golf 20-17 Charlie"}
        << 4 << QStringList{"Alpha", "Bravo", "Charlie", "Delta"}
        << QStringList{"Delta", "Charlie", "Bravo", "Alpha"};

    // A, B, C 2-2 and 1-1 among themselves, D 1-2. In the division A and B are 2-1, C 1-2:
    // C drops out, and A and B start again: B beat A. Then A beat C. Going on with common
    // games instead (Charlie and Delta: A 2-0, B 1-1) would put A first.
    QTest::newRow("one club drops out, the two left start again")
        << QStringList{"1 Bravo 20-10 Alpha", "1 Delta 17-14 Charlie", "2 Alpha 24-21 Charlie",
                       "2 Bravo 13-6 Delta",  "3 Charlie 27-24 Bravo", "3 Alpha 10-7 Delta",
                       "4 Echo 20-10 Alpha",  "4 Foxtrot 17-14 Bravo", "5 Charlie 30-3 Echo"}
        << 5 << QStringList{"Alpha", "Bravo", "Charlie", "Delta"}
        << QStringList{"Bravo", "Alpha", "Charlie", "Delta"};

    // A and B 1-1, never met; the only common opponent is Echo: B 1-0, A 0-1. A's game with
    // Charlie has no score and counts nowhere; played as a tie it decides the next row.
    const QStringList unplayed{"1 Bravo 20-10 Echo", "1 Alpha 14-7 Golf", "2 Foxtrot 24-3 Bravo",
                               "2 Echo 17-13 Alpha", "3 Alpha - Charlie"};
    QTest::newRow("a game without scores counts nowhere")
        << unplayed << 3 << QStringList{"Alpha", "Bravo"} << QStringList{"Bravo", "Alpha"};
    // A 1-1-1 and B 1-1 are level at .500; in the division A is 0-0-1 (.500), B has no game.
    QTest::newRow("the same game played, a tie")
        << QStringList(unplayed.mid(0, 4) << "3 Alpha 10-10 Charlie") << 3
        << QStringList{"Alpha", "Bravo"} << QStringList{"Alpha", "Bravo"};

    // The unplayed game again, and in week 4 A beats B: through week 4 A leads 2-1 to 1-2.
    const QStringList later = QStringList(unplayed) << "4 Alpha 30-0 Bravo";
    QTest::newRow("a later week counts nowhere")
        << later << 3 << QStringList{"Alpha", "Bravo"} << QStringList{"Bravo", "Alpha"};
    QTest::newRow("the later week counted")
        << later << 4 << QStringList{"Alpha", "Bravo"} << QStringList{"Alpha", "Bravo"};
}

void TestDivisionOrder::oneStepDecides()
{
    QFETCH(QStringList, games);
    QFETCH(int, throughWeek);
    QFETCH(QStringList, division);
    QFETCH(QStringList, expected);
    const Season season = smallLeague(games);
    QCOMPARE(orderDivision(season, division, throughWeek), expected);
    QCOMPARE(orderDivision(season, reversed(division), throughWeek), expected);
}

QTEST_GUILESS_MAIN(TestDivisionOrder)
#include "tst_divisionorder.moc"
