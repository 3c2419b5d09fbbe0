/*
 * Checks which clubs a season has, what they are called and which spellings find them.
 * League::ofSeason builds a league from the built-in table and League::fromTeamsFile builds one
 * from a CSV file; find then gives an index into teams(), or nothing, and unknownClub words the
 * refusal for a spelling that find did not accept. Many rows sit on either side of a club's move
 * or renaming, so a table entry that starts or ends a year off fails. The tests share no state and
 * can run in any order.
 */
#include "support/errormessage.h"
#include "data/csv.h"
#include "season/alignment.h"
#include "season/clubs.h"
#include "season/league.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace quorvane;

namespace {
// The name a season's league gives the club spelt so, or "" when it has none.
QString nameIn(int season, const QString& spelling)
{
    // The season has to be one the table covers: League::ofSeason refuses 1998, for example,
    // rather than giving an empty league.
    const League league = League::ofSeason(season);
    const std::optional<qsizetype> club = league.find(spelling);
    // find gives a position in teams(), not a club's id, so 0 is a valid hit. The test is
    // therefore on the optional itself and not on the number in it.
    return club ? league.teams()[*club].name : QString();
}
} // namespace

// Qt Test runs these private slots in the order they are declared. Where a slot has a partner
// ending in _data, the partner runs first to fill a table, and the slot then runs once for each
// row.
class ClubsTest : public QObject {
    Q_OBJECT

private slots:
    void namesBySeason_data();
    void namesBySeason();
    void everySeasonHasTheLeaguesShape();
    void seasonsEqualTheDemoTeams_data();
    void seasonsEqualTheDemoTeams();
    void seasonsBeforeTheTableAreRefused();
    void unknownClubsAreNamedWithWhatWasMeant_data();
    void unknownClubsAreNamedWithWhatWasMeant();
    void aTeamsFileIsKnownByTheTablesCodesToo();
};

void ClubsTest::namesBySeason_data()
{
    QTest::addColumn<int>("season");
    QTest::addColumn<QString>("spelling");
    QTest::addColumn<QString>("name"); // "" when the season has no such club

    // A club that has moved answers to two codes in the seasons before the move: the one of its
    // old city and the later franchise code. Both give the name of that season, so LAR in 2015 is
    // still St. Louis. The city codes themselves change with the move: LA finds nothing in 2015,
    // and STL nothing in 2016.
    QTest::newRow("Rams 2015 in St. Louis") << 2015 << "STL"
                                            << "St. Louis Rams";
    QTest::newRow("Rams 2015 by the franchise code") << 2015 << "LAR"
                                                     << "St. Louis Rams";
    QTest::newRow("no LA in 2015") << 2015 << "LA"
                                   << "";
    QTest::newRow("Rams 2016 in Los Angeles") << 2016 << "LA"
                                              << "Los Angeles Rams";
    QTest::newRow("no STL in 2016") << 2016 << "STL"
                                    << "";
    QTest::newRow("the old name in 2016") << 2016 << "St. Louis Rams"
                                          << "";
    // LAC finds the same club in 2016 and 2017 under two names, so it is the season and not the
    // code that picks the name.
    QTest::newRow("Chargers 2016 in San Diego") << 2016 << "SD"
                                                << "San Diego Chargers";
    QTest::newRow("Chargers 2016 by the franchise code") << 2016 << "LAC"
                                                         << "San Diego Chargers";
    QTest::newRow("Chargers 2017 in Los Angeles") << 2017 << "LAC"
                                                  << "Los Angeles Chargers";
    QTest::newRow("Raiders 2019 in Oakland") << 2019 << "OAK"
                                             << "Oakland Raiders";
    QTest::newRow("Raiders 2019 by the franchise code") << 2019 << "LVR"
                                                        << "Oakland Raiders";
    QTest::newRow("Raiders 2020 in Las Vegas") << 2020 << "LV"
                                               << "Las Vegas Raiders";
    // The code WAS stays while the name changes twice. The rows take both ends of the first two
    // spans, 1999 to 2019 and 2020 to 2021, and two seasons of the third, which begins in 2022.
    QTest::newRow("Washington 1999") << 1999 << "WAS"
                                     << "Washington Redskins";
    QTest::newRow("Washington 2019") << 2019 << "WAS"
                                     << "Washington Redskins";
    QTest::newRow("Washington 2020") << 2020 << "WAS"
                                     << "Washington Football Team";
    QTest::newRow("Washington 2021") << 2021 << "WAS"
                                     << "Washington Football Team";
    QTest::newRow("Washington 2022") << 2022 << "WAS"
                                     << "Washington Commanders";
    QTest::newRow("Washington 2025") << 2025 << "WAS"
                                     << "Washington Commanders";
    QTest::newRow("a full name") << 2022 << "Washington Commanders"
                                 << "Washington Commanders";
    // A club that joined later is absent before its first season, so the same code gives nothing
    // in 2001 and a club in 2002.
    QTest::newRow("no Houston in 2001") << 2001 << "HOU"
                                        << "";
    QTest::newRow("Houston from 2002") << 2002 << "HOU"
                                       << "Houston Texans";
    QTest::newRow("Cleveland 1999") << 1999 << "CLE"
                                    << "Cleveland Browns";
    // KC is a code of 2022, so it is the lower case alone that makes this spelling fail.
    QTest::newRow("codes are spelt exactly") << 2022 << "kc"
                                             << "";
}

