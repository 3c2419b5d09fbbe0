/*
 * These tests drive the standings window as a user would and read the outcome back from its grid,
 * its group frames and a recorder of message boxes. StandingsFixture writes a football.drb, or
 * takes a path to one, opens it and shows a window over it. A test then clicks option buttons or
 * presses keys and compares the grid's rows, the frames' "tag" properties and pixel geometry with
 * hand-written values. The same window is tried with two alignments: the small invented league
 * with East, Central and West, and a later one with East, North, South and West. Two tests build
 * the window by hand over demo weeks instead of using the fixture.
 */
#include "clinch/clinchsearch.h"
#include "clinch/clinchtext.h"
#include "data/accessconverter.h"
#include "data/weekfolder.h"
#include "data/footballfile.h"
#include "data/records.h"
#include "focuschain.h"
#include "recordingmessageboxes.h"
#include "widgets/programlook.h"
#include "standings/standingswindow.h"
#include "toolrun.h"
#include "weekfiles.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>
#include <limits>
#include <memory>

using namespace quorvane;

namespace {
// Team, Conference, Division, W, L, T, PF, PA, HOME, ROAD, NFC, AFC, DIV, STRK. The divisions
// are mixed up so that the grid has to pick its rows, and keep their order, itself.
const QList<QVariantList> league{
    {"Zebras", "AFC", "East", 3.0, 1.0, 0.0, 90, 60, "2-0", "1-1", "1-0", "2-1", "1-0", "W2"},
    {"Bears", "NFC", "Central", 1, 3, 0, 50, 80, "1-1", "0-2", "1-2", "0-1", "0-1", "L3"},
    {"Apes", "AFC", "Central", 2, 2, 0, 70, 70, "1-1", "1-1", "0-0", "2-2", "1-1", "W1"},
    {"Yaks", "AFC", "East", 2, 1, 1, 81, 77, "1-1", "1-0", "0-0", "2-1", "1-1", "T1"},
    {"O'Neil's Owls", "NFC", "East", 0, 4, 0, 30, 99, "0-2", "0-2", "0-3", "0-1", "0-2", "L4"},
    {"Lions", "NFC", "Central", 4, 0, 0, 120, 40, "2-0", "2-0", "3-0", "1-0", "2-0", "W4"},
    {"Xerus", "AFC", "East", 0, 4, 0, 40, 100, "0-2", "0-2", "0-1", "0-3", "0-2", "L4"},
    {"Moose", "NFC", "West", 2, 2, 0, 75, 75, "1-1", "1-1", "2-2", "0-0", "1-1", QVariant()},
};

// The grid of a window over a football.drb of its own, with recorded message boxes.
struct StandingsFixture {
    // Without an argument the window gets the invented league. A test that needs odd column types,
    // extra rows or a missing table passes its own list, and the tables passed are what
    // writeFootball is given.
    explicit StandingsFixture(const QList<Table>& tables = defaultTables())
    {
        // The file has to be on disk before open() runs, because the window fills its grid from it
        // and a missing table is reported at once.
        files.writeFootball(tables);
        open(files.filePath("football.drb"));
    }

    // Over a football.drb made elsewhere.
    explicit StandingsFixture(const QString& footballPath) { open(footballPath); }

    // Shared by both constructors. The steps depend on each other: the window is built from the
    // opened file, and the file from its path and the converter.
    void open(const QString& footballPath)
    {
        football = std::make_unique<FootballFile>(footballPath, converter);
        window = std::make_unique<StandingsWindow>(*football, boxes);
        // Showing is part of the setup: the tests send real mouse and key events, move the focus
        // and ask whether widgets are visible.
        window->show();
    }

    // W, L and T are whole numbers in the rows above, apart from the first row's 3.0, 1.0 and 0.0.
    // Column 3 is W, counting from Team as 0, and it gets its type here, before the file is
    // written.
    static QList<Table> defaultTables()
    {
        Table standings = WeekFolderFixture::standingsTable(league);
        // W as a Double column, the way many files hold it: "3" must still show as "3".
        standings.columns[3].type = ColumnType::Double;
        return {WeekFolderFixture::weekTable(9), standings};
    }

    template <typename T> T* find(const QString& name) const
    {
        // findChild searches the whole tree below the window, so an option button inside a frame
        // is found as readily as the grid. It gives null for a wrong name or a wrong type, and
        // qFatal then ends the run with the name, before a caller can use the null pointer.
        T* child = window->findChild<T*>(name);
        if (!child)
            qFatal("no control named %s", qPrintable(name));
        return child;
    }

    QTableView* grid() const { return find<QTableView>("DBGrid1"); }

    // Reads from the model and not from the painted grid, so the hidden Conference and Division
    // columns can be read too.
    QString cell(int row, const QString& field) const
    {
        // The position in fieldNames() serves as the model's column number; gridColumns checks
        // that against the headers. A misspelt field would give -1 here, not an error.
        const int column = static_cast<int>(StandingsRow::fieldNames().indexOf(field));
        return grid()->model()->index(row, column).data().toString();
    }

    // Names come in the order of the model's rows, so comparing this list checks the order of the
    // rows as well as the choice of them.
    QStringList teams() const
    {
        QStringList names;
        for (int row = 0; row < grid()->model()->rowCount(); ++row)
            names << cell(row, "Team");
        return names;
    }

    // The frame's "tag" property is a dynamic one that holds the chosen conference (Frame1) or
    // division (Frame2) as text, for example "AFC" or "East". Tests compare it with the grid to
    // see that the two agree.
    QString tag(const QString& frame) const
    {
        return find<QGroupBox>(frame)->property("tag").toString();
    }

    // A real mouse click on the button, so the window's own handling of the option runs, as it
    // would not if a test only set the tag.
    void click(const QString& option) const
    {
        QTest::mouseClick(find<QRadioButton>(option), Qt::LeftButton);
    }

