/*
 * Checks the window of graded past weeks on week files written anew for each test. The fixture
 * writes the files, opens them as a WeekFolder and starts a main window on it; a test then usually
 * opens the window through open(), which returns at once, or by the menu action, which waits until
 * the window closes. The figures come from gradeArchive, which sets the archived sheets against
 * the games of football.drb. Controls are found by object name and judged by what they show.
 * Message boxes go to a recorder, and open() replaces printing by a counter.
 */
#include "focuschain.h"
#include "gridtext.h"
#include "modalwindowcloser.h"
#include "pastweeks2022.h"
#include "recordingmessageboxes.h"
#include "weekfiles.h"

#include "data/weekfolder.h"
#include "prediction/randomsource.h"
#include "savedgames/gradedfields.h"
#include "savedgames/pastweekswindow.h"
#include "savedgames/printpreviews.h"
#include "shell/mainwindow.h"
#include "widgets/centerform.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QtTest>

using namespace quorvane;

namespace {
// Margin errors that add up to 47 over seven games give 47 / 7 = 6.71, shown as 6.7. Covers are
// judged against the line and winners by the result alone, so the two counts need not agree.
const QString week9Totals =
    QStringLiteral("7 of 7 games graded, 4 winners picked, mean margin error 6.7, covers 4-1, "
                   "1 push");
// The two errors are 15 and 9 points, so the mean is 24 / 2 = 12.0. Without a push the sentence
// leaves that clause out, while the grid of sheets shows a 0.
const QString week10Totals =
    QStringLiteral("2 of 2 games graded, 1 winner picked, mean margin error 12.0, covers 1-0");

// The program on a 2022 week folder, as it starts in week 11: results through week 10, the
// sheets of weeks 9 and 10 archived.
struct PastWeeksFixture {
    PastWeeksFixture()
        : PastWeeksFixture([](WeekFolderFixture& weekFiles) {
              pastWeeks2022::writeFolder(weekFiles.path(), 10);
          })
    {
    }
    // Takes the writer of the week files so that a test can put other files in place. The writer
    // has to run first: the WeekFolder is made from the path, and the main window from the
    // WeekFolder.
    template <typename Write> explicit PastWeeksFixture(Write write)
    {
        write(files);
        folder = std::make_unique<WeekFolder>(files.path());
        mainWindow = std::make_unique<MainWindow>(*folder, random, boxes);
        mainWindow->show();
    }