void ClubsTest::namesBySeason()
{
    QFETCH(int, season);
    QFETCH(QString, spelling);
    QFETCH(QString, name);
    QCOMPARE(nameIn(season, spelling), name);
}

void ClubsTest::everySeasonHasTheLeaguesShape()
{
    const ClubsTable& table = ClubsTable::builtIn();
    QCOMPARE(table.firstSeason(), 1999);
    QVERIFY(!table.covers(1998));
    // The loop runs well past the last renaming, so the newest entries must also hold for seasons
    // the table has no change for.
    for (int season = 1999; season <= 2030; ++season) {
        const QList<Club> clubs = table.clubsOf(season);
        const bool classic = season <= 2001;
        // The classic count follows from the divisions: one of six clubs and five of five make 6 +
        // 25 = 31. Eight divisions of four make 32 from 2002 on.
        QCOMPARE(clubs.size(), classic ? 31 : 32);

        // These start empty for each season, since a name or code may well return in another year
        // but must belong to one club within a year. A code shared by two clubs would leave find
        // with no single answer.
        QHash<QString, int> perDivision;
        QSet<QString> names;
        QSet<QString> codes;
        for (const Club& club : clubs) {
            QVERIFY2(!names.contains(club.name), qPrintable(club.name));
            names.insert(club.name);
            QVERIFY2(!club.codes.isEmpty(), qPrintable(club.name));
            for (const QString& code : club.codes) {
                // The failure text joins season and code, so a clash over LAR in 2015 reads
                // "2015LAR".
                QVERIFY2(!codes.contains(code), qPrintable(QString::number(season) + code));
                codes.insert(code);
            }
            ++perDivision[club.conference + ' ' + club.division];
        }
        const QStringList divisions = divisionsOf(classic ? Alignment::Classic : Alignment::Today);
        // Three classic divisions give 6 keys and four of today's give 8. The count catches a club
        // filed under a division that divisionsOf does not list, which the lookups below would
        // pass over.
        QCOMPARE(perDivision.size(), 2 * divisions.size());
        for (const QString conference : {"AFC", "NFC"}) {
            for (const QString& division : divisions) {
                // The classic AFC Central had six clubs, every other division five; today four.
                const int expected =
                    classic ? (conference == "AFC" && division == "Central" ? 6 : 5) : 4;
                // value() gives 0 for a missing key without adding it, so a division with no clubs
                // fails here as 0 against 4, 5 or 6.
                QCOMPARE(perDivision.value(conference + ' ' + division), expected);
            }
        }
    }
}

void ClubsTest::seasonsEqualTheDemoTeams_data()
{
    QTest::addColumn<int>("season");
    QTest::addColumn<QString>("teamsFile");
    // The folder macro has to expand to a string literal, because the path is made by the joining
    // of adjacent literals.
    QTest::newRow("2000") << 2000 << QUORVANE_SOURCE_DIR "/demo/teams-2000.csv";
    QTest::newRow("2022") << 2022 << QUORVANE_SOURCE_DIR "/demo/teams-2022.csv";
}

void ClubsTest::seasonsEqualTheDemoTeams()
{
    QFETCH(int, season);
    QFETCH(QString, teamsFile);
    // The columns are asked for in the same order as the fields of the list built below, since the
    // two are compared as whole lists.
    const CsvFile teams = CsvFile::read(teamsFile, {"id", "team", "conference", "division"});
    const QList<SeasonTeam> league = League::ofSeason(season).teams();
    // The sizes are compared first so that the index stays within both lists. The rows are then
    // matched by position, which means the built-in league must have the file's order as well as
    // its ids, names and divisions.
    QCOMPARE(league.size(), teams.records.size());
    for (int i = 0; i < league.size(); ++i) {
        const QStringList built{QString::number(league[i].id), league[i].name, league[i].conference,
                                league[i].division};
        QCOMPARE(built, teams.records[i]);
    }
}

