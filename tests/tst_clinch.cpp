#include "clinch/clinchsearch.h"
#include "clinch/clinchtext.h"
#include "clinch/scenarios.h"
#include "data/csv.h"
#include "league/seeding.h"
#include "playoffs/whatifmarks.h"
#include "season/seasonreader.h"

#include <QRandomGenerator>
#include <QTest>

using namespace quorvane;

// Clinched and eliminated: small leagues whose marks are known by hand, the 2022 season after
// weeks 15 and 16, and small random leagues against every way their games can end.

namespace {
const QString demo = QStringLiteral(QUORVANE_SOURCE_DIR "/demo/");
const QString data = QStringLiteral(QUORVANE_TEST_DATA "/clinch/");

// Eight clubs: AFC East (Ants, Bees), AFC West (Cats, Dogs), NFC East (Eels, Fish), NFC West
// (Gnus, Hens).
Season miniLeague()
{
    Season season;
    const QList<std::pair<QString, QStringList>> divisions{{"AFC East", {"Ants", "Bees"}},
                                                           {"AFC West", {"Cats", "Dogs"}},
                                                           {"NFC East", {"Eels", "Fish"}},
                                                           {"NFC West", {"Gnus", "Hens"}}};
    for (const auto& [division, clubs] : divisions) {
        for (const QString& club : clubs) {
            season.teams << SeasonTeam{int(season.teams.size()) + 1, club,
                                       division.section(' ', 0, 0), division.section(' ', 1, 1)};
        }
    }
    return season;
}

// "WEEK HOME HOMESCORE-VISITORSCORE VISITOR", or "WEEK HOME - VISITOR" for a game to play.
void addGames(Season& season, const QStringList& games)
{
    for (const QString& line : games) {
        const QStringList parts = line.split(' ');
        GameResult game{parts[0].toInt(), parts[1], parts[3], {}, {}};
        if (parts[2] != QLatin1String("-")) {
            game.homeScore = parts[2].section('-', 0, 0).toInt();
            game.visitorScore = parts[2].section('-', 1, 1).toInt();
        }
        season.games << game;
    }
}

// The marks of a club as "playoffs/division/first seed".
QString marksOf(const ClinchSearch& search, const std::vector<ClubMarks>& marks,
                const QString& team)
{
    const ClubMarks& own = marks[std::size_t(search.places().find(team))];
    return markKey(own.mark(Goal::Playoffs)) + '/' + markKey(own.mark(Goal::DivisionTitle)) + '/' +
           markKey(own.mark(Goal::FirstSeed));
}

QString reasonOf(const std::vector<ClubMarks>& marks, const Season& season, const QString& team,
                 Goal goal)
{
    for (std::size_t club = 0; club < marks.size(); ++club) {
        const SeasonTeam& own = season.teams[qsizetype(club)];
        if (own.name == team)
            return clinchReason(own.name, own.conference, own.division, goal, marks[club]);
    }
    return QString();
}

// Every way a small league's games left can end, each judged with every way the unknown steps
// may go: the marks that follow. Strengths are known exactly once every game is set.
class EveryWay final : public UnknownSteps {
public:
    EveryWay(const Season& season, int throughWeek, PlayoffFormat format)
        : m_places(std::make_shared<const ClubPlaces>(placesOf(season.teams))),
          m_soFar(recordsThrough(season, m_places, throughWeek)), m_seeding(m_places, format),
          m_records(m_soFar)
    {
        for (const GameResult& game : season.games) {
            if (game.week > throughWeek)
                m_left.push_back({m_places->find(game.home), m_places->find(game.visitor)});
        }
        m_seeding.setUnknownSteps(this);
    }

