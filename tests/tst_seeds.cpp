#include "data/csv.h"
#include "league/playoffformat.h"
#include "league/seeding.h"
#include "playoffs/seeds.h"
#include "season/seasonreader.h"

#include <QTest>
#include <algorithm>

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

// A small league for the ties: three AFC divisions and a few NFC clubs to play. Each conference
// sends its division winners and one wild card. The clubs may be listed last first, to show
// that their order in the teams list decides nothing.
Season smallLeague(const QStringList& games, bool clubsReversed = false)
{
    Season season;
    QList<std::pair<QString, QStringList>> divisions{
        {"AFC East", {"Alpha", "Bravo", "Charlie", "Delta"}},
        {"AFC North", {"Echo", "Foxtrot", "Golf"}},
        {"AFC West", {"Hotel", "India", "Juliet"}},
        {"NFC East", {"Kilo", "Lima", "Mike"}},
        {"NFC West", {"November", "Oscar", "Papa"}}};
    if (clubsReversed) {
        std::reverse(divisions.begin(), divisions.end());
        for (auto& division : divisions)
            std::reverse(division.second.begin(), division.second.end());
    }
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
    void oneStepDecides_data();
    void oneStepDecides();
    void seedRecordsTheClubsItWasLevelWith();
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

void TestSeeds::oneStepDecides_data()
{
    QTest::addColumn<QStringList>("games");
    QTest::addColumn<QString>("first"); // the first seed of the AFC
    QTest::addColumn<QString>("tie");   // how its tie was broken

    // Whole seasons with their seeds, such as the ties for a wild card, are cases of their own
    // in data/seasons (tst_seasoncases).
    // The AFC's first seed goes to one of its division winners, Alpha (East) and Echo (North),
    // and in the rows of three clubs Hotel (West). Their division mates have a worse record or
    // none; where the West plays no part, none of its clubs is as good.

    // A and E 2-1; A beat E. Within the conference E is 2-1 (Foxtrot, Golf), A 1-1 (India,
    // 1-2, leads the West): the next step would give E.
    QTest::newRow("head to head") << QStringList{"Alpha 10-7 Echo", "India 10-7 Alpha",
                                                 "Alpha 10-7 Kilo", "Echo 10-7 Foxtrot",
                                                 "Echo 10-7 Golf",  "Kilo 10-7 India",
                                                 "Lima 10-7 India"}
                                  << "Alpha"
                                  << "Seed 1: Alpha ahead of Echo, by head-to-head.";

    // A, E and H 2-2 or 3-3; A beat E and H, who never met. Within the conference E is 3-1,
    // A 2-1 (it lost to Bravo, 1-2) and H 2-1: the next step would give E.
    QTest::newRow("head-to-head sweep")
        << QStringList{"Alpha 10-7 Echo",   "Alpha 10-7 Hotel", "Bravo 10-7 Alpha",
                       "Kilo 10-7 Alpha",   "Kilo 10-7 Bravo",  "Lima 10-7 Bravo",
                       "Echo 10-7 Foxtrot", "Echo 10-7 Golf",   "Echo 10-7 Foxtrot",
                       "Kilo 10-7 Echo",    "Lima 10-7 Echo",   "Hotel 10-7 India",
                       "Hotel 10-7 Juliet", "Kilo 10-7 Hotel"}
        << "Alpha"
        << "Seed 1: Alpha ahead of Echo and Hotel, by head-to-head sweep.";

    // A, E and H 4-2; H lost to A and to E, who never met. H is set aside; A and E start
    // again, level head to head, and within the conference A is 1-1, E 1-2. Keeping H in, the
    // same step would give H (4-2 in the conference, against India and Juliet).
    QTest::newRow("a club that lost to every other is set aside")
        << QStringList{"Alpha 10-7 Hotel",  "Charlie 10-7 Alpha", "Alpha 10-7 Kilo",
                       "Alpha 10-7 Lima",   "Alpha 10-7 Mike",    "Kilo 10-7 Alpha",
                       "Kilo 10-7 Charlie", "Lima 10-7 Charlie",  "Mike 10-7 Charlie",
                       "Echo 10-7 Hotel",   "Foxtrot 10-7 Echo",  "Golf 10-7 Echo",
                       "Echo 10-7 Kilo",    "Echo 10-7 Lima",     "Echo 10-7 Mike",
                       "Kilo 10-7 Foxtrot", "Lima 10-7 Foxtrot",  "Kilo 10-7 Golf",
                       "Lima 10-7 Golf",    "Hotel 10-7 India",   "Hotel 10-7 India",
                       "Hotel 10-7 Juliet", "Hotel 10-7 Juliet"}
        << "Alpha"
        << "Seed 1: Alpha ahead of Echo and Hotel, by games within the conference.";

    // A and E 4-4, never met. Within the conference A is 1-0 (Bravo), E 0-1 (Golf, 1-2). In
    // the common games (Kilo, Lima, Mike, November) E is 4-0 and A 0-4: the next step would
    // give E.
    QTest::newRow("games within the conference")
        << QStringList{"Alpha 10-7 Bravo", "Kilo 10-7 Alpha",     "Lima 10-7 Alpha",
                       "Mike 10-7 Alpha",  "November 10-7 Alpha", "Alpha 10-7 Oscar",
                       "Alpha 10-7 Oscar", "Alpha 10-7 Oscar",    "Golf 10-7 Echo",
                       "Kilo 10-7 Golf",   "Kilo 10-7 Golf",      "Echo 10-7 Kilo",
                       "Echo 10-7 Lima",   "Echo 10-7 Mike",      "Echo 10-7 November",
                       "Papa 10-7 Echo",   "Papa 10-7 Echo",      "Papa 10-7 Echo"}
        << "Alpha"
        << "Seed 1: Alpha ahead of Echo, by games within the conference.";

    // A and E 3-3, no game in the conference. Against the four clubs both played (Kilo, Lima,
    // Mike, November) A is 3-1, E 1-3. E beat Kilo (0-2) and Papa twice (6-2): its strength of
    // victory, .667, is above A's .333 (Kilo, Lima 1-1, Mike 1-1): the next step would give E.
    const QStringList papaWinsSix{"Papa 10-7 November", "Papa 10-7 November", "Papa 10-7 November",
                                  "Papa 10-7 November", "Papa 10-7 November", "Papa 10-7 November"};
    QTest::newRow("common games, four each")
        << QStringList{"Alpha 10-7 Kilo",     "Alpha 10-7 Lima",  "Alpha 10-7 Mike",
                       "November 10-7 Alpha", "Oscar 10-7 Alpha", "Oscar 10-7 Alpha",
                       "Echo 10-7 Kilo",      "Lima 10-7 Echo",   "Mike 10-7 Echo",
                       "November 10-7 Echo",  "Echo 10-7 Papa",   "Echo 10-7 Papa"} +
               papaWinsSix
        << "Alpha"
        << "Seed 1: Alpha ahead of Echo, by common games (four or more).";

    // As before without November: three common games each (Kilo, Lima, Mike; A 3-0, E 1-2)
    // do not count, and strength of victory gives E. Counting them would give A.
    QTest::newRow("common games, three each do not count")
        << QStringList{"Alpha 10-7 Kilo",  "Alpha 10-7 Lima",  "Alpha 10-7 Mike",
                       "Oscar 10-7 Alpha", "Oscar 10-7 Alpha", "Oscar 10-7 Alpha",
                       "Echo 10-7 Kilo",   "Lima 10-7 Echo",   "Mike 10-7 Echo",
                       "Echo 10-7 Papa",   "Echo 10-7 Papa",   "November 10-7 Echo"} +
               papaWinsSix
        << "Echo"
        << "Seed 1: Echo ahead of Alpha, by strength of victory.";

    // A and E 1-1, no game in the conference, no common opponent. A beat Kilo (4-1), E beat
    // Mike (1-1). E's opponents are 10-1 (Mike, and November, 9-0), A's 5-1 (Kilo, and Lima,
    // 1-0): the next step would give E.
    QTest::newRow("strength of victory")
        << QStringList{"Alpha 10-7 Kilo",    "Lima 10-7 Alpha",    "Echo 10-7 Mike",
                       "November 10-7 Echo", "Kilo 10-7 Oscar",    "Kilo 10-7 Oscar",
                       "Kilo 10-7 Oscar",    "Kilo 10-7 Oscar",    "Mike 10-7 Oscar",
                       "November 10-7 Papa", "November 10-7 Papa", "November 10-7 Papa",
                       "November 10-7 Papa", "November 10-7 Papa", "November 10-7 Papa",
                       "November 10-7 Papa", "November 10-7 Papa"}
        << "Alpha"
        << "Seed 1: Alpha ahead of Echo, by strength of victory.";

    // A and E 1-1, each beat a club that is 0-1. A lost to Lima (3-0), E to November (1-0):
    // A's opponents are 3-1, E's 1-1. In points E (40 for, 3 against) ranks 1 + 9 in the
    // conference, A (17 and 17) 2 + 10: the next step would give E.
    QTest::newRow("strength of schedule")
        << QStringList{"Alpha 10-7 Kilo",   "Lima 10-7 Alpha", "Echo 40-0 Mike",
                       "November 3-0 Echo", "Lima 10-7 Oscar", "Lima 10-7 Oscar"}
        << "Alpha"
        << "Seed 1: Alpha ahead of Echo, by strength of schedule.";

    // A and E each beat Kilo and lost to Lima: level through strength of schedule, and +20
    // each. A scored 50 and allowed 30, E 40 and 20. In the conference India (45 scored, 2
    // allowed) lies between them: A ranks 1 + 10, E 3 + 9. In the league November and Papa
    // allow 25 and 24, between them too: A ranks 1 + 14, E 3 + 11, and the next step would give
    // E.
    QTest::newRow("points ranking in the conference")
        << QStringList{"Alpha 40-10 Kilo", "Lima 20-10 Alpha",    "Echo 35-5 Kilo",
                       "Lima 15-5 Echo",   "India 45-0 Mike",     "Mike 1-0 India",
                       "Mike 1-0 India",   "November 0-25 Oscar", "Papa 0-24 Mike"}
        << "Alpha"
        << "Seed 1: Alpha ahead of Echo, by points ranking in the conference.";

    // A beat Bravo 41-40, E beat Foxtrot 41-21; both beat Kilo and lost to Lima. A scored 51
    // and allowed 41, E 46 and 22; no club of the conference lies between them: 1 + 8 and
    // 2 + 7. In the league November (48 scored) does: A ranks 1 + 13, E 3 + 12. In the
    // conference's games E is +20 and A +1: the next step would give E.
    QTest::newRow("points ranking in the league")
        << QStringList{"Alpha 41-40 Bravo",  "Alpha 10-0 Kilo", "Lima 1-0 Alpha",
                       "Echo 41-21 Foxtrot", "Echo 5-0 Kilo",   "Lima 1-0 Echo",
                       "November 48-0 Oscar"}
        << "Alpha"
        << "Seed 1: Alpha ahead of Echo, by points ranking in the league.";

    // As before, A +50 against Bravo and E +1 against Foxtrot. A scored 51 and allowed 49, E
    // 49 and 9; no club lies between them in either, so both rankings are level. In all games
    // E is +40 and A +2: the next step would give E.
    QTest::newRow("net points in conference games")
        << QStringList{"Alpha 50-0 Bravo", "Alpha 1-0 Kilo", "Lima 49-0 Alpha",
                       "Echo 1-0 Foxtrot", "Echo 48-0 Kilo", "Lima 9-0 Echo"}
        << "Alpha"
        << "Seed 1: Alpha ahead of Echo, by net points in conference games.";

    // Both +1 in the conference; A scored 2 and allowed 30, E 51 and 31, and nothing lies
    // between them. In all games E is +20 and A -28. Next, the name would give A.
    QTest::newRow("net points in all games")
        << QStringList{"Alpha 1-0 Bravo",  "Alpha 1-0 Kilo", "Lima 30-0 Alpha",
                       "Echo 1-0 Foxtrot", "Echo 50-0 Kilo", "Lima 31-0 Echo"}
        << "Echo"
        << "Seed 1: Echo ahead of Alpha, by net points in all games.";
}

void TestSeeds::oneStepDecides()
{
    QFETCH(QStringList, games);
    QFETCH(QString, first);
    QFETCH(QString, tie);
    for (const bool reversed : {false, true}) {
        const QList<ConferenceSeeds> seeds =
            seedsOf(smallLeague(games, reversed), 18, PlayoffFormat{4});
        const ConferenceSeeds& afc = seeds[0];
        QCOMPARE(afc.conference, QStringLiteral("AFC"));
        QCOMPARE(afc.seeds[0].team, first);
        QVERIFY(afc.seeds[0].divisionLeader);
        const auto firstSeedTie =
            std::find_if(afc.ties.begin(), afc.ties.end(),
                         [](const QString& text) { return text.startsWith("Seed 1:"); });
        QVERIFY(firstSeedTie != afc.ties.end());
        // Listed last first, the clubs it was level with are named in that order too.
        if (!reversed)
            QCOMPARE(*firstSeedTie, tie);
        else
            QCOMPARE(firstSeedTie->section(',', -1), tie.section(',', -1));
    }
}

void TestSeeds::seedRecordsTheClubsItWasLevelWith()
{
    // Bravo, Charlie (both AFC East), Foxtrot and India are 3-1 behind the division winners.
    // Bravo beat Charlie, so one club a division sets Charlie aside; Bravo beat Foxtrot and
    // India too, and the sweep decides among the three left.
    const Season season = smallLeague(
        {"Bravo 10-7 Charlie", "Bravo 10-7 Foxtrot", "Bravo 10-7 India", "Alpha 10-7 Bravo",
         "Charlie 10-7 Kilo", "Charlie 10-7 Lima", "Charlie 10-7 Mike", "Foxtrot 10-7 Kilo",
         "Foxtrot 10-7 Lima", "Foxtrot 10-7 Mike", "India 10-7 Kilo", "India 10-7 Lima",
         "India 10-7 Mike", "Alpha 10-7 Delta", "Echo 10-7 Golf", "Hotel 10-7 Juliet"});
    const QList<ConferenceSeeds> seeds = seedsOf(season, 18, PlayoffFormat{4});
    QCOMPARE(seeds[0].seeds[3].team, QStringLiteral("Bravo"));
    QCOMPARE(seeds[0].ties.last(), QStringLiteral("Seed 4: Bravo ahead of Charlie, by one club a "
                                                  "division, and of Foxtrot and India, by "
                                                  "head-to-head sweep."));

    // The seeding's own record, by club numbers (the order of smallLeague's clubs), filled
    // again in place for a second season.
    const auto places = std::make_shared<const ClubPlaces>(placesOf(season.teams));
    Seeding seeding(places, PlayoffFormat{4});
    SeasonSeeds field = seeding.emptySeeds();
    const int afc = seeding.conferencesByName().front();
    const int* room = field.tiedClubs.data();
    for (int round = 0; round < 2; ++round) {
        seeding.seed(recordsThrough(season, places, 18), field);
        const SeedTie tie = field.tieOf(seeding.firstSeed(afc) + 3);
        QCOMPARE(tie.step, TieStep::HeadToHeadSweep);
        QCOMPARE(std::vector<int>(tie.outranked.begin(), tie.outranked.end()),
                 (std::vector<int>{5, 8}));
        QCOMPARE(std::vector<int>(tie.setAside.begin(), tie.setAside.end()), (std::vector<int>{2}));
        QCOMPARE(field.tiedClubs.data(), room);
    }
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
