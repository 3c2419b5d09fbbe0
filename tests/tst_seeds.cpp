#include "data/csv.h"
#include "league/playoffformat.h"
#include "playoffs/seeds.h"
#include "season/seasonreader.h"

#include <QTest>

using namespace quorvane;

namespace {
const QString demo = QStringLiteral(QUORVANE_SOURCE_DIR "/demo/");

// "AFC,1,Kansas City Chiefs": a conference's seeds, best first, as the published file has them.
QStringList seedLines(const QList<ConferenceSeeds>& conferences)
{
    QStringList lines;
    for (const ConferenceSeeds& conference : conferences) {
        for (const SeededClub& club : conference.seeds)
            lines << QStringLiteral("%1,%2,%3")
                         .arg(conference.conference)
                         .arg(club.seed)
                         .arg(club.team);
    }
    return lines;
}

QStringList publishedSeeds2022()
{
    const CsvFile published =
        CsvFile::read(demo + "published-seeds-2022.csv", {"conference", "seed", "team"});
    QStringList lines;
    for (int i = 0; i < published.records.size(); ++i)
        lines << published.records[i].join(QLatin1Char(','));
    return lines;
}

// A small league for the wild-card ties: three AFC divisions and a few NFC clubs to play. Each
// conference sends its three division winners and one wild card.
Season smallLeague(const QStringList& games)
{
    Season season;
    const QList<std::pair<QString, QStringList>> divisions{
        {"AFC East", {"Alpha", "Bravo", "Charlie", "Delta"}},
        {"AFC North", {"Echo", "Foxtrot", "Golf"}},
        {"AFC West", {"Hotel", "India", "Juliet"}},
        {"NFC East", {"Kilo", "Lima", "Mike"}}};
    for (const auto& [division, clubs] : divisions) {
        for (const QString& club : clubs) {
            season.teams << SeasonTeam{int(season.teams.size()) + 1, club,
                                       division.section(' ', 0, 0), division.section(' ', 1, 1)};
        }
    }
    // "HOME HOMESCORE-VISITORSCORE VISITOR", all in week 1: the seeds count every game alike.
    for (const QString& line : games) {
        const QStringList parts = line.split(' ');
        season.games << GameResult{1, parts[0], parts[2], parts[1].section('-', 0, 0).toInt(),
                                   parts[1].section('-', 1, 1).toInt()};
    }
    return season;
}
} // namespace

class TestSeeds : public QObject {
    Q_OBJECT

private slots:
    void final2022SeedsArePublished_data();
    void final2022SeedsArePublished();
    void cancelled2022GameCountsNowhere();
    void classicLeagueSeedsSix();
    void threeClubWildCardTie_data();
    void threeClubWildCardTie();
    void formatByEra_data();
    void formatByEra();
};

void TestSeeds::final2022SeedsArePublished_data()
{
    QTest::addColumn<QString>("games");
    QTest::addColumn<QString>("teams");
    QTest::newRow("project's layout, teams file") << "games-2022.csv"
                                                  << "teams-2022.csv";
    QTest::newRow("project's layout, clubs table") << "games-2022.csv"
                                                   << "";
    QTest::newRow("nflverse") << "nflverse-games-2022.csv"
                              << "";
    QTest::newRow("spreadspoke") << "spreadspoke-2022.csv"
                                 << "";
}

void TestSeeds::final2022SeedsArePublished()
{
    QFETCH(QString, games);
    QFETCH(QString, teams);
    const SeasonRead read = readSeason(
        {.gamesPath = demo + games, .teamsPath = teams.isEmpty() ? QString() : demo + teams});
    QCOMPARE(read.year, 2022);
    const QList<ConferenceSeeds> seeds = seedsOf(read.season, 18, playoffFormatOf(read.year));
    QCOMPARE(seedLines(seeds), publishedSeeds2022());

    // The text says how each tie was broken, and which clubs lead their divisions.
    QCOMPARE(
        seeds[0].ties,
        QStringList({"Seed 5: Los Angeles Chargers ahead of Baltimore Ravens, by games "
                     "within the conference.",
                     "Seed 7: Miami Dolphins ahead of Pittsburgh Steelers, by head-to-head."}));
    QCOMPARE(seeds[1].ties,
             QStringList({"Seed 2: San Francisco 49ers ahead of Minnesota Vikings, by games "
                          "within the conference.",
                          "Seed 7: Seattle Seahawks ahead of Detroit Lions, by head-to-head."}));
    QCOMPARE(seeds[0].seeds[3].record.text(), QStringLiteral("9-8"));
    QVERIFY(seeds[0].seeds[3].divisionLeader);
    QCOMPARE(seeds[0].seeds[3].division, QStringLiteral("AFC South"));
    QVERIFY(!seeds[0].seeds[4].divisionLeader);
    QCOMPARE(seeds[1].seeds[5].record.text(), QStringLiteral("9-7-1"));
}