    // Members are destroyed in reverse order, so the window goes first, then the boxes and the
    // file it was built from, then the converter, and the folder holding football.drb last. Moving
    // the window above the others would leave it alive after what it was given.
    WeekFolderFixture files;
    AccessConverter converter;
    std::unique_ptr<FootballFile> football;
    RecordingMessageBoxes boxes;
    std::unique_ptr<StandingsWindow> window;
};

// Twips are 1/1440 inch, so at 96 dots per inch one pixel is 15 twips. Integer division would drop
// a remainder, but the places used here are multiples of 15: the grid's {120, 360, 7215, 1815}
// becomes (8, 24, 481, 121).
QRect pixels(const QRect& twips)
{
    return QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15);
}

// Places are relative to the parent widget, so those of the option buttons count from their
// frame's corner. They hold for the three-division alignment and short team names; a fourth
// division makes Frame2 taller, and long names move Command1 to the right.
const QList<std::pair<const char*, QRect>> controlPlacesInTwips{
    {"DBGrid1", {120, 360, 7215, 1815}},   {"Frame1", {1320, 2400, 1695, 975}},
    {"Option2", {120, 240, 1215, 285}},    {"Option1", {120, 600, 1215, 285}},
    {"Frame2", {3840, 2400, 1455, 1335}},  {"Option3", {120, 240, 855, 285}},
    {"Option4", {120, 600, 1095, 285}},    {"Option5", {120, 960, 855, 285}},
    {"Command1", {6000, 3840, 1215, 375}},
};

// Today's league: the 2022 season's final standings in the league's own order, in a week file
// for the week after the last.
QList<Table> todaysTables()
{
    return {WeekFolderFixture::weekTable(19), WeekFolderFixture::publishedStandings2022()};
}

// The division options a user sees, top to bottom.
QStringList shownDivisionOptions(const StandingsFixture& f)
{
    QList<QRadioButton*> options;
    for (QRadioButton* option : f.find<QGroupBox>("Frame2")->findChildren<QRadioButton*>()) {
        // isVisibleTo asks whether the button would show once the window does, so a button hidden
        // on purpose is left out whatever the state of the window itself.
        if (option->isVisibleTo(f.window.get()))
            options << option;
    }
    // findChildren returns children in the order the frame holds them, which need not be the order
    // on screen, hence the sort by height. The y values can be compared because the buttons share
    // one frame as parent.
    std::sort(options.begin(), options.end(),
              [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
    // Object name and caption are joined, as in "Option6 North", so that one comparison checks
    // which button is shown, what it says and where it stands.
    QStringList names;
    for (const QRadioButton* option : options)
        names << option->objectName() + " " + option->text();
    return names;
}

int teamColumn()
{
    return static_cast<int>(StandingsRow::fieldNames().indexOf("Team"));
}

// The width the grid itself reckons the Team column needs for the rows it shows.
int widthTheNamesNeed(const QTableView* grid)
{
    // QTableView overrides sizeHintForColumn as a protected method, while it is public in
    // QAbstractItemView. The cast makes the call compile, and since the method is virtual the
    // table's own version still runs.
    return static_cast<const QAbstractItemView*>(grid)->sizeHintForColumn(teamColumn());
}
} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills a
// table first, and the slot of the same name without the suffix then runs once for each row of it.
// Since each run builds its own window, a choice made in one cannot reach the next.
class StandingsWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this slot by its name, once, before the first test, so the program's look is
    // set up before a window is built and measured.
    void initTestCase();
    void windowAsLaidOut();
    void controlPlaces_data();
    void controlPlaces();
    void captions();
    void tabOrder();
    void opensOnAfcEast();
    void optionsChooseTheDivision_data();
    void optionsChooseTheDivision();
    void gridColumns_data();
    void gridColumns();
    void valuesShownAsStored();
    void hostileValuesAreShownAsStored();
    void gridIsReadOnly();
    void resizingKeepsControlsInPlace();
    void closeAndOpenAgainStartsAtAfcEast();
    void choicesAreNeverPartOfTheQuery();
    void missingTableIsReported();
    void demoWeekAfcWest();
    void lettersBesideTheClubs();
    void todaysLeagueHasFourDivisions();
    void todaysControlPlaces_data();
    void todaysControlPlaces();
    void todaysTabOrder();
    void nfcNorthInThePublishedOrder();
    void everyDivisionOfTodaysLeague_data();
    void everyDivisionOfTodaysLeague();
    void conferenceKeepsTheDivision_data();
    void conferenceKeepsTheDivision();
    void teamColumnFitsEveryName_data();
    void teamColumnFitsEveryName();
    void windowWidensWithTheNames();
    void aNameLongerThanTheScreenIsWide();
    void divisionsOfNeitherAlignmentAreReported();
};

void StandingsWindowTest::initTestCase()
{
    setUpProgramLook();
}

// The invented names are short enough for the Team column to keep its least width, so this is the
// base size of 506 by 304. windowWidensWithTheNames adds to the same numbers.
void StandingsWindowTest::windowAsLaidOut()
{
    StandingsFixture f;
    QCOMPARE(f.window->objectName(), QStringLiteral("Standings"));
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Standings"));
    QCOMPARE(f.window->size(), QSize(506, 304));
    const Qt::WindowFlags flags = f.window->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowMaximizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(f.window->minimumSize() != f.window->maximumSize()); // a resizable border
    QVERIFY(!f.window->windowIcon().isNull());
}

void StandingsWindowTest::controlPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QRect>("twips");
    // The container is worked out from the name. Option1 and Option2 have to be picked out first,
    // because the test for "Option" that follows would match them as well and put them in Frame2.
    for (const auto& [name, place] : controlPlacesInTwips) {
        const QString control = QString::fromLatin1(name);
        QString container = QStringLiteral("Standings");
        if (control == "Option1" || control == "Option2")
            container = QStringLiteral("Frame1");
        else if (control.startsWith("Option"))
            container = QStringLiteral("Frame2");
        QTest::newRow(name) << control << container << place;
    }
}

