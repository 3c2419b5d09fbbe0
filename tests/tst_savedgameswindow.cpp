/*
 * Drives the saved-games window as a user would, with clicks, keys and timers, and checks the
 * result in the grid, in the table behind it and in the messages asked. The tests build their own
 * week folder, store and windows, so no saved game passes from one test to the next. Most work on
 * the window alone, with a recorder in place of real message boxes and a counter in place of
 * printing; the rest open it from the main window to check printing and what happens when it
 * closes. Where a modal window blocks the test, the steps inside it are queued on a zero timer
 * before the call that opens it. The expected sizes depend on the program's font, which is set up
 * once before the first test.
 */
#include "focuschain.h"
#include "mainwindowfixture.h"
#include "modalwindowcloser.h"
#include "toolrun.h"
#include "data/datafiles.h"
#include "data/sqliteconnection.h"
#include "report/reporttemplate.h"
#include "savedgames/printpreviews.h"
#include "savedgames/savedgamefields.h"
#include "savedgames/savedgamesmodel.h"
#include "savedgames/savedgameswindow.h"
#include "widgets/programlook.h"

#include <QAction>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <limits>

using namespace quorvane;

namespace {
const QList<WeekFolderFixture::Team> league{{1, "Home Club", 24.5, 17.0, 3.0, -1.0},
                                            {2, "Road Club", 20.0, 21.5, 1.0, 0.0}};

// The three games cover the ways lines can be saved: both, the visiting line alone, and the home
// line alone. The fields run home team, visiting team, their two points, then the two lines, while
// the grid shows each team beside its own points and line.
const QList<SavedGame> threeGames{
    {"Miami Dolphins", "Buffalo Bills", "24", "17", -4.0, 3.0},
    {"Dallas Cowboys", "New York Giants", "20", "21", std::nullopt, 6.5},
    {"Oakland Raiders", "Denver Broncos", "27", "13", -7.0, std::nullopt},
};

// A full week of today's league: sixteen games, each club in one, with the longest names.
QList<SavedGame> sixteenGames()
{
    // Each club stands here once. A repeated name would make a later save replace the earlier
    // game, and there would be fewer than sixteen.
    const QStringList clubs{
        "Jacksonville Jaguars", "Washington Commanders", "Tampa Bay Buccaneers",
        "Los Angeles Chargers", "San Francisco 49ers",   "New England Patriots",
        "Pittsburgh Steelers",  "Philadelphia Eagles",   "Indianapolis Colts",
        "Cincinnati Bengals",   "Kansas City Chiefs",    "Minnesota Vikings",
        "Green Bay Packers",    "New Orleans Saints",    "Carolina Panthers",
        "Las Vegas Raiders",    "Los Angeles Rams",      "Arizona Cardinals",
        "Seattle Seahawks",     "Tennessee Titans",      "Baltimore Ravens",
        "Cleveland Browns",     "Houston Texans",        "Denver Broncos",
        "Atlanta Falcons",      "Dallas Cowboys",        "New York Giants",
        "New York Jets",        "Miami Dolphins",        "Buffalo Bills",
        "Chicago Bears",        "Detroit Lions",
    };
    QList<SavedGame> games;
    // Neighbours in the list are paired, so its length must be even: 32 names give i = 0, 2, ...
    // 30 and sixteen games.
    for (int i = 0; i < clubs.size(); i += 2)
        games << SavedGame{clubs[i], clubs[i + 1], "24", "17", -3.0, std::nullopt};
    return games;
}

// The saved-games window over a store of its own, as the main window opens it.
struct SavedGamesFixture {
    // The order matters: the week's files must exist before the folder is opened on them, and the
    // games must be in the store before the window is built and shown. A test that changes the
    // table behind the window's back has to build a new window to see the change.
    explicit SavedGamesFixture(const QList<SavedGame>& games)
    {
        files.write(9, league);
        folder = std::make_unique<WeekFolder>(files.path());
        for (const SavedGame& game : games)
            folder->savedGames().add(game);
        // The window works on the fixture's own recorder, so a test can set the answer after the
        // window is open and read what was asked. The print callback captures this, so the fixture
        // must stay where it was built.
        window = std::make_unique<SavedGamesWindow>(folder->savedGames(), boxes,
                                                    [this](QWidget*) { ++printed; });
        window->show();
    }