    // The window as the main window opens it, but shown without waiting on it.
    std::unique_ptr<PastWeeksWindow> open()
    {
        // Grades the archive afresh at each call. The print callback only counts, so a click on
        // Print opens no preview that would hold up the test. The tests declare the returned
        // window after their fixture, so it is destroyed before the main window it was given.
        auto window = std::make_unique<PastWeeksWindow>(
            gradeArchive(folder->savedGames().archivedSheets(), folder->football().games(),
                         folder->football().season()),
            [this](QWidget*) { ++printed; }, mainWindow.get());
        window->show();
        return window;
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // main window goes before the boxes, the random source and the folder it was made with, and
    // the folder before its files.
    WeekFolderFixture files;
    std::unique_ptr<WeekFolder> folder;
    RandomSource random;
    RecordingMessageBoxes boxes;
    std::unique_ptr<MainWindow> mainWindow;
    int printed = 0;
};

// Searches the children at every depth for a T of that object name. A missing control, or one of
// another class, ends the program with its name, so callers use the result without a null check.
template <typename T> T* child(const QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control named %s", name);
    return found;
}
} // namespace

class PastWeeksWindowTest : public QObject {
    Q_OBJECT

private slots:
    void windowAsLaidOut();
    void theWindowIsResizedByItsLayout();
    void theWindowFitsTheScreen();
    void eachModelIsGradedApart();
    void listsTheSheetsAndOpensOnTheLatest();
    void choosingASheetShowsItsGames();
    void printRunsTheReport();
    void openedFromTheMenu();
    void withoutAGamesTable();
    void nothingArchivedYet();
    void aDamagedGamesTableOpensNothing();
};

void PastWeeksWindowTest::windowAsLaidOut()
{
    PastWeeksFixture f;
    const auto window = f.open();
    QCOMPARE(window->objectName(), QStringLiteral("frmPastWeeks"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Past Weeks"));
    QVERIFY(!(window->windowFlags() & Qt::WindowMinimizeButtonHint));

    auto* sheets = child<QTableView>(window.get(), "grdSheets");
    auto* games = child<QTableView>(window.get(), "grdGames");
    QCOMPARE(sheets->accessibleName(), QStringLiteral("Weeks archived"));
    QCOMPARE(games->accessibleName(), QStringLiteral("Graded games"));
    QCOMPARE(child<QLabel>(window.get(), "lblSheets")->buddy(), sheets);
    QCOMPARE(child<QLabel>(window.get(), "lblGames")->buddy(), games);
    QCOMPARE(child<QPushButton>(window.get(), "cmdPrint")->text(), QStringLiteral("&Print"));
    QCOMPARE(child<QPushButton>(window.get(), "cmdClose")->text(), QStringLiteral("&Close"));
    QVERIFY(child<QPushButton>(window.get(), "cmdClose")->isDefault());
    for (QTableView* grid : {sheets, games}) {
        QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(!grid->tabKeyNavigation()); // Tab goes on to the next control
    }
    QCOMPARE(tabStops(sheets, 4), QStringList({"grdSheets", "grdGames", "cmdPrint", "cmdClose"}));

    // A week's sixteen games fit without scrolling.
    QVERIFY(games->viewport()->height() >= 16 * games->verticalHeader()->defaultSectionSize());
    // Every column fits its widest cell.
    for (QAbstractItemView* grid : {sheets, games}) {
        for (int column = 0; column < grid->model()->columnCount(); ++column) {
            QVERIFY(static_cast<QTableView*>(grid)->columnWidth(column) >=
                    grid->sizeHintForColumn(column));
        }
    }
}

// The window can be made larger, and as small as a screen of 1024 by 768 at twice the scale
// (512 by 384): the grids take what room there is, the buttons stay at the bottom right.
void PastWeeksWindowTest::theWindowIsResizedByItsLayout()
{
    PastWeeksFixture f;
    const auto window = f.open();
    QVERIFY(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    QVERIFY(window->maximumSize().width() > 2000);
    // A limit of 480 by 320 leaves 32 by 64 of the 512 by 384 for the frame and the title bar.
    const QSize smallest = window->minimumSizeHint();
    QVERIFY2(smallest.width() <= 480 && smallest.height() <= 320,
             qPrintable(QStringLiteral("%1x%2").arg(smallest.width()).arg(smallest.height())));

    auto* games = child<QTableView>(window.get(), "grdGames");
    auto* close = child<QPushButton>(window.get(), "cmdClose");
    for (const QSize size : {QSize(480, 320), QSize(1200, 900)}) {
        window->resize(size);
        // The layout may still be waiting for a posted event after the resize. Both calls bring it
        // up to date, or the positions read below could be those of the size before.
        QCoreApplication::sendPostedEvents();
        window->layout()->activate();
        QCOMPARE(window->size(), size);
        // QRect's right() and bottom() name the last pixel inside, hence the 1; the 8 is the
        // margin. At 480 by 320 the button must end at 471 and 311, at 1200 by 900 at 1191 and
        // 891.
        QCOMPARE(close->geometry().right(), size.width() - 1 - 8);
        QCOMPARE(close->geometry().bottom(), size.height() - 1 - 8);
        QVERIFY(games->width() >= size.width() - 2 * 8);
        QVERIFY(games->geometry().bottom() < close->geometry().top());
    }
}

// A window larger than the screen it opens on is made as large as the screen can show, title
// bar and frame included; one that fits keeps its size.
void PastWeeksWindowTest::theWindowFitsTheScreen()
{
    PastWeeksFixture f;
    const auto window = f.open();
    const QRect screen = window->screen()->availableGeometry();
    window->resize(screen.size() * 2);
    fitToScreen(window.get());
    // On a screen with 1920 by 1040 available, the width must come out from 1889 to 1919 and the
    // height below 1024: room for the frame and title bar, without giving up much more width than
    // they need.
    QVERIFY(window->width() < screen.width());
    QVERIFY(window->height() < screen.height() - 16);
    QVERIFY(window->width() > screen.width() - 32);

    window->resize(500, 400);
    fitToScreen(window.get());
    QCOMPARE(window->size(), QSize(500, 400));
}

void PastWeeksWindowTest::listsTheSheetsAndOpensOnTheLatest()
{
    PastWeeksFixture f;
    const auto window = f.open();
    auto* sheets = child<QTableView>(window.get(), "grdSheets");
    QCOMPARE(captions(sheets), QStringList({"Week", "Season", "Archived", "Games", "Graded",
                                            "Winners", "Mean Error", "Covers", "Pushes"}));
    QCOMPARE(gridRows(sheets),
             QList<QStringList>({
                 {"9", "2022", "2022-11-07 18:30", "7", "7", "4", "6.7", "4-1", "1"},
                 {"10", "2022", "2022-11-14 09:05", "2", "2", "1", "12.0", "1-0", "0"},
             }));
    QCOMPARE(sheets->currentIndex().row(), 1);
    QCOMPARE(sheets->model()->index(0, 0).data(Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignRight | Qt::AlignVCenter));

    auto* games = child<QTableView>(window.get(), "grdGames");
    QCOMPARE(captions(games),
             QStringList({"Home Team", "Visiting Team", "Predicted", "Home Line", "Visiting Line",
                          "Edge", "Pick", "Result", "Winner", "Margin Error", "Cover"}));
    // Miami's predicted margin of 7 against a line of 4 leaves an edge of 3, so Miami is picked;
    // it won by 22, an error of 15, and covered. Buffalo's margin of 6 against a line of 6 leaves
    // no edge, so pick and cover stay empty, yet the result is graded: -3 against 6 is an error of
    // 9.
    QCOMPARE(gridRows(games), QList<QStringList>({
                                  {"Miami Dolphins", "Cleveland Browns", "27-20", "-4", "", "3",
                                   "Miami Dolphins", "39-17", "yes", "15", "covered"},
                                  {"Buffalo Bills", "Minnesota Vikings", "27-21", "", "6", "0", "",
                                   "30-33", "no", "9", ""},
                              }));
    QCOMPARE(child<QLabel>(window.get(), "lblGames")->text(), "&Games of week 10: " + week10Totals);
    // The season's mean is taken over the games, not over the weeks' means: (47 + 24) / 9 = 7.9,
    // where the mean of 6.7 and 12.0 would be 9.35.
    QCOMPARE(child<QLabel>(window.get(), "lblSeason")->text(),
             QStringLiteral("Season: 9 of 9 games graded, 5 winners picked, mean margin error "
                            "7.9, covers 5-1, 1 push."));
    QVERIFY(child<QPushButton>(window.get(), "cmdPrint")->isEnabled());
}

void PastWeeksWindowTest::choosingASheetShowsItsGames()
{
    PastWeeksFixture f;
    const auto window = f.open();
    auto* sheets = child<QTableView>(window.get(), "grdSheets");
    auto* games = child<QTableView>(window.get(), "grdGames");
    auto* label = child<QLabel>(window.get(), "lblGames");

    sheets->setFocus();
    QTest::keyClick(sheets, Qt::Key_Up);
    QCOMPARE(label->text(), "&Games of week 9: " + week9Totals);
    QCOMPARE(games->model()->rowCount(), 7);
    // Margins count from the home side: -3 with the visitor giving 2 leaves an edge of -1, which
    // picks the visitor. The score is shown in the sheet's order of teams, so the result is -7, an
    // error of 4, and a win by 7 covers the 2.
    QCOMPARE(gridRows(games).at(5),
             QStringList({"Las Vegas Raiders", "Jacksonville Jaguars", "21-24", "", "-2", "-1",
                          "Jacksonville Jaguars", "20-27, sides reversed", "yes", "4", "covered"}));
    QCOMPARE(gridRows(games).at(6),
             QStringList({"Washington Commanders", "Minnesota Vikings", "23-20", "-1", "", "2",
                          "Washington Commanders", "17-20", "no", "6", "not covered"}));

    const QRect lastRow = sheets->visualRect(sheets->model()->index(1, 0));
    // An item view takes mouse clicks on its viewport, and visualRect gives the viewport's
    // coordinates.
    QTest::mouseClick(sheets->viewport(), Qt::LeftButton, {}, lastRow.center());
    QCOMPARE(label->text(), "&Games of week 10: " + week10Totals);
    QCOMPARE(games->model()->rowCount(), 2);
}

void PastWeeksWindowTest::printRunsTheReport()
{
    PastWeeksFixture f;
    const auto window = f.open();
    QTest::mouseClick(child<QPushButton>(window.get(), "cmdPrint"), Qt::LeftButton);
    QCOMPARE(f.printed, 1);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
}

// View -> Past Weeks opens the window modally; its Print opens the preview of the graded
// report; Close returns to the main window.
void PastWeeksWindowTest::openedFromTheMenu()
{
    PastWeeksFixture f;
    QString opened;
    int rows = -1;
    QString preview;
    int pages = -1;
    // The timer has to be set before the trigger: trigger() does not return while the modal window
    // is open, and the timer fires in that window's event loop. What is needed later is copied
    // out; a -1 or an empty string left over means the timer's code did not get that far.
    QTimer::singleShot(0, [&] {
        QWidget* window = QApplication::activeModalWidget();
        QVERIFY(window);
        opened = window->objectName();
        rows = child<QTableView>(window, "grdSheets")->model()->rowCount();
        // Made before the click, because the preview is modal too and would otherwise keep the
        // click from returning.
        ModalWindowCloser closer;
        QTest::mouseClick(child<QPushButton>(window, "cmdPrint"), Qt::LeftButton);
        preview = closer.objectName;
        pages = closer.pageCount;
        QTest::mouseClick(child<QPushButton>(window, "cmdClose"), Qt::LeftButton);
    });
    child<QAction>(f.mainWindow.get(), "mnuPastWeeks")->trigger();
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(opened, QStringLiteral("frmPastWeeks"));
    QCOMPARE(rows, 2);
    QCOMPARE(preview, gradedReportPreviewName);
    QCOMPARE(pages, 1);
    QVERIFY(f.boxes.boxes.isEmpty());
}

void PastWeeksWindowTest::withoutAGamesTable()
{
    PastWeeksFixture f([](WeekFolderFixture& weekFiles) {
        pastWeeks2022::writeFolder(weekFiles.path(), 10);
        // The week's football.drb as files made before the Games table have it.
        weekFiles.writeFootball({WeekFolderFixture::weekTable(11)});
    });
    const auto window = f.open();
    QCOMPARE(child<QLabel>(window.get(), "lblSeason")->text(), gradedMessages::noGamesTable);
    QCOMPARE(child<QTableView>(window.get(), "grdSheets")->model()->rowCount(), 2);
    // Lines, edge and pick need only the sheet and stay as they are with a Games table; result,
    // winner, margin error and cover need a score and are empty.
    QCOMPARE(gridRows(child<QTableView>(window.get(), "grdGames")).at(0),
             QStringList({"Miami Dolphins", "Cleveland Browns", "27-20", "-4", "", "3",
                          "Miami Dolphins", "", "", "", ""}));
    QCOMPARE(child<QLabel>(window.get(), "lblGames")->text(),
             QStringLiteral("&Games of week 10: 0 of 2 games graded"));
}

void PastWeeksWindowTest::nothingArchivedYet()
{
    PastWeeksFixture f([](WeekFolderFixture& weekFiles) {
        writeDemoSeasonWeek(weekFiles.path(), 2022, 10, WeekFileFormat::Sqlite);
    });
    const auto window = f.open();
    QCOMPARE(child<QLabel>(window.get(), "lblSeason")->text(), gradedMessages::noSheets);
    QCOMPARE(child<QTableView>(window.get(), "grdSheets")->model()->rowCount(), 0);
    QCOMPARE(child<QTableView>(window.get(), "grdGames")->model()->rowCount(), 0);
    QCOMPARE(child<QLabel>(window.get(), "lblGames")->text(), QStringLiteral("&Games"));
    QVERIFY(!child<QPushButton>(window.get(), "cmdPrint")->isEnabled());
}

void PastWeeksWindowTest::aDamagedGamesTableOpensNothing()
{
    PastWeeksFixture f([](WeekFolderFixture& weekFiles) {
        pastWeeks2022::writeFolder(weekFiles.path(), 10);
        Table games = WeekFolderFixture::gamesTable({});
        // Column 3 is HomeScore, the name the message gives it. It is made a text column to hold
        // words instead of a number; the row in the message counts from 1.
        games.columns[3].type = ColumnType::Text;
        games.rows << QVariantList{9,  "Chicago Bears", "Miami Dolphins", "32 points",
                                   35, QVariant(),      QVariant(),       false};
        weekFiles.writeFootball({WeekFolderFixture::weekTable(11), games});
    });
    // No timer is needed here: the message box is recorded instead of shown. The closer's empty
    // name afterwards tells that no modal window came up.
    ModalWindowCloser closer;
    child<QAction>(f.mainWindow.get(), "mnuPastWeeks")->trigger();
    QCOMPARE(closer.objectName, QString());
    QCOMPARE(f.boxes.boxes.size(), 1);
    QCOMPARE(f.boxes.boxes[0].text,
             QStringLiteral("Table Games in football.drb, row 1: the HomeScore \"32 points\" is "
                            "not a whole number from 0 to 200."));
    QCOMPARE(f.boxes.boxes[0].title, QStringLiteral("Quorvane"));
}

void PastWeeksWindowTest::eachModelIsGradedApart()
{
    // Week 9 predicted by the season averages, week 10 by the ratings, and one game of week 9
    // saved before the model was recorded, which counts in the season alone.
    PastWeeksFixture f;
    QList<ArchivedSheet> sheets = f.folder->savedGames().archivedSheets();
    for (SavedGame& game : sheets[0].games)
        game.model = QStringLiteral("Season Averages");
    for (SavedGame& game : sheets[1].games)
        game.model = QStringLiteral("Ratings");
    const GradedArchive both =
        gradeArchive(sheets, f.folder->football().games(), f.folder->football().season());
    QCOMPARE(both.seasonByModel.size(), 2);
    // Season Averages comes first, as its week does, although Ratings would come first by name.
    QCOMPARE(both.seasonByModel[0].model, QStringLiteral("Season Averages"));
    QCOMPARE(totalsSentence(both.seasonByModel[0].totals), week9Totals);
    QCOMPARE(both.seasonByModel[1].model, QStringLiteral("Ratings"));
    QCOMPARE(totalsSentence(both.seasonByModel[1].totals), week10Totals);

    sheets[0].games[0].model.clear();
    const GradedArchive archive =
        gradeArchive(sheets, f.folder->football().games(), f.folder->football().season());
    // Week 9's seven games less the one without a model leave 6 for Season Averages, while the
    // season keeps 7 + 2 = 9.
    QCOMPARE(archive.seasonByModel[0].totals.games, 6);
    QCOMPARE(archive.season.games, 9);
    // The label is read without showing the window, so its text has to be complete once the
    // constructor is done.
    PastWeeksWindow window(archive, [](QWidget*) {});
    const QStringList lines = child<QLabel>(&window, "lblSeason")->text().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], "Season: " + totalsSentence(archive.season) + ".");
    QCOMPARE(lines[1], "Season Averages: " + totalsSentence(archive.seasonByModel[0].totals) + ".");
    QCOMPARE(lines[2], "Ratings: " + week10Totals + ".");
}

QTEST_MAIN(PastWeeksWindowTest)
#include "tst_pastweekswindow.moc"