void StandingsWindowTest::controlPlaces()
{
    QFETCH(QString, name);
    QFETCH(QString, container);
    QFETCH(QRect, twips);
    StandingsFixture f;
    QWidget* control = f.find<QWidget>(name);
    // The parent is checked as well as the place, because places repeat: Option1 in Frame1 and
    // Option4 in Frame2 both stand at (120, 600) twips, and geometry alone would not tell the
    // frames apart.
    QCOMPARE(control->parentWidget()->objectName(), container);
    QCOMPARE(control->geometry(), pixels(twips));
}

void StandingsWindowTest::captions()
{
    StandingsFixture f;
    QCOMPARE(f.find<QGroupBox>("Frame1")->title(), QStringLiteral("Conference"));
    QCOMPARE(f.find<QGroupBox>("Frame2")->title(), QStringLiteral("Division"));
    QCOMPARE(f.find<QRadioButton>("Option1")->text(), QStringLiteral("NFC"));
    QCOMPARE(f.find<QRadioButton>("Option2")->text(), QStringLiteral("AFC"));
    QCOMPARE(f.find<QRadioButton>("Option3")->text(), QStringLiteral("East"));
    QCOMPARE(f.find<QRadioButton>("Option4")->text(), QStringLiteral("Central"));
    QCOMPARE(f.find<QRadioButton>("Option5")->text(), QStringLiteral("West"));
    // The ampersand is part of the text: Qt underlines the letter after it and makes Alt+C press
    // the button.
    QCOMPARE(f.find<QPushButton>("Command1")->text(), QStringLiteral("&Close"));
    QCOMPARE(f.grid()->accessibleName(), QStringLiteral("Standings of the division"));
}

// Checks two different things: the chain of focus through the controls, in which each option
// button appears, and where the Tab key really stops, which is once in each group.
void StandingsWindowTest::tabOrder()
{
    StandingsFixture f;
    const QStringList expected{"DBGrid1", "Option1", "Option2", "Option3",
                               "Option4", "Option5", "Command1"};
    QCOMPARE(tabStops(f.grid(), expected.size()), expected);

    // The Tab key stops once in each group of option buttons, at its first in that order;
    // the arrow keys then choose within the group.
    QApplication::setActiveWindow(f.window.get());
    // Until the window is active QApplication::focusWidget() may be null, and the lines below use
    // its result directly.
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    f.grid()->setFocus();
    QStringList reached{QApplication::focusWidget()->objectName()};
    // Four presses go once round: from the grid through Option1, Option3 and Command1 back to the
    // grid. Option1 is reached although Option2 is the one checked.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(reached, QStringList({"DBGrid1", "Option1", "Option3", "Command1", "DBGrid1"}));

    // The loop ended on the grid, so two more presses lead through Option1 to Option3.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Option3"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QVERIFY(f.find<QRadioButton>("Option4")->isChecked());
    QCOMPARE(f.tag("Frame2"), QStringLiteral("Central"));
    // Apes is the one AFC Central team. Had passing over Option1 with Tab also chosen it, the
    // conference would be NFC and the grid would hold Bears and Lions.
    QCOMPARE(f.teams(), QStringList{"Apes"});
}

// The state on opening has to agree in three places: the checked buttons, the frames' tags and the
// rows. The three teams stand at positions 0, 3 and 6 of the league, so the rows between them must
// be dropped without upsetting the order.
void StandingsWindowTest::opensOnAfcEast()
{
    StandingsFixture f;
    QVERIFY(f.find<QRadioButton>("Option2")->isChecked());
    QVERIFY(f.find<QRadioButton>("Option3")->isChecked());
    QVERIFY(!f.find<QRadioButton>("Option1")->isChecked());
    QCOMPARE(f.tag("Frame1"), QStringLiteral("AFC"));
    QCOMPARE(f.tag("Frame2"), QStringLiteral("East"));
    QCOMPARE(f.teams(), QStringList({"Zebras", "Yaks", "Xerus"}));
    QVERIFY(f.boxes.boxes.isEmpty());
}

void StandingsWindowTest::optionsChooseTheDivision_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("conference");
    QTest::addColumn<QString>("division");
    QTest::addColumn<QStringList>("teams");

    // Bears (1-3) come before Lions (4-0) because the file has them in that order. This row would
    // fail if the window sorted by wins, and opensOnAfcEast, with Zebras before Yaks, would fail
    // if it sorted by name.
    QTest::newRow("NFC while Central is chosen") << QStringList{"Option4", "Option1"} << "NFC"
                                                 << "Central" << QStringList{"Bears", "Lions"};
    QTest::newRow("Central") << QStringList{"Option4"} << "AFC"
                             << "Central" << QStringList{"Apes"};
    QTest::newRow("NFC") << QStringList{"Option1"} << "NFC"
                         << "East" << QStringList{"O'Neil's Owls"};
    QTest::newRow("NFC West") << QStringList{"Option5", "Option1"} << "NFC"
                              << "West" << QStringList{"Moose"};
    // The league has no AFC West team, so the right result is an empty grid without a message,
    // unlike a missing table, which is reported.
    QTest::newRow("a division without rows") << QStringList{"Option5"} << "AFC"
                                             << "West" << QStringList{};
    QTest::newRow("back to AFC East")
        << QStringList{"Option1", "Option4", "Option2", "Option3"} << "AFC"
        << "East" << QStringList{"Zebras", "Yaks", "Xerus"};
}

// Each button is checked right after its click, so a failure names the click that had no effect.
// What the window shows is compared only after the last one.
void StandingsWindowTest::optionsChooseTheDivision()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, conference);
    QFETCH(QString, division);
    QFETCH(QStringList, teams);
    StandingsFixture f;
    for (const QString& option : clicks) {
        f.click(option);
        QVERIFY2(f.find<QRadioButton>(option)->isChecked(), qPrintable(option));
    }
    QCOMPARE(f.tag("Frame1"), conference);
    QCOMPARE(f.tag("Frame2"), division);
    QCOMPARE(f.teams(), teams);
    // Conference and Division are hidden in the grid but still bound in the model, so each row can
    // be asked whether it really belongs to the choice.
    for (int row = 0; row < teams.size(); ++row) {
        QCOMPARE(f.cell(row, "Conference"), conference);
        QCOMPARE(f.cell(row, "Division"), division);
    }
    QVERIFY(f.boxes.boxes.isEmpty());
}