    // Children are found by object name; a name that is not there gives a null pointer, which the
    // tests do not check before use.
    QTableView* grid() const { return window->findChild<QTableView*>("DBGrid1"); }
    QPushButton* button(const char* name) const { return window->findChild<QPushButton*>(name); }
    // Gives the text as displayed, by model column. Column 0 is the hidden row id, so the visible
    // cells are columns 1 to 6.
    QString cell(int row, int column) const
    {
        return grid()->model()->index(row, column).data().toString();
    }

    // Members are destroyed from the last to the first: the window goes before the message boxes
    // and the store it uses, and the folder goes before the files it was opened on. Keep this
    // order when adding members.
    WeekFolderFixture files;
    std::unique_ptr<WeekFolder> folder;
    RecordingMessageBoxes boxes;
    std::unique_ptr<SavedGamesWindow> window;
    int printed = 0;
};
} // namespace

// Qt Test finds the private slots by itself and runs each as a test, so a new test needs nothing
// but its declaration here and its body. It calls initTestCase first, once.
class SavedGamesWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void windowAsLaidOut();
    void gridColumns();
    void gridShowsTheGamesInTableOrder();
    void openingEmpty();
    void answeringNoKeepsEverything();
    void returnAnswersNo();
    void clearingThreeGames();
    void deleteRemovesTheSelectedGame();
    void typingIntoACellChangesNothing();
    void printRunsTheReport();
    void clearSavedGamesOnAnEmptyTable();
    void mainWindowChecksAgainWhenTheWindowCloses();
    void printSavedGamesOpensThePreview();
    void printInTheWindowOpensThePreview();
    void hostileSavedGamesAreShownSoundly();
    void printWithoutAReportUsesTheBuiltInLayout();
    void tabLeavesTheGrid();
    void carriesNoIcon();
    void rowSelectorsAreReadable();
    void teamColumnsShowWholeNames();
    void aNameLongerThanTheScreenIsWide();
    void eachRowTellsItsEdge();
};

// The windows are drawn for the program's own font.
void SavedGamesWindowTest::initTestCase()
{
    // This must come before any window is made: team columns and row selectors are sized from
    // measured text, and another font would change the widths.
    setUpProgramLook();
}

