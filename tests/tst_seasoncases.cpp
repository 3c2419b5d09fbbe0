#include "data/csv.h"
#include "league/divisionorder.h"
#include "league/playoffformat.h"
#include "playoffs/seeds.h"
#include "season/seasonreader.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTest>
#include <algorithm>

using namespace quorvane;

namespace {
// Each folder of data/seasons is a case of the league's procedure, told in data/seasons/README.md:
// a season and what the procedure makes of it.
const QString cases = QStringLiteral(QUORVANE_TEST_DATA "/seasons");

// The lines of a text file, without the empty ones.
QStringList linesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read %s", qPrintable(path));
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// "AFC East" -> its clubs by rank, as order.csv gives them.
QMap<QString, QStringList> expectedOrder(const QString& path)
{
    const CsvFile file = CsvFile::read(path, {"division", "rank", "team"});
    QMap<QString, QMap<int, QString>> byRank;
    for (int i = 0; i < file.records.size(); ++i) {
        byRank[file.value(i, "division")].insert(file.value(i, "rank").toInt(),
                                                 file.value(i, "team"));
    }
    QMap<QString, QStringList> order;
    for (auto division = byRank.cbegin(); division != byRank.cend(); ++division)
        order.insert(division.key(), division.value().values());
    return order;
}

// "AFC,1,Alpha,1": conference, seed, club and whether it won its division (1) or not (0).
QStringList seedLines(const QList<ConferenceSeeds>& conferences)
{
    QStringList lines;
    for (const ConferenceSeeds& conference : conferences) {
        for (const SeededClub& club : conference.seeds) {
            lines << QStringLiteral("%1,%2,%3,%4")
                         .arg(conference.conference)
                         .arg(club.seed)
                         .arg(club.team)
                         .arg(club.divisionLeader ? 1 : 0);
        }
    }
    return lines;
}
} // namespace

class TestSeasonCases : public QObject {
    Q_OBJECT

private slots:
    void procedureGivesWhatTheCaseExpects_data();
    void procedureGivesWhatTheCaseExpects();
};

void TestSeasonCases::procedureGivesWhatTheCaseExpects_data()
{
    QTest::addColumn<QString>("folder");
    const QStringList names = QDir(cases).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    QVERIFY(!names.isEmpty());
    for (const QString& name : names)
        QTest::newRow(qPrintable(name)) << cases + '/' + name;
}

void TestSeasonCases::procedureGivesWhatTheCaseExpects()
{
    QFETCH(QString, folder);
    const SeasonRead read =
        readSeason({.gamesPath = folder + "/games.csv", .teamsPath = folder + "/teams.csv"});
    QVERIFY(read.warnings.isEmpty());
    const Season& season = read.season;
    const bool hasOrder = QFile::exists(folder + "/order.csv");
    const bool hasSeeds = QFile::exists(folder + "/seeds.csv");
    QVERIFY2(hasOrder || hasSeeds, "a case expects a division order, seeds or both");
    QVERIFY2(QFile::exists(folder + "/about.txt"), "a case says what it shows");

    if (hasOrder) {
        const QMap<QString, QStringList> order = expectedOrder(folder + "/order.csv");
        QVERIFY(!order.isEmpty());
        for (auto division = order.cbegin(); division != order.cend(); ++division) {
            QStringList clubs; // as the teams file lists them
            for (const SeasonTeam& team : season.teams) {
                if (team.conference + ' ' + team.division == division.key())
                    clubs << team.name;
            }
            QCOMPARE(orderDivision(season, clubs, lastThroughWeek), division.value());
        }
    }

    if (hasSeeds) {
        const QStringList expected = linesOf(folder + "/seeds.csv").mid(1);
        QCOMPARE(linesOf(folder + "/seeds.csv").value(0),
                 QStringLiteral("conference,seed,team,division_winner"));
        // The league sends as many clubs a conference as the case seeds.
        int seedCount = 0;
        for (const QString& line : expected)
            seedCount = std::max(seedCount, line.section(',', 1, 1).toInt());
        const QList<ConferenceSeeds> seeds =
            seedsOf(season, lastThroughWeek, PlayoffFormat{seedCount});
        QCOMPARE(seedLines(seeds), expected);
        // How each tie was broken, conference by conference; a case without ties.txt has none.
        QStringList ties;
        for (const ConferenceSeeds& conference : seeds)
            ties << conference.ties;
        const QString tiesPath = folder + "/ties.txt";
        QCOMPARE(ties, QFile::exists(tiesPath) ? linesOf(tiesPath) : QStringList());
    }
}

QTEST_GUILESS_MAIN(TestSeasonCases)
#include "tst_seasoncases.moc"