    std::vector<std::array<Mark, goalCount>> marks()
    {
        const int clubs = m_places->clubCount();
        std::vector<std::array<std::array<bool, 2>, goalCount>> seen(clubs);
        SeasonSeeds seeds = m_seeding.emptySeeds();
        int ways = 1;
        for (std::size_t i = 0; i < m_left.size(); ++i)
            ways *= 3;
        for (int way = 0; way < ways; ++way) {
            m_records.copyRecordsFrom(m_soFar);
            int code = way;
            for (const auto& [home, visitor] : m_left) {
                const int result = code % 3;
                code /= 3;
                m_records.addGame(home, visitor, result == 0 ? 1 : 0, result == 2 ? 1 : 0);
            }
            m_choices.clear();
            m_counts.clear();
            do {
                m_next = 0;
                m_seeding.seed(m_records, seeds);
                for (int club = 0; club < clubs; ++club) {
                    const int conference = m_places->conference[club];
                    const std::span<const int> field = m_seeding.conferenceSeeds(seeds, conference);
                    const bool in = std::find(field.begin(), field.end(), club) != field.end();
                    const bool leads =
                        m_seeding.divisionClubs(seeds, m_places->division[club]).front() == club;
                    seen[club][0][in] = true;
                    seen[club][1][leads] = true;
                    seen[club][2][field.front() == club] = true;
                }
            } while (nextChoices());
        }
        std::vector<std::array<Mark, goalCount>> marks(clubs);
        for (int club = 0; club < clubs; ++club) {
            for (int goal = 0; goal < goalCount; ++goal) {
                const auto& [missed, got] = seen[club][goal];
                marks[club][goal] = !missed ? Mark::Clinched : !got ? Mark::Eliminated : Mark::Open;
            }
        }
        return marks;
    }

    bool matters(std::span<const int>) override { return true; }
    Range strengthDifference(TieStep step, int a, int b) override
    {
        const auto strength = [&](int club) {
            Record sum;
            for (int opponent = 0; opponent < m_places->clubCount(); ++opponent) {
                const Record& met = m_records.against(club, opponent);
                const int times = step == TieStep::StrengthOfVictory ? met.wins : met.games();
                for (int i = 0; i < times; ++i)
                    sum += m_records.record(opponent);
            }
            return sum.percentage();
        };
        const Fraction x = strength(a);
        const Fraction y = strength(b);
        const qint64 difference = x.numerator * y.denominator - y.numerator * x.denominator;
        return Range{difference, difference};
    }
    int choose(std::span<const int> candidates) override
    {
        if (m_next == m_choices.size()) {
            m_choices.push_back(0);
            m_counts.push_back(int(candidates.size()));
        }
        return candidates[m_choices[m_next++]];
    }

private:
    bool nextChoices()
    {
        while (!m_choices.empty() && m_choices.back() + 1 >= m_counts.back()) {
            m_choices.pop_back();
            m_counts.pop_back();
        }
        if (m_choices.empty())
            return false;
        ++m_choices.back();
        return true;
    }

    std::shared_ptr<const ClubPlaces> m_places;
    LeagueRecords m_soFar;
    Seeding m_seeding;
    LeagueRecords m_records;
    std::vector<std::pair<int, int>> m_left;
    std::vector<int> m_choices;
    std::vector<int> m_counts;
    std::size_t m_next = 0;
};
} // namespace

class TestClinch : public QObject {
    Q_OBJECT

private slots:
    void twoWinsClearWithOneGameLeft();
    void tieOnlyATieBreakDecides();
    void strengthOfVictory_data();
    void strengthOfVictory();
    void outOfBudgetIsUnknown();
    void overSeasonIsExact();
    void chosenResultsLeaveThePointsUnknown();
    void season2022_data();
    void season2022();
    void smallLeaguesEveryWay();
    void scenarioOfTheLeaguesWording();
    void scenarioOnTieBreaks();
    void scenarios2022_data();
    void scenarios2022();
};

void TestClinch::twoWinsClearWithOneGameLeft()
{
    // Ants 3-1 and Bees 1-3, each with a game left: the Bees can at best reach 2-3, and the
    // AFC West's clubs, 1-1 and done, stay below the Ants' worst, 3-2.
    Season season = miniLeague();
    addGames(season,
             {"1 Ants 10-0 Bees", "2 Bees 10-0 Ants", "3 Ants 10-0 Cats", "4 Ants 10-0 Dogs",
              "3 Cats 10-0 Bees", "4 Dogs 10-0 Bees", "5 Ants - Eels", "5 Bees - Fish"});
    const ClinchSearch search(season, 4, PlayoffFormat{2});
    const std::vector<ClubMarks> marks = search.run({});
    QCOMPARE(marksOf(search, marks, "Ants"), QStringLiteral("clinched/clinched/clinched"));
    QCOMPARE(marksOf(search, marks, "Bees"), QStringLiteral("eliminated/eliminated/eliminated"));
    QCOMPARE(clinchLetter(marks[0]), QStringLiteral("z"));
    QCOMPARE(clinchLetter(marks[1]), QStringLiteral("e"));
    // The records alone decided it: no tie-break to tell of.
    QCOMPARE(reasonOf(marks, season, "Ants", Goal::DivisionTitle), QString());
}