void SavedGamesWindowTest::windowAsLaidOut()
{
    SavedGamesFixture f(threeGames);
    QCOMPARE(f.window->objectName(), QStringLiteral("Form2"));
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Games Saved to Be Printed"));
    QCOMPARE(f.window->size(), QSize(480, 396));
    // Equal minimum and maximum sizes are what make the window impossible to resize.
    QCOMPARE(f.window->minimumSize(), f.window->maximumSize());
    QVERIFY(!(f.window->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(f.window->windowFlags() & Qt::WindowMaximizeButtonHint));
    // The grid is one pixel wider than the window's 480, so its right edge falls outside.
    QCOMPARE(f.grid()->geometry(), QRect(0, 0, 481, 321));
    QCOMPARE(f.button("Command1")->geometry(), QRect(80, 344, 81, 25));
    QCOMPARE(f.button("Command3")->geometry(), QRect(192, 344, 81, 25));
    QCOMPARE(f.button("Command2")->geometry(), QRect(320, 344, 81, 25));
    QCOMPARE(f.button("Command1")->text(), QStringLiteral("&Print"));
    QCOMPARE(f.button("Command3")->text(), QStringLiteral("&Clear Games"));
    QCOMPARE(f.button("Command2")->text(), QStringLiteral("&Close"));
    QCOMPARE(f.grid()->palette().color(QPalette::Base), QColor(255, 255, 225));
    QVERIFY(f.grid()->horizontalHeader()->isVisible());
    QVERIFY(f.grid()->verticalHeader()->isVisible());
    QCOMPARE(f.grid()->accessibleName(), QStringLiteral("Saved games"));

    // The tab order is not the order on screen: from left to right the buttons are Command1,
    // Command3 and Command2, but Tab reaches Command2 first.
    QCOMPARE(tabStops(f.grid(), 4), QStringList({"DBGrid1", "Command2", "Command1", "Command3"}));
}

void SavedGamesWindowTest::gridColumns()
{
    SavedGamesFixture f(threeGames);
    const QStringList captions{"Home Team", "", "Home Line", "VisitingTeam", "", "Visiting Line"};
    // These widths are in units of which fifteen make a pixel, so 1545 stands for 103 pixels and
    // 495 for 33. All six divide without remainder. The names in threeGames fit, so the team
    // columns keep this base width here.
    const QList<int> widths{1545, 495, 1005, 1545, 750, 1170};
    QVERIFY(f.grid()->isColumnHidden(0)); // the row id
    for (int i = 0; i < captions.size(); ++i) {
        // The captions start at the first visible column, one past the hidden row id, so
        // captions[0] belongs to model column 1.
        const int column = i + 1;
        QVERIFY(!f.grid()->isColumnHidden(column));
        QCOMPARE(f.grid()->model()->headerData(column, Qt::Horizontal).toString(), captions[i]);
        QCOMPARE(f.grid()->columnWidth(column), widths[i] / 15);
    }
}

void SavedGamesWindowTest::gridShowsTheGamesInTableOrder()
{
    SavedGamesFixture f(threeGames);
    QCOMPARE(f.grid()->model()->rowCount(), 3);
    // Whole lines appear without decimals (-4.0 as "-4"), halves keep theirs, and a line that was
    // not saved is an empty cell, not a zero.
    const QList<QStringList> rows{
        {"Miami Dolphins", "24", "-4", "Buffalo Bills", "17", "3"},
        {"Dallas Cowboys", "20", "", "New York Giants", "21", "6.5"},
        {"Oakland Raiders", "27", "-7", "Denver Broncos", "13", ""},
    };
    for (int row = 0; row < rows.size(); ++row) {
        QStringList cells;
        for (int column = 1; column <= 6; ++column)
            cells << f.cell(row, column);
        QCOMPARE(cells, rows[row]);
    }
}

void SavedGamesWindowTest::openingEmpty()
{
    SavedGamesFixture f({});
    QCOMPARE(f.grid()->model()->rowCount(), 0);
    // With no games there is nothing to clear or print, but the window must still be possible to
    // close.
    QVERIFY(!f.button("Command3")->isEnabled());
    QVERIFY(!f.button("Command1")->isEnabled());
    QVERIFY(f.button("Command2")->isEnabled());
}

void SavedGamesWindowTest::answeringNoKeepsEverything()
{
    SavedGamesFixture f(threeGames);
    f.boxes.answer = false;
    QTest::mouseClick(f.button("Command3"), Qt::LeftButton);
    // Exactly one question is asked, and both the table and the buttons must be as they were
    // before it.
    QCOMPARE(f.boxes.boxes.size(), 1);
    QCOMPARE(f.boxes.boxes[0].text,
             QStringLiteral("Are you sure you want to clear the saved games?"));
    QCOMPARE(f.boxes.boxes[0].title, QStringLiteral("Clear Games"));
    QVERIFY(f.boxes.boxes[0].question);
    QCOMPARE(f.boxes.boxes[0].defaultAnswer, MessageBoxes::Default::No);
    QCOMPARE(f.folder->savedGames().count(), 3);
    QCOMPARE(f.grid()->model()->rowCount(), 3);
    QVERIFY(f.button("Command3")->isEnabled());
    QVERIFY(f.button("Command1")->isEnabled());
}

// The real question, answered with Return alone, keeps the games: No is its default button.
void SavedGamesWindowTest::returnAnswersNo()
{
    SavedGamesFixture f(threeGames);
    DialogMessageBoxes realBoxes;
    // A second window on the same store, because the fixture's own one answers through the
    // recorder and would not show a real dialog.
    SavedGamesWindow window(f.folder->savedGames(), realBoxes, [](QWidget*) {});
    window.show();
    QString asked;
    // The click below does not return until the question is answered, so the key press is queued
    // first and runs in the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        // Without a dialog, asked stays empty and the comparison after the click fails, instead of
        // the test crashing on a null pointer.
        if (!box)
            return;
        asked = box->windowTitle();
        QTest::keyClick(box, Qt::Key_Return);
    });
    QTest::mouseClick(window.findChild<QPushButton*>("Command3"), Qt::LeftButton);
    QCOMPARE(asked, QStringLiteral("Clear Games"));
    QCOMPARE(f.folder->savedGames().count(), 3);
    QVERIFY(window.findChild<QPushButton*>("Command3")->isEnabled());
}

