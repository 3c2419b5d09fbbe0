#include "league/draftorder.h"
#include "league/playoffformat.h"
#include "league/seeding.h"
#include "data/csv.h"
#include "season/seasonreader.h"

#include <QTest>

using namespace quorvane;

// The draft order by the league's rule: the 2022 season's clubs that missed the playoffs, in the
// order the rule gives when applied by hand to the final standings, and a made-up tie that the
// tie-breaks settle.

namespace {
const QString demo = QStringLiteral(QUORVANE_SOURCE_DIR "/demo/");
const QString data = QStringLiteral(QUORVANE_TEST_DATA "/draft/");

struct Order {
    QStringList teams;
    QList<TieStep> steps;
};

Order orderOf(const Season& season, int throughWeek, PlayoffFormat format)
{
    const auto places = std::make_shared<const ClubPlaces>(placesOf(season.teams));
    const LeagueRecords records = recordsThrough(season, places, throughWeek);
    Seeding seeding(places, format);
    SeasonSeeds seeds = seeding.emptySeeds();
    seeding.seed(records, seeds);
    std::vector<int> group(places->clubCount(), 0);
    for (const int club : seeds.seeds)
        group[club] = 1;
    Order order;
    for (const DraftPick& pick : draftOrder(records, group)) {
        order.teams << season.teams[pick.club].name;
        order.steps << pick.step;
    }
    return order;
}
} // namespace

class TestDraftOrder : public QObject {
    Q_OBJECT

private slots:
    void season2022();
    void tieBreaksChooseTheLoserFirst();
};

void TestDraftOrder::season2022()
{
    const Season season =
        readSeason({.gamesPath = demo + "games-2022.csv", .teamsPath = demo + "teams-2022.csv"})
            .season;
    const Order order = orderOf(season, 18, PlayoffFormat{7});
    // The rule applied by hand to the final standings as the league published them (their
    // W-L-T in final-standings-2022.csv): worst record first, then the lower strength of
    // schedule; six clubs at 7-10 set apart by strength of schedule alone. The project holds no
    // published draft order to compare with.
    const CsvFile standings = CsvFile::read(
        data + "final-standings-2022.csv",
        {"season", "team", "conference", "division", "rank", "W", "L", "T", "PF", "PA"});
    QHash<QString, double> share;
    for (const QStringList& row : standings.records)
        share.insert(row[1], (row[5].toDouble() + row[7].toDouble() / 2) /
                                 (row[5].toDouble() + row[6].toDouble() + row[7].toDouble()));
    QCOMPARE(share.size(), 32);
    for (qsizetype i = 1; i < 18; ++i)
        QVERIFY2(share.value(order.teams[i - 1]) <= share.value(order.teams[i]),
                 qPrintable(order.teams[i]));
    QCOMPARE(order.teams.mid(0, 18),
             QStringList({"Chicago Bears", "Houston Texans", "Arizona Cardinals",
                          "Indianapolis Colts", "Denver Broncos", "Los Angeles Rams",
                          "Las Vegas Raiders", "Atlanta Falcons", "Carolina Panthers",
                          "New Orleans Saints", "Tennessee Titans", "Cleveland Browns",
                          "New York Jets", "New England Patriots", "Green Bay Packers",
                          "Washington Commanders", "Pittsburgh Steelers", "Detroit Lions"}));
    QCOMPARE(order.steps.mid(4, 9),
             QList<TieStep>({TieStep::StrengthOfSchedule, TieStep::None, TieStep::None,
                             TieStep::StrengthOfSchedule, TieStep::StrengthOfSchedule,
                             TieStep::StrengthOfSchedule, TieStep::StrengthOfSchedule,
                             TieStep::StrengthOfSchedule, TieStep::None}));
    // The playoff clubs come after, the best record last.
    QCOMPARE(order.teams.size(), 32);
    QCOMPARE(order.teams.last(), QStringLiteral("Philadelphia Eagles"));
}

void TestDraftOrder::tieBreaksChooseTheLoserFirst()
{
    // Ants and Bees of the AFC East and Cats of the AFC West, each 1-1 with schedules of .500:
    // the Ants beat the Bees, the Bees the Cats, the Cats the Ants. The division's tie first:
    // the Bees lose it to the Ants by head-to-head; then the Cats lose to the Bees by
    // head-to-head and choose first, the Bees next, the Ants last.
    Season season;
    const QList<std::pair<QString, QString>> clubs{
        {"Ants", "East"}, {"Bees", "East"}, {"Cats", "West"}, {"Dogs", "West"}};
    for (const auto& [name, division] : clubs)
        season.teams << SeasonTeam{int(season.teams.size()) + 1, name, "AFC", division};
    season.games << GameResult{1, "Ants", "Bees", 10, 0} << GameResult{2, "Bees", "Cats", 10, 0}
                 << GameResult{3, "Cats", "Ants", 10, 0};
    const Order order = orderOf(season, 3, PlayoffFormat{0}); // no playoff club
    // Dogs, without a game, stands behind every club that played, and chooses first.
    QCOMPARE(order.teams, QStringList({"Dogs", "Cats", "Bees", "Ants"}));
    QCOMPARE(order.steps.mid(1, 2), QList<TieStep>({TieStep::HeadToHead, TieStep::HeadToHead}));
}

QTEST_GUILESS_MAIN(TestDraftOrder)
#include "tst_draftorder.moc"