void TestClinch::tieOnlyATieBreakDecides()
{
    // Ants 3-1 and Bees 2-2, one game left each: if the Ants lose and the Bees win, both are
    // 3-2, and the Ants hold the head-to-head (2-0); the AFC West's best is 1-1 and done.
    Season season = miniLeague();
    addGames(season,
             {"1 Ants 10-0 Bees", "2 Bees 0-10 Ants", "3 Cats 10-0 Ants", "3 Bees 10-0 Dogs",
              "4 Ants 10-0 Dogs", "4 Bees 10-0 Cats", "5 Ants - Eels", "5 Bees - Fish"});
    const ClinchSearch search(season, 4, PlayoffFormat{2});
    const std::vector<ClubMarks> marks = search.run({.threads = 2});
    QCOMPARE(marksOf(search, marks, "Ants"), QStringLiteral("clinched/clinched/clinched"));
    QCOMPARE(marksOf(search, marks, "Bees"), QStringLiteral("eliminated/eliminated/eliminated"));
    QCOMPARE(reasonOf(marks, season, "Ants", Goal::DivisionTitle),
             QStringLiteral("Ants have clinched the AFC East: where level, by head-to-head."));
    QCOMPARE(reasonOf(marks, season, "Bees", Goal::DivisionTitle),
             QStringLiteral("Bees are eliminated from the AFC East: where level, by "
                            "head-to-head."));
}

void TestClinch::strengthOfVictory_data()
{
    // Ants and Bees, both 2-2 and done, split their games, each beat one of Cats and Dogs and
    // lost to the other: level in every step before strength of victory. The Ants beat the Cats,
    // the Bees the Dogs, so the Ants' strength of victory leads exactly when the Cats' record is
    // better than the Dogs'; the strengths of schedule are level. Cats and Dogs each have a game
    // left.
    QTest::addColumn<QStringList>("catsAndDogs");
    QTest::addColumn<QString>("ants");
    QTest::addColumn<QString>("bees");
    // Cats 3-1 and Dogs 1-3: at worst 3-2 against at best 2-3; the Cats take the first seed.
    QTest::newRow("decided by the records left")
        << QStringList{"1 Cats 10-0 Gnus", "2 Cats 10-0 Hens", "1 Gnus 10-0 Dogs",
                       "2 Hens 10-0 Dogs"}
        << "clinched/clinched/eliminated"
        << "eliminated/eliminated/eliminated";
    // Cats 2-2 and Dogs 1-3: a Cats loss and a Dogs win level them, and then the points decide.
    QTest::newRow("open while the games left may level them")
        << QStringList{"1 Cats 10-0 Gnus", "2 Hens 10-0 Cats", "1 Gnus 10-0 Dogs",
                       "2 Hens 10-0 Dogs"}
        << "open/open/open"
        << "open/open/open";
}

void TestClinch::strengthOfVictory()
{
    QFETCH(QStringList, catsAndDogs);
    QFETCH(QString, ants);
    QFETCH(QString, bees);
    Season season = miniLeague();
    addGames(season,
             {"3 Ants 10-0 Bees", "4 Bees 10-0 Ants", "5 Ants 10-0 Cats", "5 Dogs 10-0 Ants",
              "6 Bees 10-0 Dogs", "6 Cats 10-0 Bees", "7 Cats - Eels", "7 Dogs - Fish"});
    addGames(season, catsAndDogs);
    // Two division winners a conference, no wild card: a playoff place is the division.
    const ClinchSearch search(season, 6, PlayoffFormat{2});
    const std::vector<ClubMarks> marks = search.run({});
    QCOMPARE(marksOf(search, marks, "Ants"), ants);
    QCOMPARE(marksOf(search, marks, "Bees"), bees);
    if (ants.startsWith("clinched")) {
        QCOMPARE(reasonOf(marks, season, "Ants", Goal::DivisionTitle),
                 QStringLiteral("Ants have clinched the AFC East: where level, by strength of "
                                "victory."));
    }
}