void TestSeeds::cancelled2022GameCountsNowhere()
{
    // The game at Cincinnati was never played: listed without scores, it counts nowhere, and
    // Buffalo (13-3) and Cincinnati (12-4) stand by their share of 16 games. Kansas City's 14-3
    // (.824) is ahead of Buffalo's .813, although both lost three.
    Season season = readSeason({.gamesPath = demo + "games-2022.csv"}).season;
    season.games << GameResult{17, "Cincinnati Bengals", "Buffalo Bills", {}, {}};
    const QList<ConferenceSeeds> seeds = seedsOf(season, 18, playoffFormatOf(2022));
    QCOMPARE(seedLines(seeds), publishedSeeds2022());
    QCOMPARE(seeds[0].seeds[0].record.text(), QStringLiteral("14-3"));
    QCOMPARE(seeds[0].seeds[1].record.text(), QStringLiteral("13-3"));
    QCOMPARE(seeds[0].seeds[2].record.text(), QStringLiteral("12-4"));
}

void TestSeeds::classicLeagueSeedsSix()
{
    const SeasonRead read =
        readSeason({.gamesPath = demo + "games-2000.csv", .teamsPath = demo + "teams-2000.csv"});
    const QList<ConferenceSeeds> seeds = seedsOf(read.season, 17, playoffFormatOf(read.year));
    // Three division winners and three wild cards a conference: Miami against Indianapolis and
    // Baltimore against Denver, New Orleans against St. Louis and Philadelphia against Tampa
    // Bay in the first round.
    QCOMPARE(seedLines(seeds), QStringList({"AFC,1,Tennessee Titans", "AFC,2,Oakland Raiders",
                                            "AFC,3,Miami Dolphins", "AFC,4,Baltimore Ravens",
                                            "AFC,5,Denver Broncos", "AFC,6,Indianapolis Colts",
                                            "NFC,1,New York Giants", "NFC,2,Minnesota Vikings",
                                            "NFC,3,New Orleans Saints", "NFC,4,Philadelphia Eagles",
                                            "NFC,5,Tampa Bay Buccaneers", "NFC,6,St. Louis Rams"}));
    QCOMPARE(seeds[1].ties.last(), QStringLiteral("Seed 5: Tampa Bay Buccaneers ahead of St. "
                                                  "Louis Rams, by head-to-head."));
}

