/*
 * Checks how division names are matched to the league's two alignments, Classic and Today, first
 * on plain lists of names and then on table Standings of a football.drb. The list tests cover the
 * choice of alignment, the fixed order of divisions and the wording used in messages. The file
 * tests write a week folder with WeekFolderFixture, open it as a FootballFile through an
 * AccessConverter, and expect either an alignment or a DataError with an exact message.
 */
#include "data/accessconverter.h"
#include "data/dataerror.h"
#include "data/footballfile.h"
#include "season/alignment.h"
#include "season/standingsalignment.h"
#include "weekfiles.h"

#include <QtTest>

using namespace quorvane;

// Lets the optional be stored in a QVariant and so be used as a column of test data. The macro has
// to stand outside any namespace.
Q_DECLARE_METATYPE(std::optional<Alignment>)

namespace {
// A Standings row of the given club and division; the records do not matter here.
QVariantList row(const QString& team, const QString& conference, const QVariant& division)
{
    // The values must stay in the column order that standingsTable expects. The division is a
    // QVariant so that a row can also have NULL there, as the case "no division" does.
    return {team, conference, division, 1, 0, 0, 20, 10, "1-0", "0-0", "0-0", "1-0", "0-0", "W1"};
}
} // namespace

// Several slots bear the name of the function they test. Inside the class the plain name finds the
// slot, which is why those calls are written with quorvane:: in front.
class AlignmentTest : public QObject {
    Q_OBJECT

private slots:
    void divisionsOfEachAlignment();
    void alignmentOf_data();
    void alignmentOf();
    void inDivisionOrder_data();
    void inDivisionOrder();
    void divisionListText_data();
    void divisionListText();
    void standingsAlignment_data();
    void standingsAlignment();
    void standingsOfAnAccessFile();
};

void AlignmentTest::divisionsOfEachAlignment()
{
    // This order is the one the other tests rely on: the divisions of either alignment, and any
    // mixture of them, are listed in it.
    QCOMPARE(allDivisions(), QStringList({"East", "North", "Central", "South", "West"}));
    QCOMPARE(divisionsOf(Alignment::Classic), QStringList({"East", "Central", "West"}));
    QCOMPARE(divisionsOf(Alignment::Today), QStringList({"East", "North", "South", "West"}));
}

void AlignmentTest::alignmentOf_data()
{
    QTest::addColumn<QStringList>("divisions");
    QTest::addColumn<std::optional<Alignment>>("alignment");
    // A data row takes only values of the exact type of its column, so the expected results are
    // held as optionals and not as bare Alignment values.
    const std::optional<Alignment> classic = Alignment::Classic;
    const std::optional<Alignment> today = Alignment::Today;
    const std::optional<Alignment> neither;
    QTest::newRow("classic") << QStringList{"East", "Central", "West"} << classic;
    QTest::newRow("today") << QStringList{"East", "North", "South", "West"} << today;
    QTest::newRow("today, in another order")
        << QStringList{"West", "South", "East", "North"} << today;
    QTest::newRow("repeated, as rows repeat them")
        << QStringList{"East", "East", "West", "Central", "West"} << classic;
    // East and West belong to both alignments and decide nothing. Without North or South the
    // answer is classic, even for an empty list or for East and West alone.
    QTest::newRow("nothing is classic") << QStringList{} << classic;
    QTest::newRow("East and West only") << QStringList{"East", "West"} << classic;
    // A single North or South is enough for today's alignment, and the other divisions may be
    // missing. Central beside either of them fits neither alignment.
    QTest::newRow("North alone") << QStringList{"North"} << today;
    QTest::newRow("South beside East") << QStringList{"East", "South"} << today;
    QTest::newRow("Central beside North") << QStringList{"Central", "North"} << neither;
    QTest::newRow("Central beside South") << QStringList{"East", "Central", "South"} << neither;
    // One unknown name spoils the whole list, whatever stands beside it. Names are matched
    // exactly, so a lower-case "east" and an empty name are unknown too.
    QTest::newRow("an unknown name") << QStringList{"East", "Nord"} << neither;
    QTest::newRow("another spelling") << QStringList{"east"} << neither;
    QTest::newRow("an empty name") << QStringList{"East", ""} << neither;
}