void TestClinch::outOfBudgetIsUnknown()
{
    // The same league as the head-to-head tie: with room for a single position no search can
    // prove or find anything, while the records alone still decide the clubs far ahead or behind.
    Season season = miniLeague();
    addGames(season,
             {"1 Ants 10-0 Bees", "2 Bees 0-10 Ants", "3 Cats 10-0 Ants", "3 Bees 10-0 Dogs",
              "4 Ants 10-0 Dogs", "4 Bees 10-0 Cats", "5 Ants - Eels", "5 Bees - Fish"});
    const ClinchSearch search(season, 4, PlayoffFormat{2});
    const std::vector<ClubMarks> marks = search.run({.threads = 1, .budget = 1});
    QCOMPARE(marksOf(search, marks, "Ants"), QStringLiteral("unknown/unknown/unknown"));
    QCOMPARE(marksOf(search, marks, "Dogs"), QStringLiteral("eliminated/eliminated/eliminated"));
    QCOMPARE(clinchLetter(marks[0]), QString());
}

void TestClinch::overSeasonIsExact()
{
    // With no game left every mark is clinched or eliminated, and the points decide: level at
    // 1-1 in everything else, the Ants' 20 net points beat the Bees' 10.
    Season season = miniLeague();
    addGames(season, {"1 Ants 30-0 Bees", "2 Bees 20-0 Ants"});
    const ClinchSearch search(season, 2, PlayoffFormat{2});
    const std::vector<ClubMarks> marks = search.run({});
    QCOMPARE(search.gamesLeft(), 0);
    QCOMPARE(marksOf(search, marks, "Ants"), QStringLiteral("clinched/clinched/clinched"));
    QCOMPARE(marksOf(search, marks, "Bees"), QStringLiteral("eliminated/eliminated/eliminated"));
}

void TestClinch::chosenResultsLeaveThePointsUnknown()
{
    // What if's last game chosen: the Bees beat the Ants, and both end 1-1. The Ants' 30 net
    // points would beat a Bees win by one, but the Bees may win by more: nothing is settled by
    // the points of a result chosen without a score.
    Season season = miniLeague();
    addGames(season, {"1 Ants 30-0 Bees", "2 Bees - Ants"});
    const std::vector<ClubMarks> marks =
        marksWithResults(season, 1, PlayoffFormat{2}, {{1, Outcome::HomeWin}});
    const ClinchSearch search(season, 1, PlayoffFormat{2});
    for (const char* team : {"Ants", "Bees"})
        QCOMPARE(marksOf(search, marks, team), QStringLiteral("open/open/open"));
}

void TestClinch::season2022_data()
{
    QTest::addColumn<int>("week");
    QTest::newRow("after week 15") << 15;
    QTest::newRow("after week 16") << 16;
}

void TestClinch::season2022()
{
    QFETCH(int, week);
    const SeasonRead read =
        readSeason({.gamesPath = demo + "games-2022.csv", .teamsPath = demo + "teams-2022.csv"});
    const ClinchSearch search(read.season, week, PlayoffFormat{7});
    const std::vector<ClubMarks> marks = search.run({.threads = 2});
    const CsvFile expected =
        CsvFile::read(data + QStringLiteral("marks-2022-week-%1.csv").arg(week), clinchCsvHeader());
    QCOMPARE(expected.records.size(), 32);
    for (const QStringList& row : expected.records) {
        const int club = search.places().find(row[0]);
        QVERIFY2(club >= 0, qPrintable(row[0]));
        const SeasonTeam& team = read.season.teams[club];
        QCOMPARE(clinchCsvRow(team.name, team.conference, team.division, marks[club]), row);
    }
}