void StandingsWindowTest::gridColumns_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("widthInTwips"); // 0: bound but hidden
    // In pixels the widths are 73 for Team, 27 for W, L and T, 40 for the columns of 600 and 33
    // for those of 495. Team's 73 is a least width that longer names stretch; the invented names
    // leave it as it is.
    const QList<std::pair<const char*, int>> columns{
        {"Team", 1095}, {"Conference", 0}, {"Division", 0}, {"W", 405},    {"L", 405},
        {"T", 405},     {"PF", 600},       {"PA", 600},     {"HOME", 600}, {"ROAD", 600},
        {"NFC", 495},   {"AFC", 495},      {"DIV", 495},    {"STRK", 600},
    };
    for (const auto& [field, width] : columns)
        QTest::newRow(field) << QString::fromLatin1(field) << width;
}

void StandingsWindowTest::gridColumns()
{
    QFETCH(QString, field);
    QFETCH(int, widthInTwips);
    StandingsFixture f;
    QCOMPARE(f.grid()->model()->columnCount(), 14);
    const int column = static_cast<int>(StandingsRow::fieldNames().indexOf(field));
    QCOMPARE(f.grid()->model()->headerData(column, Qt::Horizontal).toString(), field);
    QCOMPARE(f.grid()->isColumnHidden(column), widthInTwips == 0);
    // A hidden column reports a width of 0 whatever was set for it, so only shown columns are
    // measured.
    if (widthInTwips > 0)
        QCOMPARE(f.grid()->columnWidth(column), widthInTwips / 15);
    QVERIFY(f.grid()->horizontalHeader()->isVisible());
    QVERIFY(f.grid()->verticalHeader()->isVisible()); // the row selectors
}

void StandingsWindowTest::valuesShownAsStored()
{
    // W is stored as the Double 3.0 and L as a number without such a column type, yet both have to
    // read as plain whole numbers, "3" and "1". Row 0 is Zebras, the first AFC East row.
    StandingsFixture f;
    const QStringList zebras{"Zebras", "AFC", "East", "3",   "1",   "0",   "90",
                             "60",     "2-0", "1-1",  "1-0", "2-1", "1-0", "W2"};
    for (int column = 0; column < zebras.size(); ++column)
        QCOMPARE(f.cell(0, StandingsRow::fieldNames()[column]), zebras[column]);
    // The first click leads to NFC East and the second to NFC West, where Moose is the one team.
    // Its STRK is an empty QVariant in the league.
    f.click("Option1");
    f.click("Option5");
    QCOMPARE(f.teams(), QStringList{"Moose"});
    QCOMPARE(f.cell(0, "STRK"), QString()); // NULL shows as an empty cell
    // A name too long for its column stays on one line and can still be read whole.
    QVERIFY(!f.grid()->wordWrap());
    const QModelIndex team = f.grid()->model()->index(0, 0);
    QCOMPARE(team.data(Qt::ToolTipRole).toString(), QStringLiteral("Moose"));
    QCOMPARE(team.data(Qt::AccessibleTextRole).toString(), QStringLiteral("Moose"));
}

// Counts that are texts or infinities and a 10,000-character name, as another program may
// write them: shown as stored, the long name whole in its tip.
void StandingsWindowTest::hostileValuesAreShownAsStored()
{
    const QString longName(10000, QLatin1Char('N'));
    Table standings = WeekFolderFixture::standingsTable({
        {longName, "AFC", "East", std::numeric_limits<double>::infinity(), "many", 0, 1e308, 0, "",
         "", "", "", "", "'; DROP TABLE Standings; --"},
    });
    // The column types are changed before the fixture writes the file, so that each column can
    // hold its odd value: infinity in W, the text "many" in L and 1e308 in PF.
    standings.columns[standings.columnIndex("W")].type = ColumnType::Double;
    standings.columns[standings.columnIndex("L")].type = ColumnType::Text;
    standings.columns[standings.columnIndex("PF")].type = ColumnType::Double;
    StandingsFixture f({WeekFolderFixture::weekTable(9), standings});

    QCOMPARE(f.teams(), QStringList{longName});
    QCOMPARE(f.cell(0, "W"), QStringLiteral("inf"));
    QCOMPARE(f.cell(0, "L"), QStringLiteral("many"));
    QCOMPARE(f.cell(0, "PF"), QStringLiteral("1e+308"));
    QCOMPARE(f.cell(0, "STRK"), QStringLiteral("'; DROP TABLE Standings; --"));
    const QModelIndex team = f.grid()->model()->index(0, 0);
    QCOMPARE(team.data(Qt::ToolTipRole).toString(), longName);
    QVERIFY(f.boxes.boxes.isEmpty());
}

// Editing is ruled out at three levels, tested in turn: the view has no edit triggers, the model's
// flags do not mark the cell as editable, and the model itself turns down changes to values and
// rows.
void StandingsWindowTest::gridIsReadOnly()
{
    StandingsFixture f;
    QTableView* grid = f.grid();
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    const QModelIndex wins = grid->model()->index(0, 3);
    QVERIFY(!(grid->model()->flags(wins) & Qt::ItemIsEditable));
    grid->setFocus();
    grid->setCurrentIndex(wins);
    // Keys that commonly start an edit or change a table: F2, a digit typed over the cell, Return,
    // Delete and Insert. The row count and the cell's value are compared afterwards.
    for (Qt::Key key : {Qt::Key_F2, Qt::Key_9, Qt::Key_Return, Qt::Key_Delete, Qt::Key_Insert})
        QTest::keyClick(grid, key);
    // Item views take mouse events on their viewport, and visualRect is in viewport coordinates,
    // so the double click has to go there to land on the cell.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(wins).center());
    QVERIFY(grid->viewport()->findChildren<QWidget*>().isEmpty()); // no editor opened
    QCOMPARE(grid->model()->rowCount(), 3);
    QCOMPARE(f.cell(0, "W"), QStringLiteral("3"));
    QVERIFY(!grid->model()->setData(wins, 9));
    QVERIFY(!grid->model()->insertRow(0));
    QVERIFY(!grid->model()->removeRow(0));
    QCOMPARE(f.teams(), QStringList({"Zebras", "Yaks", "Xerus"}));
}