void AlignmentTest::alignmentOf()
{
    QFETCH(QStringList, divisions);
    QFETCH(std::optional<Alignment>, alignment);
    QCOMPARE(quorvane::alignmentOf(divisions), alignment);
}

void AlignmentTest::inDivisionOrder_data()
{
    QTest::addColumn<QStringList>("divisions");
    QTest::addColumn<QStringList>("ordered");
    QTest::newRow("today's, shuffled and repeated")
        << QStringList{"West", "South", "West", "North", "East"}
        << QStringList{"East", "North", "South", "West"};
    QTest::newRow("classic") << QStringList{"West", "Central", "East"}
                             << QStringList{"East", "Central", "West"};
    // Ordering does not judge the mixture: names from both alignments are kept and sorted, with
    // Central between North and South.
    QTest::newRow("both alignments") << QStringList{"Central", "South", "North", "East"}
                                     << QStringList{"East", "North", "Central", "South"};
    // Unknown names disappear here, whereas divisionListText keeps them at the end so that a
    // message can show them.
    QTest::newRow("unknown names are left out")
        << QStringList{"Nord", "West", "east"} << QStringList{"West"};
    QTest::newRow("nothing") << QStringList{} << QStringList{};
}

void AlignmentTest::inDivisionOrder()
{
    QFETCH(QStringList, divisions);
    QFETCH(QStringList, ordered);
    QCOMPARE(quorvane::inDivisionOrder(divisions), ordered);
}

void AlignmentTest::divisionListText_data()
{
    QTest::addColumn<QStringList>("divisions");
    QTest::addColumn<QString>("text");
    QTest::newRow("today's") << QStringList{"West", "East", "South", "North"}
                             << "East, North, South and West";
    QTest::newRow("classic, repeated")
        << QStringList{"West", "Central", "East", "West"} << "East, Central and West";
    QTest::newRow("two") << QStringList{"West", "East"} << "East and West";
    QTest::newRow("one") << QStringList{"South"} << "South";
    QTest::newRow("none") << QStringList{} << "";
    QTest::newRow("mixed") << QStringList{"Central", "North", "East"} << "East, North and Central";
    // The known names come first in the fixed order, East and West. The unknown ones follow as
    // they were met, and the second Nord is dropped, giving "East, West, Nord and Sud".
    QTest::newRow("unknown names last, in the order found")
        << QStringList{"Nord", "West", "Sud", "East", "Nord"} << "East, West, Nord and Sud";
}

void AlignmentTest::divisionListText()
{
    QFETCH(QStringList, divisions);
    QFETCH(QString, text);
    QCOMPARE(quorvane::divisionListText(divisions), text);
}