void TestClinch::smallLeaguesEveryWay()
{
    // Random small leagues, each with seven games left (2,187 ways): the search's marks are
    // those of every way judged. The leagues send one club to four a conference, so that some
    // division winners miss the playoffs and in others every club is in.
    QRandomGenerator random(23);
    for (int league = 0; league < 400; ++league) {
        Season season = miniLeague();
        const QStringList clubs = season.clubNames();
        QStringList games;
        for (int week = 1; week <= 6; ++week) {
            QStringList order = clubs;
            for (qsizetype i = order.size() - 1; i > 0; --i)
                order.swapItemsAt(i, random.bounded(int(i) + 1));
            for (qsizetype i = 0; i + 1 < order.size(); i += 2) {
                if (week == 6 && i >= 6) // seven games left: four in week 5, three in week 6
                    break;
                const int outcome = int(random.bounded(9));
                const QString score = week < 5 ? (outcome < 4   ? QStringLiteral("17-10")
                                                  : outcome < 8 ? QStringLiteral("10-17")
                                                                : QStringLiteral("13-13"))
                                               : QStringLiteral("-");
                games << QStringLiteral("%1 %2 %3 %4").arg(week).arg(order[i], score, order[i + 1]);
            }
        }
        addGames(season, games);
        const PlayoffFormat format{1 + league % 4};
        const ClinchSearch search(season, 4, format);
        QCOMPARE(search.gamesLeft(), 7);
        const std::vector<ClubMarks> marks = search.run({.threads = 2});
        const std::vector<std::array<Mark, goalCount>> expected =
            EveryWay(season, 4, format).marks();
        for (int club = 0; club < int(marks.size()); ++club) {
            for (int goal = 0; goal < goalCount; ++goal) {
                const QString where =
                    QStringLiteral("league %1, %2, goal %3").arg(league).arg(clubs[club]).arg(goal);
                QVERIFY2(marks[club].marks[goal] == expected[club][goal], qPrintable(where));
            }
        }
    }
}

// The texts of a club's scenarios for a goal.
QStringList scenarioTexts(const std::vector<Scenario>& scenarios, Goal goal)
{
    QStringList texts;
    for (const Scenario& scenario : scenarios) {
        if (scenario.goal == goal)
            texts << scenario.text;
    }
    return texts;
}

void TestClinch::scenarioOfTheLeaguesWording()
{
    // Ants 5-2 and Bees 3-4 with two games left each; the Bees won both games between them.
    // After a win or a tie the Ants' worst is ahead of the Bees' best; after a loss too, unless
    // the Bees win: then both may finish 5-4 and the Bees hold the head-to-head.
    Season season = miniLeague();
    addGames(season,
             {"1 Bees 10-0 Ants", "2 Ants 0-10 Bees", "3 Ants 10-0 Cats", "4 Ants 10-0 Dogs",
              "5 Ants 10-0 Eels", "6 Ants 10-0 Fish", "7 Ants 10-0 Gnus", "3 Dogs 10-0 Bees",
              "4 Cats 10-0 Bees", "5 Bees 10-0 Fish", "6 Gnus 10-0 Bees", "7 Eels 10-0 Bees",
              "8 Hens - Ants", "8 Dogs - Bees", "9 Ants - Eels", "9 Bees - Fish"});
    const std::vector<Scenario> scenarios =
        nextWeekScenarios(season, 7, PlayoffFormat{2}, {.threads = 2}, 0);
    QCOMPARE(scenarioTexts(scenarios, Goal::DivisionTitle),
             QStringList{"Ants clinch the AFC East with: a win or a tie, or a Bees loss or tie."});
    for (const Scenario& scenario : scenarios)
        QCOMPARE(scenario.club, 0);
}

