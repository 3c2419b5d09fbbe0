/*
 * Checks how a saved game's predicted scores and point lines become an edge, a club to pick and a
 * sentence about both. edgeAndPick_data supplies scores, optional lines and the three expected
 * texts; edgeAndPick builds one SavedGame per row and puts it through the four library functions.
 * The rows agree with one rule: the edge is the home margin plus the home line, or minus the
 * visiting line when no home line is given. A positive edge picks the home club, a negative one
 * the visitor, and zero or no edge picks nobody.
 */
#include "savedgames/lineedge.h"

#include <QtTest>

using namespace quorvane;

// Registers the optional as a meta type, which QtTest needs to hold it in a data column and hand
// it back through QFETCH.
Q_DECLARE_METATYPE(std::optional<double>)

class LineEdgeTest : public QObject {
    Q_OBJECT

private slots:
    void edgeAndPick_data();
    void edgeAndPick();
};

void LineEdgeTest::edgeAndPick_data()
{
    QTest::addColumn<QString>("homeScore");
    QTest::addColumn<QString>("visitingScore");
    QTest::addColumn<std::optional<double>>("homeLine");
    QTest::addColumn<std::optional<double>>("visitingLine");
    QTest::addColumn<QString>("edge");
    QTest::addColumn<QString>("pick");
    QTest::addColumn<QString>("description");

    // A typed empty optional, because a row value must have exactly its column's type:
    // std::nullopt has a type of its own, and std::optional(4) would be an optional int.
    const std::optional<double> none;
    // Predicted 24-17: a margin of 7 for the home club.
    QTest::newRow("home line only: home favoured by 4")
        << "24"
        << "17" << std::optional(-4.0) << none << "3"
        << "Miami Dolphins"
        << "Edge 3: the prediction takes Miami Dolphins against the line.";
    QTest::newRow("home line only: home the underdog by 3")
        << "24"
        << "17" << std::optional(3.0) << none << "10"
        << "Miami Dolphins"
        << "Edge 10: the prediction takes Miami Dolphins against the line.";
    // A visiting line counts with its sign turned: 7 - 10 = -3.
    QTest::newRow("visiting line only: +10 favours the home club by 10")
        << "24"
        << "17" << none << std::optional(10.0) << "-3"
        << "Buffalo Bills"
        << "Edge -3: the prediction takes Buffalo Bills against the line.";
    QTest::newRow("visiting line only: -3 favours the visitor")
        << "17"
        << "24" << none << std::optional(-3.0) << "-4"
        << "Buffalo Bills"
        << "Edge -4: the prediction takes Buffalo Bills against the line.";
    // The home line gives 7 - 9 = -2. Had the visiting line counted, 7 - 3 = 4 would have picked
    // Miami Dolphins.
    QTest::newRow("both lines: the home line counts")
        << "24"
        << "17" << std::optional(-9.0) << std::optional(3.0) << "-2"
        << "Buffalo Bills"
        << "Edge -2: the prediction takes Buffalo Bills against the line.";
    QTest::newRow("a half-point line: home favoured by 3.5")
        << "24"
        << "17" << std::optional(-3.5) << none << "3.5"
        << "Miami Dolphins"
        << "Edge 3.5: the prediction takes Miami Dolphins against the line.";
    QTest::newRow("a half-point line on the visiting side")
        << "20"
        << "21" << none << std::optional(-0.5) << "-0.5"
        << "Buffalo Bills"
        << "Edge -0.5: the prediction takes Buffalo Bills against the line.";
    QTest::newRow("no line") << "24"
                             << "17" << none << none << ""
                             << ""
                             << "No line saved, so no edge.";
    QTest::newRow("edge 0: the prediction is the line")
        << "24"
        << "17" << std::optional(-7.0) << none << "0"
        << ""
        << "Edge 0: the prediction agrees with the line and takes neither club.";
    QTest::newRow("a line of 0 and a predicted tie")
        << "20"
        << "20" << std::optional(0.0) << none << "0"
        << ""
        << "Edge 0: the prediction agrees with the line and takes neither club.";
    QTest::newRow("a line of 0 on the visiting side")
        << "21"
        << "20" << none << std::optional(0.0) << "1"
        << "Miami Dolphins"
        << "Edge 1: the prediction takes Miami Dolphins against the line.";
    QTest::newRow("scores that are not numbers")
        << "24"
        << "" << std::optional(-4.0) << none << ""
        << ""
        << "The predicted scores are not numbers, so there is no edge.";
}

// The same game goes through all four functions, so the number, the pick and the sentence cannot
// drift apart unnoticed.
void LineEdgeTest::edgeAndPick()
{
    QFETCH(QString, homeScore);
    QFETCH(QString, visitingScore);
    QFETCH(std::optional<double>, homeLine);
    QFETCH(std::optional<double>, visitingLine);
    QFETCH(QString, edge);
    QFETCH(QString, pick);
    QFETCH(QString, description);

    const SavedGame game{"Miami Dolphins", "Buffalo Bills", homeScore,
                         visitingScore,    homeLine,        visitingLine};
    QCOMPARE(edgeText(game), edge);
    QCOMPARE(pickText(game), pick);
    QCOMPARE(edgeDescription(game), description);
    // An empty text means no edge at all. Edge 0 is a value with the text "0", so lineEdge must
    // still return something for it.
    QCOMPARE(lineEdge(game).has_value(), !edge.isEmpty());
}

// No window is needed, so the tests run with a QCoreApplication.
QTEST_GUILESS_MAIN(LineEdgeTest)
#include "tst_lineedge.moc"