void AlignmentTest::standingsAlignment_data()
{
    QTest::addColumn<QList<QVariantList>>("rows");
    QTest::addColumn<std::optional<Alignment>>("alignment"); // nothing when refused
    QTest::addColumn<QString>("message");
    const std::optional<Alignment> refused;
    QTest::newRow("classic") << QList<QVariantList>{row("Dallas Cowboys", "NFC", "East"),
                                                    row("Chicago Bears", "NFC", "Central"),
                                                    row("Oakland Raiders", "AFC", "West")}
                             << std::optional(Alignment::Classic) << QString();
    QTest::newRow("today") << QList<QVariantList>{row("Dallas Cowboys", "NFC", "East"),
                                                  row("Chicago Bears", "NFC", "North"),
                                                  row("Houston Texans", "AFC", "South"),
                                                  row("Las Vegas Raiders", "AFC", "West")}
                           << std::optional(Alignment::Today) << QString();
    // A Standings table without rows is accepted, in line with alignmentOf for an empty list.
    QTest::newRow("an empty table")
        << QList<QVariantList>{} << std::optional(Alignment::Classic) << QString();

    // The two messages are filled in per case. The divisions in this one appear in the fixed order
    // and not in row order: rows with Central, North and East give "East, North and Central".
    const QString mixing =
        QStringLiteral("Table Standings in football.drb holds the divisions %1, which mix the "
                       "league's two alignments (East, Central and West; East, North, South and "
                       "West).");
    const QString unknown =
        QStringLiteral("Table Standings in football.drb gives %1 the division \"%2\", which is "
                       "not East, North, Central, South or West.");
    QTest::newRow("Central beside North")
        << QList<QVariantList>{row("Chicago Bears", "NFC", "Central"),
                               row("Detroit Lions", "NFC", "North"),
                               row("Dallas Cowboys", "NFC", "East")}
        << refused << mixing.arg("East, North and Central");
    QTest::newRow("Central beside South, across conferences")
        << QList<QVariantList>{row("Chicago Bears", "NFC", "Central"),
                               row("Houston Texans", "AFC", "South")}
        << refused << mixing.arg("Central and South");
    QTest::newRow("an unknown name") << QList<QVariantList>{row("Dallas Cowboys", "NFC", "East"),
                                                            row("Detroit Lions", "NFC", "Nord")}
                                     << refused << unknown.arg("Detroit Lions", "Nord");
    QTest::newRow("another spelling") << QList<QVariantList>{row("Dallas Cowboys", "NFC", "east")}
                                      << refused << unknown.arg("Dallas Cowboys", "east");
    // The name is not trimmed before it is compared, and the quotes in the message make the
    // trailing space visible.
    QTest::newRow("a space after the name")
        << QList<QVariantList>{row("Dallas Cowboys", "NFC", "East ")} << refused
        << unknown.arg("Dallas Cowboys", "East ");
    // A NULL division is refused like an unknown name and shows up in the message as empty quotes.
    QTest::newRow("no division") << QList<QVariantList>{row("Dallas Cowboys", "NFC", QVariant())}
                                 << refused << unknown.arg("Dallas Cowboys", "");
    // Two rows hold unknown names; the message gives the club and division of the earlier one,
    // Detroit Lions with Nord.
    QTest::newRow("the first unknown name is named")
        << QList<QVariantList>{row("Chicago Bears", "NFC", "Central"),
                               row("Detroit Lions", "NFC", "Nord"),
                               row("Houston Texans", "AFC", "Sud")}
        << refused << unknown.arg("Detroit Lions", "Nord");
}

void AlignmentTest::standingsAlignment()
{
    QFETCH(QList<QVariantList>, rows);
    QFETCH(std::optional<Alignment>, alignment);
    QFETCH(QString, message);
    WeekFolderFixture week;
    week.writeFootball({WeekFolderFixture::weekTable(9), WeekFolderFixture::standingsTable(rows)});
    // Declared before the FootballFile that is built with it, so it is destroyed after it.
    AccessConverter converter;
    const FootballFile football(week.filePath("football.drb"), converter);
    // Either outcome is checked in full. If no error comes, the result must equal the expected
    // optional, which an empty one never does, so a refusal that fails to happen is caught. If an
    // error comes, its text must match and no alignment may have been expected. The file is opened
    // before the try, so a failure to open it does not pass for a refusal.
    try {
        QCOMPARE(std::optional(quorvane::standingsAlignment(football)), alignment);
    } catch (const DataError& error) {
        QCOMPARE(error.message(), message);
        QVERIFY(!alignment);
    }
}

// An Access week file goes through its converted copy; the divisions read the same.
void AlignmentTest::standingsOfAnAccessFile()
{
    WeekFolderFixture week;
    week.writeFootball({WeekFolderFixture::weekTable(9),
                        WeekFolderFixture::standingsTable({row("Chicago Bears", "NFC", "North"),
                                                           row("Houston Texans", "AFC", "South")})},
                       WeekFolderFixture::Format::Access);
    AccessConverter converter;
    const FootballFile football(week.filePath("football.drb"), converter);
    // North and South without Central make this today's alignment, though East and West are
    // missing.
    QCOMPARE(quorvane::standingsAlignment(football), Alignment::Today);
    QCOMPARE(football.standings().size(), 2);
    // Both the conference and the division narrow the rows: of the two clubs only the Houston
    // Texans are in the AFC South.
    QCOMPARE(football.standings("AFC", "South").size(), 1);
}

QTEST_GUILESS_MAIN(AlignmentTest)
#include "tst_alignment.moc"