void TestClinch::scenarioOnTieBreaks()
{
    // Ants and Bees 2-2 and done, level in every step before strength of victory, as in the
    // strength-of-victory test; the Cats and the Dogs, 2-2 each, play their last games. The Ants'
    // strength of victory leads exactly when the Cats finish ahead of the Dogs; level, the points
    // decide the AFC East, which is the only way into the playoffs. A Cats win takes the first
    // seed for the Cats, a Dogs win for the Dogs; a Cats tie and a Dogs loss leave the Ants (who
    // beat the Cats) on top.
    Season season = miniLeague();
    addGames(season,
             {"3 Ants 10-0 Bees", "4 Bees 10-0 Ants", "5 Ants 10-0 Cats", "5 Dogs 10-0 Ants",
              "6 Bees 10-0 Dogs", "6 Cats 10-0 Bees", "7 Cats - Eels", "7 Dogs - Fish",
              "1 Cats 10-0 Gnus", "2 Hens 10-0 Cats", "1 Gnus 10-0 Dogs", "2 Dogs 10-0 Hens"});
    const std::vector<Scenario> scenarios =
        nextWeekScenarios(season, 6, PlayoffFormat{2}, {.threads = 2}, 0);
    QCOMPARE(scenarioTexts(scenarios, Goal::Playoffs),
             (QStringList{"Ants may clinch a playoff place, depending on other tie-breaks.",
                          "Ants clinch a playoff place with: a Cats win and a Dogs loss or tie, or "
                          "a Cats win or tie and a Dogs loss.",
                          "Ants are eliminated from the playoffs with: a Cats loss or tie and a "
                          "Dogs win, or a Cats loss and a Dogs win or tie."}));
    QCOMPARE(scenarioTexts(scenarios, Goal::FirstSeed),
             (QStringList{"Ants may clinch the AFC's first seed, depending on other tie-breaks.",
                          "Ants clinch the AFC's first seed with: a Cats tie and a Dogs loss.",
                          "Ants are eliminated from the AFC's first seed with: a Dogs win, or a "
                          "Cats win, or a Cats win or loss and a Dogs win or tie."}));
}

void TestClinch::scenarios2022_data()
{
    QTest::addColumn<int>("week");
    QTest::addColumn<QString>("team");
    QTest::addColumn<int>("goal");
    QTest::addColumn<QStringList>("texts");
    // As the league published them, with the game at Cincinnati still to be played.
    QTest::newRow("Buffalo after week 15")
        << 15 << "Buffalo Bills" << int(Goal::DivisionTitle)
        << QStringList{"Buffalo Bills clinch the AFC East with: a win or a tie, or a Miami loss "
                       "or tie."};
    // Ten games matter to Baltimore's place: its ten clauses.
    QTest::newRow("Baltimore after week 15")
        << 15 << "Baltimore Ravens" << int(Goal::Playoffs)
        << QStringList{
               "Baltimore Ravens clinch a playoff place with: a win and a New York Jets loss or "
               "tie and a New England loss or tie, or a win and a New York Jets loss or tie and a "
               "Miami loss or tie, or a win and a New England loss or tie and a Miami loss or tie, "
               "or a win or a tie and a New York Jets loss and a New England loss, or a win or a "
               "tie and a New York Jets loss and a New England loss or tie and a Miami loss, or a "
               "win or a tie and a New York Jets loss or tie and a New England loss and a Miami "
               "loss, or a win or a tie and a New York Jets loss or tie and a New England loss and "
               "a Los Angeles Chargers win, or a win or a tie and a New England loss and a Miami "
               "loss and a Los Angeles Chargers win, or a win or a tie and a New York Jets loss or "
               "tie and a New England loss or tie and a Miami loss and a Los Angeles Chargers win, "
               "or a New York Jets loss and a Cleveland loss or tie and a New England loss and a "
               "Pittsburgh win or tie and a Tennessee loss or tie and a Los Angeles Chargers win."};
    QTest::newRow("Philadelphia after week 16")
        << 16 << "Philadelphia Eagles" << int(Goal::DivisionTitle)
        << QStringList{"Philadelphia Eagles clinch the NFC East with: a win or a tie, or a "
                       "Dallas loss or tie."};
    QTest::newRow("Carolina after week 16")
        << 16 << "Carolina Panthers" << int(Goal::Playoffs)
        << QStringList{"Carolina Panthers are eliminated from the playoffs with: a loss."};
}

void TestClinch::scenarios2022()
{
    QFETCH(int, week);
    QFETCH(QString, team);
    QFETCH(int, goal);
    QFETCH(QStringList, texts);
    Season season =
        readSeason({.gamesPath = demo + "games-2022.csv", .teamsPath = demo + "teams-2022.csv"})
            .season;
    season.games << GameResult{17, "Cincinnati Bengals", "Buffalo Bills", {}, {}};
    const int club = int(season.clubNames().indexOf(team));
    const std::vector<Scenario> scenarios =
        nextWeekScenarios(season, week, PlayoffFormat{7}, {.threads = 2}, club);
    QCOMPARE(scenarioTexts(scenarios, Goal(goal)), texts);
}

QTEST_GUILESS_MAIN(TestClinch)
#include "tst_clinch.moc"