// Controls keep fixed places and do not stretch. At 300 by 180 the Close button, at (400, 256),
// lies outside the window, and the window must still accept that size, so no least size may be set
// from the controls.
void StandingsWindowTest::resizingKeepsControlsInPlace()
{
    StandingsFixture f;
    for (const QSize size : {QSize(900, 640), QSize(300, 180)}) {
        f.window->resize(size);
        QCOMPARE(f.window->size(), size);
        for (const auto& [name, place] : controlPlacesInTwips)
            QCOMPARE(f.find<QWidget>(name)->geometry(), pixels(place));
    }
}

void StandingsWindowTest::closeAndOpenAgainStartsAtAfcEast()
{
    StandingsFixture f;
    f.click("Option1");
    f.click("Option5");
    QCOMPARE(f.teams(), QStringList{"Moose"});
    QTest::mouseClick(f.find<QPushButton>("Command1"), Qt::LeftButton);
    QVERIFY(!f.window->isVisible());
    // The button ends the dialog with Accepted and does not merely hide it.
    QCOMPARE(f.window->result(), int(QDialog::Accepted));

    // The second window is built over the same file and boxes while the first, now closed, still
    // exists. The NFC West choice made there must not carry over, so three AFC East rows are
    // expected.
    StandingsWindow again(*f.football, f.boxes);
    again.show();
    QCOMPARE(again.findChild<QGroupBox*>("Frame1")->property("tag").toString(), "AFC");
    QCOMPARE(again.findChild<QGroupBox*>("Frame2")->property("tag").toString(), "East");
    QVERIFY(again.findChild<QRadioButton*>("Option2")->isChecked());
    QVERIFY(again.findChild<QRadioButton*>("Option3")->isChecked());
    QCOMPARE(again.findChild<QTableView*>("DBGrid1")->model()->rowCount(), 3);
}

// Calls RefreshGrid directly, because the option buttons can only supply the fixed names.
void StandingsWindowTest::choicesAreNeverPartOfTheQuery()
{
    StandingsFixture f;
    // Joined into the text of a query, this value would close the quote and add a condition that
    // is true for any row, so teams would appear. Compared as a plain value it equals no
    // conference, and the grid stays empty.
    f.window->RefreshGrid(QStringLiteral("AFC' OR '1'='1"), QStringLiteral("East"));
    QCOMPARE(f.teams(), QStringList{});
    // An ordinary call afterwards must still fill the grid, here with a team whose name holds an
    // apostrophe.
    f.window->RefreshGrid(QStringLiteral("NFC"), QStringLiteral("East"));
    QCOMPARE(f.teams(), QStringList{"O'Neil's Owls"});
    QVERIFY(f.boxes.boxes.isEmpty());
}

void StandingsWindowTest::missingTableIsReported()
{
    // Only the week table is written. The window has to open all the same, with an empty grid and
    // exactly one message, which is there before the test touches a control.
    StandingsFixture f({WeekFolderFixture::weekTable(9)});
    QCOMPARE(f.grid()->model()->rowCount(), 0);
    QCOMPARE(f.boxes.boxes.size(), 1);
    QCOMPARE(f.boxes.boxes[0].text, QStringLiteral("football.drb has no table Standings."));
    QCOMPARE(f.boxes.boxes[0].title, QStringLiteral("Standings"));
}

// The demo season through week 8, built the way a week's files are, and the AFC West rows
// added up by hand from demo/games-2000.csv, in the league's order (by winning percentage).
void StandingsWindowTest::demoWeekAfcWest()
{
    // The folder is declared first so that it is removed last, after the window and the file
    // opened inside it are gone.
    QTemporaryDir week;
    const ToolRun build = buildDemoWeek(week.path(), 8, "sqlite");
    // Whether the tool ran to its end is checked before its exit code, which means little
    // otherwise. On a failure the tool's own error text becomes the test's message.
    QVERIFY(build.finished);
    QVERIFY2(build.exitCode == 0, build.errors.constData());

    AccessConverter converter;
    const FootballFile football(week.filePath("football.drb"), converter);
    RecordingMessageBoxes boxes;
    StandingsWindow window(football, boxes);
    window.show();
    QTest::mouseClick(window.findChild<QRadioButton*>("Option5"), Qt::LeftButton);

    // The second and third clubs show the rule of the order: both have 4 wins, but 4-3 is .571 and
    // 4-4 is .500, so the one with fewer losses stands higher.
    const QList<QStringList> expected{
        {"Oakland Raiders", "6", "1", "0", "192", "128"},
        {"Kansas City Chiefs", "4", "3", "0", "188", "147"},
        {"Denver Broncos", "4", "4", "0", "238", "178"},
        {"Seattle Seahawks", "2", "6", "0", "121", "200"},
        {"San Diego Chargers", "0", "7", "0", "117", "204"},
    };
    const QAbstractItemModel* model = window.findChild<QTableView*>("DBGrid1")->model();
    QCOMPARE(model->rowCount(), expected.size());
    const QStringList fields{"Team", "W", "L", "T", "PF", "PA"};
    for (int row = 0; row < expected.size(); ++row) {
        for (int i = 0; i < fields.size(); ++i) {
            const int column = static_cast<int>(StandingsRow::fieldNames().indexOf(fields[i]));
            QCOMPARE(model->index(row, column).data().toString(), expected[row][i]);
        }
    }
    QVERIFY(boxes.boxes.isEmpty());
}