void ClubsTest::seasonsBeforeTheTableAreRefused()
{
    // The refused season is repeated in the advice, so the message has to be put together from the
    // argument.
    QCOMPARE(errorMessageOf([] { League::ofSeason(1998); }),
             QStringLiteral("The program knows the league's clubs from the season 1999 on; give "
                            "the clubs of 1998 with --teams."));
}

void ClubsTest::unknownClubsAreNamedWithWhatWasMeant_data()
{
    QTest::addColumn<QString>("spelling");
    QTest::addColumn<QString>("message");
    // The %1 takes the spelling exactly as it was given; an empty one leaves two quotation marks
    // side by side. What follows the prefix is a single suggestion, a choice of two clubs, or just
    // a full stop.
    const QString prefix = QStringLiteral("the team \"%1\" is not one of the 2022 season's clubs");
    QTest::newRow("cut short") << "Kansas City Chie"
                               << prefix.arg("Kansas City Chie") +
                                      " (did you mean Kansas City Chiefs?).";
    QTest::newRow("run on") << "Kansas City Chiefs2"
                            << prefix.arg("Kansas City Chiefs2") +
                                   " (did you mean Kansas City Chiefs?).";
    QTest::newRow("misspelt") << "Bufalo Bills"
                              << prefix.arg("Bufalo Bills") + " (did you mean Buffalo Bills?).";
    // The spelling fits two clubs equally well, so both are named and neither is suggested as the
    // one meant.
    QTest::newRow("ambiguous") << "New York"
                               << prefix.arg("New York") +
                                      " (it could be New York Giants or New York Jets).";
    QTest::newRow("ambiguous city")
        << "Los Angeles"
        << prefix.arg("Los Angeles") + " (it could be Los Angeles Chargers or Los Angeles "
                                       "Rams).";
    // find refuses the lower-case code, yet the message can still lead from it to the club.
    QTest::newRow("a code in the wrong case")
        << "kc" << prefix.arg("kc") + " (did you mean Kansas City Chiefs?).";
    // A club's former name brings no suggestion, although the franchise plays in 2022 under
    // another name.
    QTest::newRow("the name of another season")
        << "Oakland Raiders" << prefix.arg("Oakland Raiders") + ".";
    QTest::newRow("nothing like it") << "XYZ" << prefix.arg("XYZ") + ".";
    QTest::newRow("empty") << "" << prefix.arg("") + ".";
}

void ClubsTest::unknownClubsAreNamedWithWhatWasMeant()
{
    QFETCH(QString, spelling);
    QFETCH(QString, message);
    const League league = League::ofSeason(2022);
    // The message is meant for spellings that find rejects, so the row first proves that this is
    // one of them.
    QVERIFY(!league.find(spelling));
    QCOMPARE(league.unknownClub(spelling), message);
}

// The clubs, their ids and their divisions come from the file; the table adds the codes of the
// given season to clubs whose names it knows.
void ClubsTest::aTeamsFileIsKnownByTheTablesCodesToo()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile file(folder.filePath("teams.csv"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("id,team,conference,division\n"
               "7,Kansas City Chiefs,AFC,East\n"
               "3,Alpha Owls,NFC,West\n");
    // Closing writes out what is still buffered; the league opens the file by name and would
    // otherwise find it short or empty.
    file.close();

    const League withSeason = League::fromTeamsFile(file.fileName(), 2022);
    QCOMPARE(withSeason.teams().size(), 2);
    QCOMPARE(withSeason.teams()[0].id, 7);
    QCOMPARE(withSeason.teams()[0].division, QStringLiteral("East")); // the file's, not the table's
    // The answers are positions in the file, 0 and 1, not the ids 7 and 3. The first club is found
    // by a code the file does not contain, the second by name, being no club of the table.
    QCOMPARE(withSeason.find("KC"), std::optional<qsizetype>(0));
    QCOMPARE(withSeason.find("Alpha Owls"), std::optional<qsizetype>(1));
    // The table knows this code in 2022, but the file lists no such club, so the table must not
    // add one. The message names the file without its folder.
    QVERIFY(!withSeason.find("BUF"));
    QCOMPARE(withSeason.unknownClub("BUF"),
             QStringLiteral("the team \"BUF\" is not in teams.csv."));

    // A season before the table is no error here, unlike in League::ofSeason: the codes are
    // missing, and names from the file still work.
    const League withoutTable = League::fromTeamsFile(file.fileName(), 1990);
    QVERIFY(!withoutTable.find("KC"));
    QCOMPARE(withoutTable.find("Kansas City Chiefs"), std::optional<qsizetype>(0));
}

// Runs the tests with a core application and no display. The moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(ClubsTest)
#include "tst_clubs.moc"