void SavedGamesWindowTest::clearingThreeGames()
{
    SavedGamesFixture f(threeGames);
    f.boxes.answer = true;
    QTest::mouseClick(f.button("Command3"), Qt::LeftButton);
    // The store and the grid are checked separately: the games could be gone from one and still be
    // in the other.
    QCOMPARE(f.folder->savedGames().count(), 0);
    QCOMPARE(f.grid()->model()->rowCount(), 0);
    QVERIFY(!f.button("Command3")->isEnabled());
    QVERIFY(!f.button("Command1")->isEnabled());
}

void SavedGamesWindowTest::deleteRemovesTheSelectedGame()
{
    SavedGamesFixture f(threeGames);
    // The header's sections are measured for the click below, so the window must be on screen and
    // laid out first.
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    // Select the second game by its row selector, then press Delete.
    QHeaderView* rowSelectors = f.grid()->verticalHeader();
    // A scroll area takes mouse events on its viewport, not on the header widget itself. The point
    // is the middle of the second section: its top within the viewport plus half its height.
    QTest::mouseClick(rowSelectors->viewport(), Qt::LeftButton, {},
                      QPoint(rowSelectors->width() / 2, rowSelectors->sectionViewportPosition(1) +
                                                            rowSelectors->sectionSize(1) / 2));
    QCOMPARE(f.grid()->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(f.grid()->selectionModel()->selectedRows()[0].row(), 1);
    QTest::keyClick(f.grid(), Qt::Key_Delete);

    // The other two games keep their order, and the third moves up to row 1. Unlike Clear Games,
    // Delete asks no question.
    const QList<SavedGame> left = f.folder->savedGames().games();
    QCOMPARE(left, QList<SavedGame>({threeGames[0], threeGames[2]}));
    QCOMPARE(f.grid()->model()->rowCount(), 2);
    QCOMPARE(f.cell(1, 1), QStringLiteral("Oakland Raiders"));
    QVERIFY(f.boxes.boxes.isEmpty());

    // Delete with nothing selected does nothing.
    f.grid()->clearSelection();
    QTest::keyClick(f.grid(), Qt::Key_Delete);
    QCOMPARE(f.folder->savedGames().count(), 2);
}

void SavedGamesWindowTest::typingIntoACellChangesNothing()
{
    SavedGamesFixture f(threeGames);
    f.grid()->setCurrentIndex(f.grid()->model()->index(0, 1));
    // F2, plain typing and Return are the usual ways to open a cell's editor, fill it and commit
    // it; here none of them may reach the table.
    QTest::keyClick(f.grid(), Qt::Key_F2);
    QTest::keyClicks(f.grid(), "Typed");
    QTest::keyClick(f.grid(), Qt::Key_Return);
    QCOMPARE(f.folder->savedGames().games(), threeGames);
    QCOMPARE(f.cell(0, 1), QStringLiteral("Miami Dolphins"));
    QCOMPARE(f.grid()->editTriggers(), QAbstractItemView::NoEditTriggers);
}

void SavedGamesWindowTest::printRunsTheReport()
{
    SavedGamesFixture f(threeGames);
    QTest::mouseClick(f.button("Command1"), Qt::LeftButton);
    // The window hands printing to the callback it was given, so one click must mean one call.
    QCOMPARE(f.printed, 1);
}

void SavedGamesWindowTest::clearSavedGamesOnAnEmptyTable()
{
    WeekFolderFixture files;
    files.write(9, league);
    WeekFolder folder(files.path());
    // The first call finds an empty table and must pass quietly; the second, after a save, shows
    // that clearing also works on a table that has a game. No window is needed for either.
    folder.savedGames().ClearSavedGames();
    QCOMPARE(folder.savedGames().count(), 0);
    folder.savedGames().add(threeGames[0]);
    folder.savedGames().ClearSavedGames();
    QCOMPARE(folder.savedGames().count(), 0);
}

void SavedGamesWindowTest::mainWindowChecksAgainWhenTheWindowCloses()
{
    MainWindowFixture f(league);
    f.folder->savedGames().add(threeGames[0]);
    auto* print = f.window->findChild<QAction*>("mnnuPrint");
    QVERIFY(print->isEnabled());

    // Clear the games in the window, then close it: the main window's check disables printing.
    f.boxes.answer = true;
    // The action triggered below blocks while the saved-games window is open, so the clicks are
    // queued first. Clearing comes before closing, since it is on closing that the main window
    // looks at the table again.
    QTimer::singleShot(0, [] {
        QWidget* savedGames = QApplication::activeModalWidget();
        QVERIFY(savedGames);
        QCOMPARE(savedGames->objectName(), QStringLiteral("Form2"));
        QTest::mouseClick(savedGames->findChild<QPushButton*>("Command3"), Qt::LeftButton);
        QTest::mouseClick(savedGames->findChild<QPushButton*>("Command2"), Qt::LeftButton);
    });
    f.window->findChild<QAction*>("mnuSaved")->trigger();
    // By now trigger() has returned, which means the window was closed by its own button and left
    // no other modal window behind.
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(f.folder->savedGames().count(), 0);
    QVERIFY(!print->isEnabled());
}

namespace {
// QFile::copy refuses to overwrite, so this works once per folder and before any output.rpt is
// there. A failed QVERIFY leaves just this helper: the test is marked as failed, but the caller
// goes on.
void copyDefaultReport(const WeekFolderFixture& files)
{
    QVERIFY(QFile::copy(QUORVANE_SOURCE_DIR "/resources/output.rpt", files.filePath("output.rpt")));
}
} // namespace

void SavedGamesWindowTest::printSavedGamesOpensThePreview()
{
    MainWindowFixture f(league);
    copyDefaultReport(f.files);
    f.folder->savedGames().add(threeGames[0]);
    // The closer has to exist before the action is triggered, because the preview is modal and
    // must be closed from inside that call. What it recorded is read afterwards.
    ModalWindowCloser closer;
    f.window->findChild<QAction*>("mnnuPrint")->trigger();
    QCOMPARE(closer.objectName, reportPreviewName);
    QCOMPARE(closer.pageCount, 1);
    QVERIFY(f.boxes.boxes.isEmpty());
}

void SavedGamesWindowTest::printInTheWindowOpensThePreview()
{
    MainWindowFixture f(league);
    copyDefaultReport(f.files);
    f.folder->savedGames().add(threeGames[0]);
    QString preview;
    // Two modal windows are nested here: the timer runs inside the saved-games window, and the
    // click on Print opens the preview on top of it. The closer lives only in this lambda, so the
    // name it saw is copied out, and the saved-games window is then closed to let trigger()
    // return.
    QTimer::singleShot(0, [&] {
        QWidget* savedGames = QApplication::activeModalWidget();
        ModalWindowCloser closer;
        QTest::mouseClick(savedGames->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        preview = closer.objectName;
        savedGames->close();
    });
    f.window->findChild<QAction*>("mnuSaved")->trigger();
    QCOMPARE(preview, reportPreviewName);
    QVERIFY(f.boxes.boxes.isEmpty());
}

void SavedGamesWindowTest::printWithoutAReportUsesTheBuiltInLayout()
{
    MainWindowFixture f(league);
    f.folder->savedGames().add(threeGames[0]);
    ModalWindowCloser closer;
    f.window->findChild<QAction*>("mnnuPrint")->trigger();
    QCOMPARE(closer.objectName, reportPreviewName);
    QCOMPARE(closer.pageCount, 1);
    QVERIFY(f.boxes.boxes.isEmpty());
    // The built-in layout is used from within the program; printing must not leave a report file
    // in the user's folder.
    QVERIFY(!QFile::exists(f.files.filePath("output.rpt")));
}

// A saved-games file written by some other program, with what no save of this one writes:
// texts and infinities as lines, quotes and SQL, empty and very long names.
void SavedGamesWindowTest::hostileSavedGamesAreShownSoundly()
{
    const QString sql = QStringLiteral("'); DROP TABLE OutPut; --");
    const QString longName(10000, QLatin1Char('L'));
    const double infinity = std::numeric_limits<double>::infinity();
    // The values stand in the column order of the INSERT below. The finite but huge 1e308 is there
    // to show that large numbers are kept while infinities are not.
    const QList<QVariantList> rows{
        {sql, QString(""), "21", "<b>14</b>", "abc", infinity},
        {longName, "Road Club", "7", "", 1e308, -infinity},
    };
    SavedGamesFixture f({});
    // Writing through the store's connection goes around add(), which takes a SavedGame and so
    // could not put a text such as "abc" in a line. The values are bound, so the SQL in the first
    // name is stored as plain text.
    const SqliteConnection& connection = f.folder->savedGames().connection();
    for (const QVariantList& row : rows) {
        QSqlQuery insert = connection.prepare(
            "INSERT INTO OutPut (HomeTeam, VisitingTeam, PFHomeTeam, PFVisitingTeam, HomeLine, "
            "VisitingLine) VALUES (?, ?, ?, ?, ?, ?)");
        for (const QVariant& value : row)
            insert.addBindValue(value);
        connection.exec(insert, "OutPut");
    }
    // The fixture's window was built on an empty table, so a new one is made to read the rows just
    // inserted.
    f.window = std::make_unique<SavedGamesWindow>(f.folder->savedGames(), f.boxes, [](QWidget*) {});
    f.window->show();

    // The expected cells are in grid order, each team with its points and line. "abc" and both
    // infinities show as blank, like a line that was not saved, and the names come through
    // unchanged.
    const QList<QStringList> shown{
        {sql, "21", "", "", "<b>14</b>", ""},
        {longName, "7", "1e+308", "Road Club", "", ""},
    };
    QCOMPARE(f.grid()->model()->rowCount(), 2);
    for (int row = 0; row < shown.size(); ++row) {
        QStringList cells;
        for (int column = 1; column <= 6; ++column)
            cells << f.cell(row, column);
        QCOMPARE(cells, shown[row]);
    }

    const QList<SavedGame> games = f.folder->savedGames().games();
    QCOMPARE(games[0], (SavedGame{sql, "", "21", "<b>14</b>", std::nullopt, std::nullopt}));
    QCOMPARE(games[1], (SavedGame{longName, "Road Club", "7", "", 1e308, std::nullopt}));
    const QString page = ReportTemplate::builtIn(files::report)
                             .render(savedGamesReportValues(games, 2022), QDateTime(), 9);
    // On the page the markup characters must be escaped, or a team name could change the report's
    // structure: ' becomes &apos; and < becomes &lt;.
    QVERIFY(page.contains(QStringLiteral("&apos;); DROP TABLE OutPut; --")));
    QVERIFY(page.contains(QStringLiteral("&lt;b&gt;14&lt;/b&gt;")));
    QVERIFY(page.contains(longName));

    // The same rows go through the command-line tool. Each has nine fields, empty ones included,
    // so eight commas. The second game has a home line but no visiting points, and its edge and
    // pick are blank too.
    const ToolRun saved = runQuorvaneData({"saved"}, {.folder = f.files.path()});
    QCOMPARE(saved.err(), QString());
    QCOMPARE(
        saved.out(),
        QStringLiteral("HomeTeam,VisitingTeam,PFHomeTeam,PFVisitingTeam,HomeLine,"
                       "VisitingLine,Model,Edge,Pick\n'); DROP TABLE OutPut; --,,21,<b>14</b>,,,,,"
                       "\n") +
            longName + QStringLiteral(",Road Club,7,,1e+308,,,,\n"));
}

// Tab goes from the grid to "&Close", "&Print" and "&Clear Games", as the window's tab order
// says, and Shift+Tab back; the grid does not keep it for moving between cells.
void SavedGamesWindowTest::tabLeavesTheGrid()
{
    SavedGamesFixture f(threeGames);
    // Key focus needs an active window; without this and the wait, focusWidget() could be null or
    // belong elsewhere.
    QApplication::setActiveWindow(f.window.get());
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    f.grid()->setFocus();
    f.grid()->setCurrentIndex(f.grid()->model()->index(0, 1));
    QStringList reached{QApplication::focusWidget()->objectName()};
    // Four steps over four stops bring the focus back to the grid, which proves the chain closed
    // and not just its beginning.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(reached, QStringList({"DBGrid1", "Command2", "Command1", "Command3", "DBGrid1"}));
    QCOMPARE(f.grid()->currentIndex(), f.grid()->model()->index(0, 1)); // the cell stayed

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Command3"));

    // With nothing saved, Print and Clear Games are disabled and Tab passes them by.
    SavedGamesFixture empty({});
    // The second window must be made active in turn, since the first one still has the focus.
    QApplication::setActiveWindow(empty.window.get());
    QVERIFY(QTest::qWaitForWindowActive(empty.window.get()));
    empty.grid()->setFocus();
    QTest::keyClick(empty.grid(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Command2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("DBGrid1"));
}

// Not the program's icon nor any other: what the window system is given is blank.
void SavedGamesWindowTest::carriesNoIcon()
{
    SavedGamesFixture f(threeGames);
    const QIcon icon = f.window->windowIcon();
    // A window without an icon of its own reports the application's, so a different key shows that
    // one was set on purpose.
    QVERIFY(icon.cacheKey() != QApplication::windowIcon().cacheKey());
    for (const QSize size : icon.availableSizes()) {
        const QImage image = icon.pixmap(size).toImage();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(qAlpha(image.pixel(x, y)), 0);
        }
    }
    // With no sizes the loop above would have checked nothing and passed.
    QVERIFY(!icon.availableSizes().isEmpty());
}

// A full week of games fits without scrolling, and each row selector holds its whole number
// with the header's margin on both sides.
void SavedGamesWindowTest::rowSelectorsAreReadable()
{
    SavedGamesFixture f(sixteenGames());
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QHeaderView* rowSelectors = f.grid()->verticalHeader();
    QCOMPARE(rowSelectors->count(), 16);
    QVERIFY(rowSelectors->defaultAlignment() & Qt::AlignHCenter);
    // The margin is asked from the style, so the check holds whatever style is in use. The widest
    // number is 16, so the test covers two digits.
    const int margin =
        rowSelectors->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, rowSelectors);
    for (int row = 0; row < rowSelectors->count(); ++row) {
        const QString number = f.grid()->model()->headerData(row, Qt::Vertical).toString();
        QCOMPARE(number, QString::number(row + 1));
        QVERIFY2(rowSelectors->width() >=
                     rowSelectors->fontMetrics().horizontalAdvance(number) + 2 * margin,
                 qPrintable(number));
        QVERIFY(rowSelectors->sectionSize(row) >= rowSelectors->fontMetrics().height());
    }
    QVERIFY(!f.grid()->verticalScrollBar()->isVisible());
}

// Long names widen both team columns alike; the window widens with the grid, the buttons keep
// to the middle, and nothing needs scrolling sideways.
void SavedGamesWindowTest::teamColumnsShowWholeNames()
{
    SavedGamesFixture f(sixteenGames());
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QTableView* grid = f.grid();
    // QTableView makes sizeHintForColumn protected, while its base class has it public; the cast
    // is there just to be able to call it.
    const auto* view = static_cast<const QAbstractItemView*>(grid);
    const int width = grid->columnWidth(1);
    QVERIFY(width > 1545 / 15);
    QCOMPARE(grid->columnWidth(4), width);
    QVERIFY(width >= view->sizeHintForColumn(1));
    QVERIFY(width >= view->sizeHintForColumn(4));

    // Both team columns grow by the same amount and the window by their sum. If width were 133,
    // each would gain 30 pixels, extra would be 60, the window 540 wide, and each button would
    // move right by 30. Halving extra is exact, as it is twice a whole number.
    const int extra = 2 * (width - 1545 / 15);
    QCOMPARE(f.window->size(), QSize(480 + extra, 396));
    QCOMPARE(f.window->minimumSize(), f.window->maximumSize());
    QCOMPARE(grid->geometry(), QRect(0, 0, 481 + extra, 321));
    QCOMPARE(f.button("Command1")->geometry(), QRect(80 + extra / 2, 344, 81, 25));
    QCOMPARE(f.button("Command3")->geometry(), QRect(192 + extra / 2, 344, 81, 25));
    QCOMPARE(f.button("Command2")->geometry(), QRect(320 + extra / 2, 344, 81, 25));
    QVERIFY(!grid->horizontalScrollBar()->isVisible());
    // The other columns keep their widths.
    QCOMPARE(grid->columnWidth(2), 495 / 15);
    QCOMPARE(grid->columnWidth(6), 1170 / 15);
}

// A name of 10,000 characters widens the window only as far as the screen goes.
void SavedGamesWindowTest::aNameLongerThanTheScreenIsWide()
{
    SavedGamesFixture f(
        {{QString(10000, QLatin1Char('W')), "Buffalo Bills", "24", "17", -3.0, std::nullopt}});
    // Ten thousand wide letters exceed any screen, so the width has to be cut off. The cut applies
    // to both team columns alike and to the drawing alone: the model still gives the full name.
    const int screenWidth = f.window->screen()->availableGeometry().width();
    QVERIFY(f.window->width() > 480);
    QVERIFY(f.window->width() <= screenWidth);
    QCOMPARE(f.grid()->columnWidth(1), f.grid()->columnWidth(4));
    QCOMPARE(f.cell(0, 1), QString(10000, QLatin1Char('W'))); // shown as it is saved
}

// The grid keeps its six columns; each row's tip tells the edge against the line.
void SavedGamesWindowTest::eachRowTellsItsEdge()
{
    // The first game saved before the model was recorded, the others with theirs.
    QList<SavedGame> games = threeGames + QList<SavedGame>{{"Chicago Bears", "Detroit Lions", "17",
                                                            "20", std::nullopt, std::nullopt}};
    // The first game keeps no model, so its tip ends after the line and names none.
    games[1].model = QStringLiteral("Ratings");
    games[2].model = QStringLiteral("Season Averages");
    games[3].model = QStringLiteral("Ratings");
    SavedGamesFixture f(games);
    QTableView* grid = f.grid();
    // Predicted margins 7, -1 and 14 against line margins 4 (the home line counts), 6.5 and 7.
    const QStringList tips{
        "Edge 3: the prediction takes Miami Dolphins against the line.",
        "Edge -7.5: the prediction takes New York Giants against the line. Predicted by Ratings.",
        "Edge 7: the prediction takes Oakland Raiders against the line. Predicted by Season "
        "Averages.",
        "No line saved, so no edge. Predicted by Ratings.",
    };
    // The edge is the predicted home margin less the line's: 7 - 4 = 3, -1 - 6.5 = -7.5 and 14 - 7
    // = 7. A home line is negated first, so -4 counts as 4, and a visiting line is taken as it is.
    // A positive edge takes the home team, a negative one the visitors. For the first game the
    // visiting line of 3 would have given 4, which shows that the home line goes first.
    QCOMPARE(grid->model()->rowCount(), tips.size());
    for (int row = 0; row < tips.size(); ++row) {
        for (int column = SavedGamesModel::HomeTeam; column <= SavedGamesModel::VisitingLine;
             ++column)
            QCOMPARE(grid->model()->index(row, column).data(Qt::ToolTipRole).toString(), tips[row]);
    }
    // Only visible columns are counted, so the model may carry more of them as long as the grid
    // hides them.
    int shown = 0;
    for (int column = 0; column < grid->model()->columnCount(); ++column)
        shown += grid->isColumnHidden(column) ? 0 : 1;
    QCOMPARE(shown, 6);
}

// Widgets need a full QApplication, which this macro creates. The moc file is included after it
// because the class with Q_OBJECT is declared in a source file, not a header.
QTEST_MAIN(SavedGamesWindowTest)
#include "tst_savedgameswindow.moc"