// 2022 after week 16: beside each club of the AFC West its letter, with a tip that spells it out.
void StandingsWindowTest::lettersBesideTheClubs()
{
    QTemporaryDir week;
    writeDemoSeasonWeek(week.path(), 2022, 16, WeekFileFormat::Sqlite);
    AccessConverter converter;
    const WeekFilePair pair = openWeekFilePair(week.path(), converter);
    RecordingMessageBoxes boxes;
    // The marks are worked out from the standings file and the week's teams, turned into letters
    // keyed by club name, and handed to the window as a third argument. The fixture leaves that
    // argument out, so this is the test that covers it.
    StandingsWindow window(*pair.football, boxes,
                           lettersByName(weekMarksByName(*pair.football, pair.teams)));
    window.show();
    QTest::mouseClick(window.findChild<QRadioButton*>("Option5"), Qt::LeftButton);
    const QAbstractItemModel* model = window.findChild<QTableView*>("DBGrid1")->model();
    const int team = static_cast<int>(StandingsRow::fieldNames().indexOf("Team"));
    const QList<QStringList> expected{
        {"Kansas City Chiefs", "y", "y: clinched the division"},
        {"Los Angeles Chargers", "x", "x: clinched a playoff place"},
        {"Las Vegas Raiders", "", ""},
        {"Denver Broncos", "e", "e: eliminated from the playoffs"},
    };
    QCOMPARE(model->rowCount(), expected.size());
    // The letter is the row's vertical header, not a cell of the table, so the club's name must
    // stay without it. The third club has no mark, and both its header and its tip must be empty.
    for (int row = 0; row < expected.size(); ++row) {
        QCOMPARE(model->index(row, team).data().toString(), expected[row][0]);
        QCOMPARE(model->headerData(row, Qt::Vertical).toString(), expected[row][1]);
        QCOMPARE(model->headerData(row, Qt::Vertical, Qt::ToolTipRole).toString(),
                 expected[row][2]);
    }
    QVERIFY(boxes.boxes.isEmpty());
}

// Which options appear follows from the divisions found in the file. The list shows that position
// and number are unrelated: Option6 and Option7 stand between Option3 and Option5.
void StandingsWindowTest::todaysLeagueHasFourDivisions()
{
    StandingsFixture f(todaysTables());
    QCOMPARE(shownDivisionOptions(f),
             QStringList({"Option3 East", "Option6 North", "Option7 South", "Option5 West"}));
    // find() would stop the run if Option4 did not exist, so this also shows that the button is
    // still there and merely hidden.
    QVERIFY(!f.find<QRadioButton>("Option4")->isVisibleTo(f.window.get())); // no Central
    QVERIFY(f.find<QRadioButton>("Option3")->isChecked());
    QCOMPARE(f.tag("Frame2"), QStringLiteral("East"));
    QCOMPARE(f.teams(), QStringList({"Buffalo Bills", "Miami Dolphins", "New England Patriots",
                                     "New York Jets"}));
    QVERIFY(f.boxes.boxes.isEmpty());

    // The classic week keeps its three.
    StandingsFixture classic;
    QCOMPARE(shownDivisionOptions(classic),
             QStringList({"Option3 East", "Option4 Central", "Option5 West"}));
}

void StandingsWindowTest::todaysControlPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    // The frame grows by one row for the fourth division; nothing else moves.
    QTest::newRow("Frame1") << "Frame1" << QRect(1320, 2400, 1695, 975);
    // The options stand 360 twips apart, so a fourth row makes the frame 1335 + 360 = 1695 high,
    // 24 pixels more. West keeps the last place, which is 960 with three divisions and 1320 with
    // four.
    QTest::newRow("Frame2") << "Frame2" << QRect(3840, 2400, 1455, 1695);
    QTest::newRow("East") << "Option3" << QRect(120, 240, 855, 285);
    QTest::newRow("North") << "Option6" << QRect(120, 600, 855, 285);
    QTest::newRow("South") << "Option7" << QRect(120, 960, 855, 285);
    QTest::newRow("West") << "Option5" << QRect(120, 1320, 855, 285);
}

void StandingsWindowTest::todaysControlPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    StandingsFixture f(todaysTables());
    QCOMPARE(f.find<QWidget>(name)->geometry(), pixels(twips));
}

void StandingsWindowTest::todaysTabOrder()
{
    StandingsFixture f(todaysTables());
    // The focus follows the order on screen and not the numbers in the names: Option5 comes after
    // Option7, and the hidden Option4 is no stop.
    const QStringList expected{"DBGrid1", "Option1", "Option2", "Option3",
                               "Option6", "Option7", "Option5", "Command1"};
    QCOMPARE(tabStops(f.grid(), expected.size()), expected);

    // Down from East walks the divisions in their order.
    QApplication::setActiveWindow(f.window.get());
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    f.find<QRadioButton>("Option3")->setFocus();
    QStringList tags;
    // The focus moves with each press, so the focused widget is asked for anew each time. Reading
    // the tag after each press shows that the arrow key chooses the division and does not just
    // move the focus.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        tags << f.tag("Frame2");
    }
    QCOMPARE(tags, QStringList({"North", "South", "West"}));
}

void StandingsWindowTest::nfcNorthInThePublishedOrder()
{
    StandingsFixture f(todaysTables());
    f.click("Option1");
    f.click("Option6");
    QCOMPARE(f.tag("Frame1"), QStringLiteral("NFC"));
    QCOMPARE(f.tag("Frame2"), QStringLiteral("North"));
    // The order does not follow points: the second club has scored 453 to the first one's 424.
    // Wins and losses put 13-4 above 9-8.
    const QList<QStringList> expected{
        {"Minnesota Vikings", "13", "4", "0", "424", "427"},
        {"Detroit Lions", "9", "8", "0", "453", "427"},
        {"Green Bay Packers", "8", "9", "0", "370", "371"},
        {"Chicago Bears", "3", "14", "0", "326", "463"},
    };
    QCOMPARE(f.grid()->model()->rowCount(), expected.size());
    const QStringList fields{"Team", "W", "L", "T", "PF", "PA"};
    for (int row = 0; row < expected.size(); ++row) {
        QStringList cells;
        for (const QString& field : fields)
            cells << f.cell(row, field);
        QCOMPARE(cells, expected[row]);
    }
    QVERIFY(f.boxes.boxes.isEmpty());
}