void TestSeeds::threeClubWildCardTie_data()
{
    QTest::addColumn<QStringList>("games");
    QTest::addColumn<QString>("wildCard");
    QTest::addColumn<QString>("tie");

    // Bravo, Charlie and Delta of AFC East are 3-2 behind Alpha (4-1). Among themselves each
    // is 1-1; in the division Bravo is 2-1 and leads the other two. Within the conference Delta
    // is 3-2, Bravo 2-2 and Charlie 1-2: without one club a division Delta would take it.
    QTest::newRow("one club a division")
        << QStringList{"Bravo 10-7 Charlie", "Charlie 10-7 Delta", "Delta 10-7 Bravo",
                       "Bravo 10-7 Alpha",   "Alpha 10-7 Charlie", "Alpha 10-7 Delta",
                       "Golf 10-7 Bravo",    "Bravo 10-7 Kilo",    "Charlie 10-7 Lima",
                       "Charlie 10-7 Mike",  "Delta 10-7 Foxtrot", "Delta 10-7 India",
                       "Alpha 10-7 Kilo",    "Alpha 10-7 Lima",    "Echo 10-7 Juliet",
                       "Echo 10-7 Golf",     "Hotel 10-7 Mike"}
        << "Bravo"
        << "Seed 4: Bravo ahead of Charlie and Delta, by one club a division.";

    // Bravo (2-2), Foxtrot (1-1) and India (3-3), one from each division, are level at .500;
    // Bravo beat both others. Within the conference India (3-1) is ahead of Bravo (2-1).
    QTest::newRow("sweep") << QStringList{"Bravo 10-7 Foxtrot", "Bravo 10-7 India",
                                          "Alpha 10-7 Bravo",   "Kilo 10-7 Bravo",
                                          "Foxtrot 10-7 Kilo",  "India 10-7 Juliet",
                                          "India 10-7 Hotel",   "India 10-7 Golf",
                                          "Kilo 10-7 India",    "Lima 10-7 India",
                                          "Hotel 10-7 Mike",    "Hotel 10-7 Lima",
                                          "Hotel 10-7 Juliet",  "Alpha 10-7 Mike",
                                          "Echo 10-7 Lima"}
                           << "Bravo"
                           << "Seed 4: Bravo ahead of Foxtrot and India, by head-to-head sweep.";

    // Bravo, Foxtrot and India are 2-3, each beat one of the others and lost to the other.
    // Within the conference India is 2-1, the others 1-1.
    QTest::newRow("conference record")
        << QStringList{"Bravo 10-7 Foxtrot", "Foxtrot 10-7 India", "India 10-7 Bravo",
                       "Kilo 10-7 Bravo",    "Lima 10-7 Bravo",    "Bravo 10-7 Mike",
                       "Kilo 10-7 Foxtrot",  "Foxtrot 10-7 Lima",  "Mike 10-7 Foxtrot",
                       "India 10-7 Juliet",  "Kilo 10-7 India",    "Mike 10-7 India",
                       "Alpha 10-7 Kilo",    "Echo 10-7 Golf",     "Hotel 10-7 Lima"}
        << "India"
        << "Seed 4: India ahead of Bravo and Foxtrot, by games within the conference.";
}

void TestSeeds::threeClubWildCardTie()
{
    QFETCH(QStringList, games);
    QFETCH(QString, wildCard);
    QFETCH(QString, tie);
    const QList<ConferenceSeeds> seeds = seedsOf(smallLeague(games), 18, PlayoffFormat{4});
    const ConferenceSeeds& afc = seeds[0];
    QCOMPARE(afc.conference, QStringLiteral("AFC"));
    QCOMPARE(afc.seeds.size(), 4);
    QCOMPARE(afc.seeds[3].team, wildCard);
    QVERIFY(!afc.seeds[3].divisionLeader);
    QCOMPARE(afc.ties.last(), tie);
}

void TestSeeds::formatByEra_data()
{
    QTest::addColumn<int>("season");
    QTest::addColumn<int>("seeds");
    QTest::newRow("classic") << 2000 << 6;
    QTest::newRow("four divisions") << 2019 << 6;
    QTest::newRow("seven clubs") << 2020 << 7;
    QTest::newRow("today") << 2024 << 7;
}

void TestSeeds::formatByEra()
{
    QFETCH(int, season);
    QFETCH(int, seeds);
    QCOMPARE(playoffFormatOf(season).seeds, seeds);
    // Week files made before they named their season are known by their clubs: the Raiders
    // moved to Las Vegas in 2020.
    Season read =
        readSeason({.gamesPath = demo + "games-2000.csv", .teamsPath = demo + "teams-2000.csv"})
            .season;
    QCOMPARE(read.year, 2000);
    read.year = 0;
    QCOMPARE(playoffFormatOf(read).seeds, 6);
    Season clubs2022 = readSeason({.gamesPath = demo + "games-2022.csv"}).season;
    clubs2022.year = 0;
    QCOMPARE(playoffFormatOf(clubs2022).seeds, 7);
    clubs2022.teams[0].name = QStringLiteral("Phoenix Cardinals"); // not a season of the table
    QCOMPARE(playoffFormatOf(clubs2022).seeds, 7);
    clubs2022.year = 2019;
    QCOMPARE(playoffFormatOf(clubs2022).seeds, 6);
}

QTEST_GUILESS_MAIN(TestSeeds)
#include "tst_seeds.moc"
