#include "data/weekfolder.h"
#include "playoffs/playoffchancesmodel.h"
#include "playoffs/playoffchanceswindow.h"
#include "prediction/randomsource.h"
#include "recordingmessageboxes.h"
#include "shell/mainwindow.h"
#include "weekfiles.h"
#include "widgets/programlook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QProgressBar>
#include <QAccessible>
#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

using namespace quorvane;

namespace {
// The week files of 2022 for the week after throughWeek, as build writes them.
struct Week2022 {
    explicit Week2022(int throughWeek)
    {
        writeDemoSeasonWeek(dir.path(), 2022, throughWeek, WeekFileFormat::Sqlite);
        folder = std::make_unique<WeekFolder>(dir.path());
    }
    std::unique_ptr<PlayoffChancesWindow> window() const
    {
        return PlayoffChancesWindow::ofWeek(folder->football(), folder->teams(),
                                            PredictionModel::Ratings, nullptr);
    }

    // Declared before the folder so that it is destroyed after it: QTemporaryDir deletes the week
    // files when it goes.
    QTemporaryDir dir;
    std::unique_ptr<WeekFolder> folder;
};

QPushButton* cancelButton(QWidget* window)
{
    return window->findChild<QPushButton*>("cmdCancel");
}

// Waits until the window shows the end of the run it began: its chances, or that it stopped.
void waitForRun(QWidget* window)
{
    // Cancel is enabled while a run goes, so its being disabled marks the end. Call this only once
    // a run has begun, or the wait is over at once. qWaitFor goes on handling events, without
    // which a background run could not report to the window.
    QVERIFY(QTest::qWaitFor([&] { return !cancelButton(window)->isEnabled(); }, 120'000));
}

QString statusOf(QWidget* window)
{
    return window->findChild<QLabel*>("lblStatus")->text();
}

// The tests keep this pointer from one run to the next: the same model takes the new chances, and
// only its rows move.
const QAbstractItemModel* grid(QWidget* window, const char* name)
{
    return window->findChild<QTableView*>(name)->model();
}

QString cell(const QAbstractItemModel* model, int row, int column)
{
    return model->index(row, column).data().toString();
}

double share(const QAbstractItemModel* model, int row, int column)
{
    // Gives the chance as a number from 0 to 1, for sums and comparisons; cell() gives the
    // percentage as shown, which is too coarse for either.
    return model->index(row, column).data(PlayoffChancesModel::shareRole).toDouble();
}

int rowOf(const QAbstractItemModel* model, const QString& team)
{
    for (int row = 0; row < model->rowCount(); ++row) {
        if (cell(model, row, 0) == team)
            return row;
    }
    // qFatal does not return, so no value has to follow it and callers can rely on a valid row.
    qFatal("no row of %s", qPrintable(team));
}

// The combo box that chooses the result of the home club's game in the first week it is home.
QComboBox* resultChoice(QWidget* window, const QString& home)
{
    auto* tree = window->findChild<QTreeWidget*>("trvWhatIf");
    // The search goes below the top level of the tree. Column 1 holds the home club and column 2
    // the combo box; matches come in the order of the tree, so value(0) is the first of the club's
    // home games.
    QTreeWidgetItem* game =
        tree->findItems(home, Qt::MatchRecursive | Qt::MatchExactly, 1).value(0);
    return qobject_cast<QComboBox*>(tree->itemWidget(game, 2));
}

void choose(QComboBox* combo, const QString& text)
{
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so it
    // is emitted by hand to pass for one. The text has to be in the list: for any other findText
    // gives -1, which leaves the combo box with nothing chosen.
    combo->setCurrentIndex(combo->findText(text));
    emit combo->activated(combo->currentIndex());
}

// Each conference's clubs go by their chance of a playoff place; each chance of one run adds up
// as the seasons do: seven playoff places a conference, one winner of each division, one club
// in each seed.
void verifyChances(const QAbstractItemModel* model)
{
    QCOMPARE(model->rowCount(), 16);
    constexpr int division = 3;
    constexpr int playoffs = 4;
    constexpr int firstSeed = 5;
    double places = 0;
    double titles = 0;
    std::array<double, 7> seeds{};
    for (int row = 0; row < model->rowCount(); ++row) {
        if (row > 0)
            QVERIFY(share(model, row, playoffs) <= share(model, row - 1, playoffs));
        places += share(model, row, playoffs);
        titles += share(model, row, division);
        for (int seed = 0; seed < 7; ++seed)
            seeds[seed] += share(model, row, firstSeed + seed);
    }
    // Over 10,000 seasons a conference gives out 70,000 places, so its 16 shares add up to 70,000
    // / 10,000 = 7, and its four divisions give 4 titles in the same way. The tolerance covers
    // only the rounding of floating-point sums, so the shares must not be rounded for display.
    QVERIFY(qAbs(places - 7) < 1e-9);
    QVERIFY(qAbs(titles - 4) < 1e-9);
    for (const double seed : seeds)
        QVERIFY(qAbs(seed - 1) < 1e-9);
}
} // namespace

class PlayoffChancesWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void opensFromTheViewMenu();
    void withoutGamesTheCommandIsDisabled();
    void whatIfMovesTheChances();
    void whatIfFixesTheResult_data();
    void whatIfFixesTheResult();
    void theKeyboardChoosesAResult();
    void cancelKeepsTheChancesShown();
    void theResultsAreReadOverTheAccessibilityBus();
    void theOtherModel();
    void itOpensOnTheModelOfTheViewMenu();
    void itStaysOpenAndFollowsTheMainWindow();
    void theGridsSortByAnyColumn();
    void anotherNumberOfSeasonsShowsNoChange();
    void theWindowIsResizedByItsLayout();
    void noGameLeft();
    void aClubChosenShowsWhatItNeeds();
};

// QtTest calls this once before the first test, so the windows of all tests are built with the
// program's look in place.
void PlayoffChancesWindowTest::initTestCase()
{
    setUpProgramLook();
}

void PlayoffChancesWindowTest::opensFromTheViewMenu()
{
    const Week2022 week(13);
    RandomSource random;
    RecordingMessageBoxes boxes;
    MainWindow main(*week.folder, random, boxes);
    main.show();
    auto* command = main.findChild<QAction*>("mnuPlayoffChances");
    QVERIFY(command->isEnabled());
    QCOMPARE(command->text(), QStringLiteral("Playoff &Chances"));
    QVERIFY(main.findChild<QMenu*>("mnuView")->actions().contains(command));

    command->trigger();
    // It stays open beside the main window, which goes on working.
    auto* window = main.findChild<QDialog*>("frmPlayoffChances");
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(!window->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    {
        QCOMPARE(window->objectName(), QStringLiteral("frmPlayoffChances"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Playoff Chances"));
        QCOMPARE(window->windowIcon().availableSizes(), programIcon().availableSizes());
        QVERIFY(!window->windowIcon().availableSizes().isEmpty());
        waitForRun(window);
        QVERIFY2(
            QRegularExpression("^10,000 seasons played out from week 14 in \\d+\\.\\d\\d s\\.$")
                .match(statusOf(window))
                .hasMatch(),
            qPrintable(statusOf(window)));
        auto* progress = window->findChild<QProgressBar*>("prgSimulation");
        QCOMPARE(progress->maximum(), 10'000);
        QCOMPARE(progress->value(), 10'000);

        const QAbstractItemModel* afc = grid(window, "grdAFC");
        QStringList captions;
        for (int column = 0; column < afc->columnCount(); ++column)
            captions << afc->headerData(column, Qt::Horizontal).toString();
        QCOMPARE(captions, (QStringList{"Team", "W-L-T", "Wins", "Division", "Playoffs", "Seed 1",
                                        "Seed 2", "Seed 3", "Seed 4", "Seed 5", "Seed 6", "Seed 7",
                                        "Conference", "League", "Change"}));
        verifyChances(afc);
        verifyChances(grid(window, "grdNFC"));
        // Houston (1-10-1) is out, and its letter says so; Philadelphia (11-1) made the playoffs
        // in every season played out, but has not clinched. Nothing changed yet.
        const QAbstractItemModel* nfc = grid(window, "grdNFC");
        const int houston = rowOf(afc, "Houston Texans");
        QCOMPARE(cell(afc, houston, 1), QStringLiteral("1-10-1"));
        QCOMPARE(cell(afc, houston, 4), QStringLiteral("\u2014"));
        QCOMPARE(afc->headerData(houston, Qt::Vertical).toString(), QStringLiteral("e"));
        QCOMPARE(afc->headerData(houston, Qt::Vertical, Qt::ToolTipRole).toString(),
                 QStringLiteral("e: eliminated from the playoffs"));
        const int philadelphia = rowOf(nfc, "Philadelphia Eagles");
        QCOMPARE(cell(nfc, philadelphia, 4), QStringLiteral(">99.9%"));
        QCOMPARE(share(nfc, philadelphia, 4), 1.0);
        QCOMPARE(nfc->headerData(philadelphia, Qt::Vertical).toString(), QString());
        for (int row = 0; row < afc->rowCount(); ++row)
            QCOMPARE(cell(afc, row, 14), QString());
    }
    const QPointer<QDialog> closed(window);
    QTest::mouseClick(window->findChild<QAbstractButton*>("cmdClose"), Qt::LeftButton);
    QTRY_VERIFY(!closed);
    QVERIFY(boxes.boxes.isEmpty());
}

void PlayoffChancesWindowTest::withoutGamesTheCommandIsDisabled()
{
    WeekFolderFixture files;
    files.write(9, {{1, "Home Club", 24.5, 17.0, 3.0, -1.0}, {2, "Road Club", 20.0, 21.5, 0, 0}});
    WeekFolder folder(files.path());
    RandomSource random;
    RecordingMessageBoxes boxes;
    MainWindow main(folder, random, boxes);
    auto* command = main.findChild<QAction*>("mnuPlayoffChances");
    QVERIFY(!command->isEnabled());
    QCOMPARE(command->toolTip(),
             QStringLiteral("football.drb holds no table of the season's games: File → New Week "
                            "from Results… makes week files that have one."));
}

void PlayoffChancesWindowTest::whatIfMovesTheChances()
{
    const Week2022 week(13);
    const std::unique_ptr<PlayoffChancesWindow> window = week.window();
    window->show();
    waitForRun(window.get());
    const QAbstractItemModel* nfc = grid(window.get(), "grdNFC");
    const double seattleBefore = share(nfc, rowOf(nfc, "Seattle Seahawks"), 4);

    // Seattle, 7-5, loses at home to Carolina in week 14.
    QComboBox* result = resultChoice(window.get(), "Seattle Seahawks");
    QCOMPARE(result->count(), 4);
    QCOMPARE(result->accessibleName(),
             QStringLiteral("Result of Carolina Panthers at Seattle Seahawks"));
    choose(result, "Visitor wins");
    // The run has begun by the time choose() returns. The waitForRun after it depends on this, as
    // it would otherwise take the end of the first run for the end of this one.
    QVERIFY(cancelButton(window.get())->isEnabled());
    waitForRun(window.get());
    const int seattle = rowOf(nfc, "Seattle Seahawks");
    const int carolina = rowOf(nfc, "Carolina Panthers");
    QVERIFY(share(nfc, seattle, 4) < seattleBefore);
    QVERIFY2(cell(nfc, seattle, 14).startsWith('-'), qPrintable(cell(nfc, seattle, 14)));
    QVERIFY2(cell(nfc, carolina, 14).startsWith('+'), qPrintable(cell(nfc, carolina, 14)));
    QVERIFY(cell(nfc, seattle, 14).endsWith('%'));
    verifyChances(nfc);
    auto* tree = window->findChild<QTreeWidget*>("trvWhatIf");
    // MatchExactly is zero, so MatchRecursive alone finds the same game as resultChoice does.
    // Column 0 is the visitor and column 1 the home club, so Carolina's name is the bold one.
    QTreeWidgetItem* game = tree->findItems("Seattle Seahawks", Qt::MatchRecursive, 1).value(0);
    QVERIFY(game->font(0).bold());
    QVERIFY(!game->font(1).bold());

    // Cleared, the season is played out as at first: Seattle gains back what it lost.
    QTest::mouseClick(window->findChild<QPushButton*>("cmdClearWhatIf"), Qt::LeftButton);
    QCOMPARE(result->currentText(), QStringLiteral("Simulated"));
    waitForRun(window.get());
    // The chance comes back the same only if this run draws the same random numbers as the first.
    // The change is measured from the run just before, the one Seattle lost, so it shows a gain
    // here and not a blank.
    QCOMPARE(share(nfc, rowOf(nfc, "Seattle Seahawks"), 4), seattleBefore);
    QVERIFY(cell(nfc, rowOf(nfc, "Seattle Seahawks"), 14).startsWith('+'));
    QVERIFY(!game->font(0).bold());
}

void PlayoffChancesWindowTest::whatIfFixesTheResult_data()
{
    // Carolina at Seattle in week 14: -1 where a club's projected wins fall once the result is
    // fixed (a loss or a tie where it might have won), +1 where they rise (the win it might
    // have lost). Every other game draws the same numbers as before.
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("seattle");
    QTest::addColumn<int>("carolina");
    QTest::newRow("home wins") << "Home wins" << 1 << -1;
    QTest::newRow("visitor wins") << "Visitor wins" << -1 << 1;
    QTest::newRow("tie") << "Tie" << -1 << -1;
}

void PlayoffChancesWindowTest::whatIfFixesTheResult()
{
    QFETCH(QString, result);
    QFETCH(int, seattle);
    QFETCH(int, carolina);
    const Week2022 week(13);
    const std::unique_ptr<PlayoffChancesWindow> window = week.window();
    window->show();
    waitForRun(window.get());
    const QAbstractItemModel* nfc = grid(window.get(), "grdNFC");
    // Looks the row up at each call, as the second run may have moved the club. The wins are read
    // from the text shown, so a change must be large enough to show there.
    const auto winsOf = [&](const QString& team) {
        return cell(nfc, rowOf(nfc, team), 2).toDouble();
    };
    const double seattleBefore = winsOf("Seattle Seahawks");
    const double carolinaBefore = winsOf("Carolina Panthers");

    choose(resultChoice(window.get(), "Seattle Seahawks"), result);
    waitForRun(window.get());
    // Anything but a rise counts as -1, unchanged wins included; the two checks for inequality
    // below rule that case out.
    QCOMPARE(winsOf("Seattle Seahawks") > seattleBefore ? 1 : -1, seattle);
    QCOMPARE(winsOf("Carolina Panthers") > carolinaBefore ? 1 : -1, carolina);
    QVERIFY(winsOf("Seattle Seahawks") != seattleBefore);
    QVERIFY(winsOf("Carolina Panthers") != carolinaBefore);
    verifyChances(nfc);
    // The club chosen to win stands out in the list; a tie marks both.
    auto* tree = window->findChild<QTreeWidget*>("trvWhatIf");
    QTreeWidgetItem* game = tree->findItems("Seattle Seahawks", Qt::MatchRecursive, 1).value(0);
    // Only the row where the visitor wins has carolina above 0, so the visitor's column is bold
    // there, and seattle does the same for the home club. A tie has -1 for both and is therefore
    // asked for by its text.
    QCOMPARE(game->font(0).bold(), carolina > 0 || result == "Tie");
    QCOMPARE(game->font(1).bold(), seattle > 0 || result == "Tie");
}

void PlayoffChancesWindowTest::theKeyboardChoosesAResult()
{
    // Tab passes the many choices by; Space on a game opens its own. Return is for Close.
    const Week2022 week(13);
    const std::unique_ptr<PlayoffChancesWindow> window = week.window();
    window->show();
    waitForRun(window.get());
    auto* tree = window->findChild<QTreeWidget*>("trvWhatIf");
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QComboBox* result = resultChoice(window.get(), "Seattle Seahawks");
    // The boxes never take the focus from the list, where Up and Down would change a result.
    QCOMPARE(result->focusPolicy(), Qt::NoFocus);
    QVERIFY(window->findChild<QPushButton*>("cmdClose")->isDefault());
    QVERIFY(window->findChild<QLabel*>("lblWhatIf")
                ->text()
                .contains("Click its result, or press Space or Return on the game"));
    tree->setFocus();
    QTreeWidgetItem* seattle = tree->findItems("Seattle Seahawks", Qt::MatchRecursive, 1).value(0);
    tree->setCurrentItem(seattle);
    QTest::keyClick(tree, Qt::Key_Space);
    QVERIFY(result->view()->isVisible());
    // In the open box the arrows choose, and Return takes the choice.
    QTest::keyClick(result->view(), Qt::Key_Down);
    QTest::keyClick(result->view(), Qt::Key_Return);
    QVERIFY(!result->view()->isVisible());
    QCOMPARE(result->currentText(), QStringLiteral("Visitor wins"));
    QCOMPARE(seattle->text(2), QStringLiteral("Visitor wins"));
    QVERIFY(cancelButton(window.get())->isEnabled());
    waitForRun(window.get());

    // Up and Down go from game to game, and change no result.
    QCOMPARE(window->focusWidget(), tree);
    QTest::keyClick(tree, Qt::Key_Down);
    QVERIFY(tree->currentItem() != seattle);
    QTest::keyClick(tree, Qt::Key_Up);
    QCOMPARE(tree->currentItem(), seattle);
    QTest::keyClick(tree, Qt::Key_Up);
    QCOMPARE(result->currentText(), QStringLiteral("Visitor wins"));
    QVERIFY(!cancelButton(window.get())->isEnabled());
    for (const QComboBox* box : tree->findChildren<QComboBox*>()) {
        if (box != result)
            QCOMPARE(box->currentText(), QStringLiteral("Simulated"));
    }

    // Return on a game opens its box; it does not press Close, which would lose the choices.
    tree->setCurrentItem(seattle);
    QTest::keyClick(tree, Qt::Key_Return);
    QVERIFY(window->isVisible());
    QVERIFY(result->view()->isVisible());
    QTest::keyClick(result->view(), Qt::Key_Escape);
    QVERIFY(!result->view()->isVisible());
    QCOMPARE(result->currentText(), QStringLiteral("Visitor wins"));

    // Tab goes on from the list to Clear All.
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Tab);
    QCOMPARE(window->focusWidget(), window->findChild<QPushButton*>("cmdClearWhatIf"));
}

// A screen reader finds each game's result in the list, as the cell's text.
void PlayoffChancesWindowTest::theResultsAreReadOverTheAccessibilityBus()
{
    const Week2022 week(13);
    const std::unique_ptr<PlayoffChancesWindow> window = week.window();
    window->show();
    waitForRun(window.get());
    auto* tree = window->findChild<QTreeWidget*>("trvWhatIf");
    const auto resultOf = [&](const QString& home) -> QString {
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(tree);
        QAccessibleTableInterface* table = list ? list->tableInterface() : nullptr;
        if (!table)
            return QStringLiteral("(no table)");
        for (int row = 0; row < table->rowCount(); ++row) {
            QAccessibleInterface* club = table->cellAt(row, 1);
            if (club && club->text(QAccessible::Name) == home)
                return table->cellAt(row, 2)->text(QAccessible::Name);
        }
        return QStringLiteral("(no row)");
    };
    QCOMPARE(resultOf("Seattle Seahawks"), QStringLiteral("Simulated"));
    choose(resultChoice(window.get(), "Seattle Seahawks"), "Home wins");
    QCOMPARE(resultOf("Seattle Seahawks"), QStringLiteral("Home wins"));
    waitForRun(window.get());
    QTest::mouseClick(window->findChild<QPushButton*>("cmdClearWhatIf"), Qt::LeftButton);
    QCOMPARE(resultOf("Seattle Seahawks"), QStringLiteral("Simulated"));
    waitForRun(window.get());
    // Clear All leaves the weeks' headings bold.
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        QVERIFY(tree->topLevelItem(i)->font(0).bold());
}

void PlayoffChancesWindowTest::cancelKeepsTheChancesShown()
{
    const Week2022 week(10);
    const std::unique_ptr<PlayoffChancesWindow> window = week.window();
    window->show();
    waitForRun(window.get());
    const QAbstractItemModel* afc = grid(window.get(), "grdAFC");
    const QString first = cell(afc, 0, 4);

    // A million seasons are a hundred times the 10,000 of the first run, and from week 11 each has
    // more games left than from week 14, which gives time to cancel.
    choose(window->findChild<QComboBox*>("cmbSeasons"), "1,000,000");
    QCOMPARE(statusOf(window.get()), QStringLiteral("Playing out 1,000,000 seasons…"));
    // The seasons are played out in the background: the window goes on handling its events,
    // and the progress bar moves while the run goes.
    auto* progress = window->findChild<QProgressBar*>("prgSimulation");
    QCOMPARE(progress->maximum(), 1'000'000);
    QVERIFY(QTest::qWaitFor([&] { return progress->value() > 0; }, 60'000));
    // The click must fall within the run: above 0 it has begun, below 1,000,000 it has not ended.
    // After a finished run the status would not read as cancelled.
    QVERIFY(progress->value() < 1'000'000);
    QVERIFY(cancelButton(window.get())->isEnabled());
    QTest::mouseClick(cancelButton(window.get()), Qt::LeftButton);
    waitForRun(window.get());
    QCOMPARE(statusOf(window.get()),
             QStringLiteral("Cancelled: the chances shown are those of the run before."));
    QCOMPARE(afc->rowCount(), 16);
    QCOMPARE(cell(afc, 0, 4), first);
    QCOMPARE(progress->value(), 0);
}

void PlayoffChancesWindowTest::theOtherModel()
{
    const Week2022 week(13);
    const std::unique_ptr<PlayoffChancesWindow> window = week.window();
    window->show();
    waitForRun(window.get());
    auto* model = window->findChild<QComboBox*>("cmbModel");
    QCOMPARE(model->count(), 2);
    QCOMPARE(model->itemText(0), QStringLiteral("Ratings"));
    QCOMPARE(model->currentText(), QStringLiteral("Ratings"));
    // Choosing a model starts a run by itself. Its chances may differ from those of the ratings in
    // either direction, so only the order and the sums are checked.
    choose(model, "Season Averages");
    waitForRun(window.get());
    verifyChances(grid(window.get(), "grdAFC"));
    verifyChances(grid(window.get(), "grdNFC"));
}

void PlayoffChancesWindowTest::itOpensOnTheModelOfTheViewMenu()
{
    const Week2022 week(13);
    RandomSource random;
    RecordingMessageBoxes boxes;
    MainWindow main(*week.folder, random, boxes);
    main.show();
    main.findChild<QAction*>("mnuSeasonAverages")->trigger();
    main.findChild<QAction*>("mnuPlayoffChances")->trigger();
    auto* window = main.findChild<QDialog*>("frmPlayoffChances");
    QVERIFY(window);
    auto* model = window->findChild<QComboBox*>("cmbModel");
    QCOMPARE(model->currentText(), QStringLiteral("Season Averages"));
    // The order offered stays the same.
    QCOMPARE(model->itemText(0), QStringLiteral("Ratings"));
    waitForRun(window);

    // A model chosen in the main window reaches the window open beside it.
    main.findChild<QAction*>("mnuRatingsModel")->trigger();
    QCOMPARE(model->currentText(), QStringLiteral("Ratings"));
    QVERIFY(cancelButton(window)->isEnabled());
    waitForRun(window);
    QVERIFY(boxes.boxes.isEmpty());
}

void PlayoffChancesWindowTest::itStaysOpenAndFollowsTheMainWindow()
{
    const Week2022 week(13);
    RandomSource random;
    RecordingMessageBoxes boxes;
    MainWindow main(*week.folder, random, boxes);
    main.show();
    auto* command = main.findChild<QAction*>("mnuPlayoffChances");
    command->trigger();
    const QPointer<QDialog> first(main.findChild<QDialog*>("frmPlayoffChances"));
    QVERIFY(first);
    auto* older = first->findChild<QLabel*>("lblOlderWeek");
    QVERIFY(older->isHidden());
    // One of each: asked for again, the same window comes forward.
    command->trigger();
    QCOMPARE(main.findChildren<QDialog*>("frmPlayoffChances").size(), 1);
    waitForRun(first);

    // The main window moves on to another week: the window says whose chances it shows.
    const Week2022 later(14);
    main.showWeek(*later.folder);
    QVERIFY(first);
    QVERIFY(older->isVisible());
    QCOMPARE(older->text(),
             QStringLiteral("These chances are of Week 14, 2022 in %1; the main window now "
                            "shows Week 15, 2022 in %2. View → Playoff Chances plays the season "
                            "out from there.")
                 .arg(QDir::toNativeSeparators(week.folder->folder()),
                      QDir::toNativeSeparators(later.folder->folder())));
    // Asked for now, the chances of the week shown take its place.
    command->trigger();
    QTRY_VERIFY(!first);
    const QList<QDialog*> windows = main.findChildren<QDialog*>("frmPlayoffChances");
    QCOMPARE(windows.size(), 1);
    QVERIFY(windows[0]->findChild<QLabel*>("lblOlderWeek")->isHidden());
    waitForRun(windows[0]);
    QVERIFY(statusOf(windows[0]).contains("from week 15"));
    QVERIFY(boxes.boxes.isEmpty());
}

void PlayoffChancesWindowTest::theGridsSortByAnyColumn()
{
    const Week2022 week(13);
    const std::unique_ptr<PlayoffChancesWindow> window = week.window();
    window->show();
    waitForRun(window.get());
    auto* view = window->findChild<QTableView*>("grdNFC");
    const QAbstractItemModel* nfc = view->model();
    QVERIFY(view->isSortingEnabled());
    QCOMPARE(nfc->headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString(),
             QStringLiteral("The mean number of wins over the seasons played out, the games "
                            "that stand included."));
    // Ranked at first by the chance of a playoff place, as verifyChances checks.
    verifyChances(nfc);
    const auto column = [&](int number) {
        QList<double> values;
        for (int row = 0; row < nfc->rowCount(); ++row)
            values << nfc->index(row, number).data(PlayoffChancesModel::sortRole).toDouble();
        return values;
    };
    for (const int number : {1, 2, 3, 5, 12, 13}) {
        view->sortByColumn(number, Qt::DescendingOrder);
        const QList<double> values = column(number);
        QVERIFY2(std::is_sorted(values.crbegin(), values.crend()),
                 qPrintable(QString::number(number)));
        QVERIFY(values.first() > values.last());
    }
    // Wins as shown, the most first; by name from A.
    view->sortByColumn(2, Qt::DescendingOrder);
    QCOMPARE(cell(nfc, 0, 0), QStringLiteral("Philadelphia Eagles"));
    view->sortByColumn(0, Qt::AscendingOrder);
    QCOMPARE(cell(nfc, 0, 0), QStringLiteral("Arizona Cardinals"));
    QCOMPARE(cell(nfc, 15, 0), QStringLiteral("Washington Commanders"));
    // The bars follow their rows.
    view->sortByColumn(4, Qt::AscendingOrder);
    QCOMPARE(share(nfc, 15, 4), 1.0);
    // The club last made the playoffs every time, but has not clinched after week 13.
    QCOMPARE(cell(nfc, 15, 4), QStringLiteral(">99.9%"));
}

// Another number of seasons is not a What if: what the chances move by then is the noise of
// the simulation, not an effect, and the Change column leaves it out.
void PlayoffChancesWindowTest::anotherNumberOfSeasonsShowsNoChange()
{
    const Week2022 week(13);
    const std::unique_ptr<PlayoffChancesWindow> window = week.window();
    window->show();
    waitForRun(window.get());
    const QAbstractItemModel* nfc = grid(window.get(), "grdNFC");
    const auto changes = [&] {
        QStringList shown;
        for (int row = 0; row < nfc->rowCount(); ++row)
            shown << cell(nfc, row, 14);
        return shown;
    };
    const QStringList none(16, QString());
    choose(window->findChild<QComboBox*>("cmbSeasons"), "1,000");
    waitForRun(window.get());
    QCOMPARE(changes(), none);
    choose(resultChoice(window.get(), "Seattle Seahawks"), "Visitor wins");
    waitForRun(window.get());
    QVERIFY(cell(nfc, rowOf(nfc, "Seattle Seahawks"), 14).startsWith('-'));
    choose(window->findChild<QComboBox*>("cmbModel"), "Season Averages");
    waitForRun(window.get());
    QCOMPARE(changes(), none);
}

// The window can be made larger, and as small as a screen of 1024 by 768 at twice the scale
// shows: what does not fit scrolls above the buttons, which stay in sight.
void PlayoffChancesWindowTest::theWindowIsResizedByItsLayout()
{
    const Week2022 week(13);
    const std::unique_ptr<PlayoffChancesWindow> window = week.window();
    window->show();
    waitForRun(window.get());
    QVERIFY(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    QVERIFY(window->maximumSize().width() > 2000);
    // It opens no larger than the screen shows.
    const QRect available = window->screen()->availableGeometry();
    QVERIFY(window->width() <= available.width());
    QVERIFY(window->height() <= available.height());
    const QSize smallest = window->minimumSizeHint();
    QVERIFY2(smallest.width() <= 490 && smallest.height() <= 340,
             qPrintable(QStringLiteral("%1x%2").arg(smallest.width()).arg(smallest.height())));
    auto* area = window->findChild<QScrollArea*>("scrPlayoffChances");
    auto* tree = window->findChild<QTreeWidget*>("trvWhatIf");
    for (const QSize size : {QSize(490, 340), QSize(1600, 1000)}) {
        window->resize(size);
        window->layout()->activate();
        QCoreApplication::processEvents();
        QCOMPARE(window->size(), size);
        for (const char* name : {"cmdClose", "cmdCancel", "cmbSeasons", "cmbModel"}) {
            auto* control = window->findChild<QWidget*>(name);
            const QRect place(control->mapTo(window.get(), QPoint(0, 0)), control->size());
            QVERIFY2(window->rect().contains(place), name);
            QVERIFY(area->geometry().bottom() < place.top());
        }
        const bool large = size.width() >= 1600;
        QCOMPARE(area->verticalScrollBar()->isVisible() || area->horizontalScrollBar()->isVisible(),
                 !large);
        // Wide, the clubs' names in What if are whole; narrow, the list scrolls sideways.
        for (const int column : {0, 1}) {
            const QAbstractItemView* view = tree;
            QVERIFY(tree->header()->sectionSize(column) >= view->sizeHintForColumn(column));
        }
    }
}

void PlayoffChancesWindowTest::noGameLeft()
{
    // After the last week every chance is 0 or 1: the seeds of the season.
    const Week2022 week(18);
    const std::unique_ptr<PlayoffChancesWindow> window = week.window();
    window->show();
    waitForRun(window.get());
    auto* tree = window->findChild<QTreeWidget*>("trvWhatIf");
    QCOMPARE(tree->topLevelItemCount(), 1);
    QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("No game is left to play."));
    QVERIFY(!window->findChild<QPushButton*>("cmdClearWhatIf")->isEnabled());
    const QAbstractItemModel* afc = grid(window.get(), "grdAFC");
    // The goals are clinched or out; the seeds after the first are no goal of their own.
    QCOMPARE(cell(afc, 0, 0), QStringLiteral("Kansas City Chiefs"));
    QCOMPARE(cell(afc, 0, 5), QStringLiteral("\u2713"));
    QCOMPARE(afc->headerData(0, Qt::Vertical).toString(), QStringLiteral("z"));
    QCOMPARE(cell(afc, 6, 0), QStringLiteral("Miami Dolphins"));
    QCOMPARE(cell(afc, 6, 11), QStringLiteral("100%"));
    QCOMPARE(afc->headerData(6, Qt::Vertical).toString(), QStringLiteral("x"));
    QCOMPARE(cell(afc, 7, 4), QStringLiteral("\u2014"));
    verifyChances(afc);
}

void PlayoffChancesWindowTest::aClubChosenShowsWhatItNeeds()
{
    // After week 16, Philadelphia chosen: what it needs in week 17, in the league's words, and
    // the games that matter most to its playoff place, from the seasons just played out.
    const Week2022 week(16);
    const std::unique_ptr<PlayoffChancesWindow> window = week.window();
    window->show();
    waitForRun(window.get());
    auto* grid = window->findChild<QTableView*>("grdNFC");
    auto* needs = window->findChild<QLabel*>("lblClubNeeds");
    QCOMPARE(needs->text(), QStringLiteral("Select a club to see what it needs next week and the "
                                           "games that matter most to it."));
    grid->setCurrentIndex(grid->model()->index(rowOf(grid->model(), "Philadelphia Eagles"), 0));
    const QStringList lines = needs->text().split('\n');
    QCOMPARE(lines.value(0), QStringLiteral("Philadelphia Eagles clinch the NFC East with: a win "
                                            "or a tie, or a Dallas loss or tie."));
    const qsizetype games = lines.indexOf(
        QStringLiteral("The games that matter most to Philadelphia Eagles for a playoff place:"));
    QVERIFY2(games > 0, qPrintable(needs->text()));
    QCOMPARE(lines.size() - games - 1, 5);
    for (const QString& line : lines.mid(games + 1))
        QVERIFY2(line.startsWith(QStringLiteral("Week 1")), qPrintable(line));
}

// QTEST_MAIN makes the QApplication that widgets need before the tests run. The .moc include has
// to follow the class, as a Q_OBJECT class declared in a source file gets its generated code from
// there.
QTEST_MAIN(PlayoffChancesWindowTest)
#include "tst_playoffchanceswindow.moc"