void StandingsWindowTest::everyDivisionOfTodaysLeague_data()
{
    // Despite their names, the first two columns hold the buttons to click and not the texts:
    // Option2 is AFC and Option1 NFC, while Option3, Option6, Option7 and Option5 are East, North,
    // South and West.
    QTest::addColumn<QString>("conference");
    QTest::addColumn<QString>("division");
    QTest::addColumn<QStringList>("teams");
    QTest::newRow("AFC East") << "Option2"
                              << "Option3"
                              << QStringList{"Buffalo Bills", "Miami Dolphins",
                                             "New England Patriots", "New York Jets"};
    QTest::newRow("AFC North") << "Option2"
                               << "Option6"
                               << QStringList{"Cincinnati Bengals", "Baltimore Ravens",
                                              "Pittsburgh Steelers", "Cleveland Browns"};
    QTest::newRow("AFC South") << "Option2"
                               << "Option7"
                               << QStringList{"Jacksonville Jaguars", "Tennessee Titans",
                                              "Indianapolis Colts", "Houston Texans"};
    QTest::newRow("AFC West") << "Option2"
                              << "Option5"
                              << QStringList{"Kansas City Chiefs", "Los Angeles Chargers",
                                             "Las Vegas Raiders", "Denver Broncos"};
    QTest::newRow("NFC East") << "Option1"
                              << "Option3"
                              << QStringList{"Philadelphia Eagles", "Dallas Cowboys",
                                             "New York Giants", "Washington Commanders"};
    QTest::newRow("NFC North") << "Option1"
                               << "Option6"
                               << QStringList{"Minnesota Vikings", "Detroit Lions",
                                              "Green Bay Packers", "Chicago Bears"};
    QTest::newRow("NFC South") << "Option1"
                               << "Option7"
                               << QStringList{"Tampa Bay Buccaneers", "Carolina Panthers",
                                              "New Orleans Saints", "Atlanta Falcons"};
    QTest::newRow("NFC West") << "Option1"
                              << "Option5"
                              << QStringList{"San Francisco 49ers", "Seattle Seahawks",
                                             "Los Angeles Rams", "Arizona Cardinals"};
}

// Each of the eight divisions in the league's order, every name shown whole.
void StandingsWindowTest::everyDivisionOfTodaysLeague()
{
    QFETCH(QString, conference);
    QFETCH(QString, division);
    QFETCH(QStringList, teams);
    StandingsFixture f(todaysTables());
    // For AFC East both clicks land on buttons that are already checked, and the grid has to stay
    // filled.
    f.click(conference);
    f.click(division);
    QCOMPARE(f.teams(), teams);
    // Measured after the clicks, because the width needed depends on the names the grid is showing
    // at that moment.
    QVERIFY(f.grid()->columnWidth(teamColumn()) >= widthTheNamesNeed(f.grid()));
    QVERIFY(f.boxes.boxes.isEmpty());
}

// In each row the last click is on a conference, so the division has to come from an earlier click
// that the window still remembers. The fixture opens on East, and none of the rows expects East,
// so falling back to the opening choice would be noticed.
void StandingsWindowTest::conferenceKeepsTheDivision_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("division");
    QTest::addColumn<QStringList>("teams");
    QTest::newRow("North, then NFC")
        << QStringList{"Option6", "Option1"} << "Option6"
        << "North"
        << QStringList{"Minnesota Vikings", "Detroit Lions", "Green Bay Packers", "Chicago Bears"};
    QTest::newRow("NFC, South, then AFC")
        << QStringList{"Option1", "Option7", "Option2"} << "Option7"
        << "South"
        << QStringList{"Jacksonville Jaguars", "Tennessee Titans", "Indianapolis Colts",
                       "Houston Texans"};
    QTest::newRow("West, then NFC and back to AFC")
        << QStringList{"Option5", "Option1", "Option2"} << "Option5"
        << "West"
        << QStringList{"Kansas City Chiefs", "Los Angeles Chargers", "Las Vegas Raiders",
                       "Denver Broncos"};
}

void StandingsWindowTest::conferenceKeepsTheDivision()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, option);
    QFETCH(QString, division);
    QFETCH(QStringList, teams);
    StandingsFixture f(todaysTables());
    for (const QString& click : clicks)
        f.click(click);
    // The tag, the checked button and the teams are compared separately, since one of them could
    // be reset while the others are kept.
    QCOMPARE(f.tag("Frame2"), division);
    QVERIFY(f.find<QRadioButton>(option)->isChecked());
    QCOMPARE(f.teams(), teams);
}

void StandingsWindowTest::teamColumnFitsEveryName_data()
{
    QTest::addColumn<bool>("today");
    QTest::newRow("today's league, 2022") << true;
    QTest::newRow("the classic demo week") << false;
}

// Whichever division is chosen, the Team column is at least as wide as the grid itself says
// its names need, so that none is cut short.
void StandingsWindowTest::teamColumnFitsEveryName()
{
    QFETCH(bool, today);
    // Declared before the fixture so that the folder outlives the window and the open file when
    // the test ends.
    QTemporaryDir demo;
    if (!today) {
        const ToolRun build = buildDemoWeek(demo.path(), 8, "sqlite");
        QVERIFY2(build.exitCode == 0, build.errors.constData());
    }
    // The fixture holds unique_ptrs and cannot be copied. Both branches create it directly in f,
    // which C++17 guarantees, so no copy or move is needed. It can be const because its helpers
    // are const and return pointers to widgets that may still be changed.
    const StandingsFixture f =
        today ? StandingsFixture(todaysTables()) : StandingsFixture(demo.filePath("football.drb"));
    QTableView* grid = f.grid();
    // 1095 / 15 is 73 pixels. Were the column still at that width, the names would not have
    // stretched it and the comparisons below would prove less.
    QVERIFY(grid->columnWidth(teamColumn()) > 1095 / 15); // wider than the least width
    int divisions = 0;
    for (QRadioButton* conference : f.find<QGroupBox>("Frame1")->findChildren<QRadioButton*>()) {
        QTest::mouseClick(conference, Qt::LeftButton);
        for (QRadioButton* division : f.find<QGroupBox>("Frame2")->findChildren<QRadioButton*>()) {
            // Hidden options, such as Option4 in today's league, are still children of the frame
            // and have to be passed over, or they would be counted and clicked.
            if (!division->isVisibleTo(f.window.get()))
                continue;
            QTest::mouseClick(division, Qt::LeftButton);
            // With an empty grid the width comparison below would pass without a name having been
            // measured.
            QVERIFY(grid->model()->rowCount() > 0);
            QVERIFY2(grid->columnWidth(teamColumn()) >= widthTheNamesNeed(grid),
                     qPrintable(conference->text() + " " + division->text()));
            ++divisions;
        }
    }
    // Two conferences with four divisions make 8, with three make 6. The count shows that the
    // loops really reached each of them.
    QCOMPARE(divisions, today ? 8 : 6);
}

// The names widen the grid; the window widens as much, "&Close" keeps to the grid's end, and
// no two controls overlap.
void StandingsWindowTest::windowWidensWithTheNames()
{
    StandingsFixture f(todaysTables());
    // The pixels the Team column has gained over its least width of 73. The window, the grid and
    // the Close button must each take up exactly this much, whatever font decides the number.
    const int extra = f.grid()->columnWidth(teamColumn()) - 1095 / 15;
    QVERIFY(extra > 0);
    QCOMPARE(f.window->size(), QSize(506 + extra, 304));
    QCOMPARE(f.grid()->geometry(), QRect(8, 24, 481 + extra, 121));
    // The button moves but does not grow. Its right edge is at 481 + extra and the grid's at 489 +
    // extra, so the distance of 8 pixels between them stays the same.
    QCOMPARE(f.find<QWidget>("Command1")->geometry(), QRect(400 + extra, 256, 81, 25));
    QCOMPARE(f.find<QWidget>("Frame1")->geometry(), pixels({1320, 2400, 1695, 975}));
    QCOMPARE(f.find<QWidget>("Frame2")->geometry(), pixels({3840, 2400, 1455, 1695}));

    // These four share the window as parent, so their geometries can be compared with each other.
    // The option buttons are left out because theirs count from their frames.
    const QList<QWidget*> controls{f.grid(), f.find<QWidget>("Frame1"), f.find<QWidget>("Frame2"),
                                   f.find<QWidget>("Command1")};
    for (QWidget* control : controls) {
        QVERIFY2(f.window->rect().contains(control->geometry()), qPrintable(control->objectName()));
        for (QWidget* other : controls) {
            // A control would intersect itself, so it is skipped. The closest case is Frame2 with
            // four divisions: it reaches down to y 273 while the Close button starts at 256, and
            // only the gap from x 353 to 400 + extra keeps them apart.
            if (other != control)
                QVERIFY(!control->geometry().intersects(other->geometry()));
        }
    }
    // No horizontal scrolling: every shown column fits in the grid.
    QVERIFY(!f.grid()->horizontalScrollBar()->isVisible());
}

// A name of 10,000 characters widens the window only as far as the screen goes; the tip holds
// the name whole.
void StandingsWindowTest::aNameLongerThanTheScreenIsWide()
{
    const QString name(10000, QLatin1Char('W'));
    QList<QVariantList> rows = league;
    // Row 0 is an AFC East team, so the long name is in the grid as soon as the window opens. The
    // change is made in a copy, and the shared league stays as it was for the other tests.
    rows[0][0] = name;
    StandingsFixture f({WeekFolderFixture::weekTable(9), WeekFolderFixture::standingsTable(rows)});
    // The window must have grown past its base width of 506 and yet stop at the screen's available
    // width, with the Close button still inside it.
    QVERIFY(f.window->width() > 506);
    QVERIFY(f.window->width() <= f.window->screen()->availableGeometry().width());
    QVERIFY(f.window->rect().contains(f.find<QWidget>("Command1")->geometry()));
    QCOMPARE(f.teams().first(), name);
    QCOMPARE(f.grid()->model()->index(0, teamColumn()).data(Qt::ToolTipRole).toString(), name);
}

void StandingsWindowTest::divisionsOfNeitherAlignmentAreReported()
{
    // The league already has East, Central and West. One row with North makes a set that fits
    // neither alignment: Central is missing from the one and North from the other.
    QList<QVariantList> mixed = league;
    mixed << QVariantList{"Detroit Lions", "NFC", "North", 1,     0,     0,   20, 10,
                          "1-0",           "0-0", "0-0",   "1-0", "0-0", "W1"};
    StandingsFixture f({WeekFolderFixture::weekTable(9), WeekFolderFixture::standingsTable(mixed)});
    // For such a file the window falls back to the three classic options and leaves the grid
    // empty, although rows for AFC East are there.
    QCOMPARE(shownDivisionOptions(f),
             QStringList({"Option3 East", "Option4 Central", "Option5 West"}));
    QCOMPARE(f.grid()->model()->rowCount(), 0);
    QCOMPARE(f.boxes.boxes.size(), 1);
    // The message lists the divisions in an order of its own, East, North, Central, West, and not
    // as the file has them, where North comes last.
    QCOMPARE(f.boxes.boxes[0].text,
             QStringLiteral("Table Standings in football.drb holds the divisions East, North, "
                            "Central and West, which mix the league's two alignments (East, "
                            "Central and West; East, North, South and West)."));
    QCOMPARE(f.boxes.boxes[0].title, QStringLiteral("Standings"));
}

// Supplies main() with a QApplication and runs the slots. The .moc file is included at the end
// because a Q_OBJECT class defined in a .cpp file needs its generated code compiled after the
// definition.
QTEST_MAIN(StandingsWindowTest)
#include "tst_standingswindow.moc"
