#include "data/weekfolder.h"
#include "gridtext.h"
#include "prediction/randomsource.h"
#include "recordingmessageboxes.h"
#include "shell/mainwindow.h"
#include "toolrun.h"
#include "weekfiles.h"
#include "widgets/programlook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScrollArea>
#include <QScrollBar>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

using namespace quorvane;

namespace {
// The main window on a week folder, in the week the folder's files are for.
struct SeasonFixture {
    explicit SeasonFixture(const QString& folderPath, int week)
    {
        folder = std::make_unique<WeekFolder>(folderPath);
        window = std::make_unique<MainWindow>(*folder, random, boxes);
        // The window takes its week from the files: they must be for the week meant.
        if (window->currentWeek().week != week)
            qFatal("the week files are for week %d, not %d", window->currentWeek().week, week);
        window->show();
    }

    QAction* command() const { return window->findChild<QAction*>("mnuSeasonSoFar"); }

    // Chooses View > Season So Far; inspect sees the window that opens, which is then closed
    // with its Close button. False when no window opened.
    bool open(const std::function<void(QDialog*)>& inspect) const
    {
        bool opened = false;
        // The timer goes with this call: when no window opens, nothing is left to fire later.
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            opened = true;
            inspect(dialog);
            QTest::mouseClick(dialog->findChild<QAbstractButton*>("cmdClose"), Qt::LeftButton);
        });
        timer.start(0);
        command()->trigger();
        return opened;
    }

    std::unique_ptr<WeekFolder> folder;
    RandomSource random;
    RecordingMessageBoxes boxes;
    std::unique_ptr<MainWindow> window;
};

// The week files for the week after throughWeek of the 2022 season, as quorvane-data builds
// them from the public nflverse file.
void build2022(const QString& folder, int throughWeek)
{
    const ToolRun run = runQuorvaneData(
        {"build", "--games", QStringLiteral(QUORVANE_SOURCE_DIR "/demo/nflverse-games-2022.csv"),
         "--through-week", QString::number(throughWeek), "--out", folder});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err()));
}

} // namespace

class SeasonSoFarWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void aWeekOf2022();
    void theFirstWeeksHaveNothingToCheck();
    void withoutLinesTheLineIsLeftOut();
    void theWindowIsResizedByItsLayout();
    void withoutGamesTheCommandIsDisabled();
    void theCommandFollowsTheWeekFolder();
    void aGameOfAnotherLeagueIsNamed();
};

void SeasonSoFarWindowTest::initTestCase()
{
    setUpProgramLook();
}

void SeasonSoFarWindowTest::aWeekOf2022()
{
    QTemporaryDir folder;
    build2022(folder.path(), 13);
    SeasonFixture f(folder.path(), 14);
    QVERIFY(f.command()->isEnabled());
    QCOMPARE(f.command()->text(), QStringLiteral("Season So &Far"));
    const QStringList viewItems{
        "mnuSaved", "mnustangings", "mnuSeasonSoFar", "mnuPlayoffChances", "mnuPastWeeks", "",
        "",         "mnuRatings"};
    QStringList items;
    for (QAction* action : f.window->findChild<QMenu*>("mnuView")->actions())
        items << action->objectName();
    QCOMPARE(items, viewItems);

    const bool opened = f.open([](QDialog* window) {
        QCOMPARE(window->objectName(), QStringLiteral("frmSeasonSoFar"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Season So Far"));
        QVERIFY(window->isModal());

        // Weeks 2 to 13, the weeks before this one.
        const QStringList summary =
            window->findChild<QLabel*>("lblSummary")->text().split(QLatin1Char('\n'));
        QCOMPARE(summary.value(0), QStringLiteral("Weeks 2 to 13: 179 games."));
        // Both models, as backtest --model both prints them from the results file itself.
        QCOMPARE(summary.value(1), QStringLiteral("Season Averages picked the winner in 88 of "
                                                  "179 (49.2%), its 20 predicted ties counted "
                                                  "as misses; its margin was off by 9.69 points "
                                                  "a game, its total by 10.49."));
        QCOMPARE(summary.value(2), QStringLiteral("Ratings picked the winner in 106 of 179 "
                                                  "(59.2%); its margin was off by 8.79 points a "
                                                  "game, its total by 10.40."));
        QCOMPARE(summary.value(3), QStringLiteral("The line picked the winner in 115 of 179 "
                                                  "(64.2%); its margin was off by 8.56."));
        QCOMPARE(summary.value(5), QStringLiteral("Against the spread Season Averages went "
                                                  "77-88, against the total 83-82."));
        QCOMPARE(summary.value(6), QStringLiteral("Against the spread Ratings went 77-74, "
                                                  "against the total 69-83."));

        const auto* grid = window->findChild<QTableView*>("grdWeeks");
        // Each word of a caption on a line of its own, to keep the columns narrow.
        QCOMPARE(
            captions(grid),
            (QStringList{"Week", "Games", "Averages\nwinners", "Averages\nmargin",
                         "Averages\ntotal", "Ratings\nwinners", "Ratings\nmargin", "Ratings\ntotal",
                         "Line\ngames", "Line\nwinners", "Line\nmargin", "Line\ntotal",
                         "Averages\nATS", "Averages\nO/U", "Ratings\nATS", "Ratings\nO/U"}));
        const QList<QStringList> rows = gridRows(grid);
        QCOMPARE(rows.size(), 13);
        // The classic figures of week 2 and week 13 that the backtest's own tests work out by
        // hand, beside the ratings'.
        QCOMPARE(
            rows.first(),
            QString("2 16 4 14.75 11.50 8 10.00 12.50 16 9 9.53 12.13 5-9 9-7 8-5 6-8").split(' '));
        QCOMPARE(
            rows[11],
            QString("13 15 9 10.00 7.87 10 9.33 7.73 15 13 8.80 7.23 6-9 7-7 6-7 3-8").split(' '));
        QCOMPARE(
            rows.last(),
            QString("all 179 88 9.69 10.49 106 8.79 10.40 179 115 8.56 10.18 77-88 83-82 77-74 "
                    "69-83")
                .split(' '));
        QVERIFY(grid->model()->index(12, 0).data(Qt::FontRole).value<QFont>().bold());
        QVERIFY(!grid->model()->index(11, 0).data(Qt::FontRole).value<QFont>().bold());
        QCOMPARE(grid->model()->index(0, 3).data(Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignRight | Qt::AlignVCenter));
        QVERIFY(!grid->model()->flags(grid->model()->index(0, 0)).testFlag(Qt::ItemIsEditable));
        QVERIFY(!grid->accessibleName().isEmpty());

        // The chart: the margin's error week by week, each model's and the line's.
        const QChart* chart = window->findChild<QChartView*>("chtMarginError")->chart();
        QCOMPARE(chart->title(), QStringLiteral("Margin error by week"));
        const QList<QAbstractSeries*> series = chart->series();
        QCOMPARE(series.size(), 3);
        const auto* model = qobject_cast<QLineSeries*>(series[0]);
        const auto* ratings = qobject_cast<QLineSeries*>(series[1]);
        const auto* line = qobject_cast<QLineSeries*>(series[2]);
        QCOMPARE(model->name(), QStringLiteral("Season Averages"));
        QCOMPARE(ratings->name(), QStringLiteral("Ratings"));
        QCOMPARE(line->name(), QStringLiteral("Line"));
        QCOMPARE(ratings->count(), 12);
        QCOMPARE(ratings->at(11).x(), 13.0);
        QCOMPARE(model->count(), 12);
        QCOMPARE(line->count(), 12);
        QCOMPARE(model->at(0), QPointF(2, 14.75));
        QCOMPARE(line->at(0), QPointF(2, 152.5 / 16));
        QCOMPARE(model->at(11), QPointF(13, 10.0));
    });
    QVERIFY(opened);
    QVERIFY(f.boxes.boxes.isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
}

void SeasonSoFarWindowTest::theFirstWeeksHaveNothingToCheck()
{
    // In week 2 the season has one week played, from which nothing has been predicted yet.
    QTemporaryDir folder;
    build2022(folder.path(), 1);
    SeasonFixture f(folder.path(), 2);
    QVERIFY(f.command()->isEnabled());
    const bool opened = f.open([](QDialog* window) {
        QCOMPARE(window->findChild<QLabel*>("lblSummary")->text(),
                 QStringLiteral("Nothing to check yet: the predictions are checked from week 2 "
                                "on, once its games have been played."));
        // No empty chart nor table: the sentence says it all.
        QVERIFY(window->findChild<QChartView*>("chtMarginError")->isHidden());
        QVERIFY(window->findChild<QTableView*>("grdWeeks")->isHidden());
        QVERIFY(window->findChild<QLabel*>("lblSummary")->isVisible());
        QVERIFY(window->findChild<QAbstractButton*>("cmdClose")->isVisible());
        QVERIFY(window->height() < 300);
    });
    QVERIFY(opened);
    QVERIFY(f.boxes.boxes.isEmpty());
}

// The project's own results file has the season's scores and no lines: nothing of the line is
// shown, neither in the chart and its legend nor in the table and the summary.
void SeasonSoFarWindowTest::withoutLinesTheLineIsLeftOut()
{
    QTemporaryDir folder;
    const ToolRun run = runQuorvaneData({"build", "--games",
                                         QStringLiteral(QUORVANE_SOURCE_DIR "/demo/games-2022.csv"),
                                         "--through-week", "13", "--out", folder.path()});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err()));
    SeasonFixture f(folder.path(), 14);
    const bool opened = f.open([](QDialog* window) {
        const QChart* chart = window->findChild<QChartView*>("chtMarginError")->chart();
        // Both models, and no line beside them.
        QStringList names;
        for (const QAbstractSeries* series : chart->series())
            names << series->name();
        QCOMPARE(names, (QStringList{"Season Averages", "Ratings"}));
        QCOMPARE(chart->legend()->markers().size(), 2);
        QCOMPARE(captions(window->findChild<QTableView*>("grdWeeks")),
                 (QStringList{"Week", "Games", "Averages\nwinners", "Averages\nmargin",
                              "Averages\ntotal", "Ratings\nwinners", "Ratings\nmargin",
                              "Ratings\ntotal"}));
        const QString summary = window->findChild<QLabel*>("lblSummary")->text();
        QVERIFY(summary.endsWith("No game has a line."));
        QVERIFY(!summary.contains("spread"));
    });
    QVERIFY(opened);
}

// The window can be made larger, and as small as a screen of 1024 by 768 at twice the scale
// (512 by 384) shows: the chart and the table share what room there is.
void SeasonSoFarWindowTest::theWindowIsResizedByItsLayout()
{
    QTemporaryDir folder;
    build2022(folder.path(), 13);
    SeasonFixture f(folder.path(), 14);
    const bool opened = f.open([](QDialog* window) {
        QVERIFY(window->windowFlags() & Qt::WindowMaximizeButtonHint);
        QVERIFY(window->maximumSize().width() > 2000);
        const QSize smallest = window->minimumSizeHint();
        QVERIFY2(smallest.width() <= 480 && smallest.height() <= 330,
                 qPrintable(QStringLiteral("%1x%2").arg(smallest.width()).arg(smallest.height())));
        auto* chart = window->findChild<QChartView*>("chtMarginError");
        auto* grid = window->findChild<QTableView*>("grdWeeks");
        auto* close = window->findChild<QAbstractButton*>("cmdClose");
        const auto* area = window->findChild<QScrollArea*>("scrSeasonSoFar");
        // Small, the sentences, the chart and the table scroll above the button, each still
        // large enough to read; large, they share the room and nothing scrolls.
        for (const QSize size : {QSize(480, 330), QSize(1200, 900)}) {
            window->resize(size);
            window->layout()->activate();
            QCoreApplication::processEvents();
            QCOMPARE(window->size(), size);
            QCOMPARE(close->geometry().bottom(), size.height() - 1 - 8);
            QVERIFY(area->geometry().bottom() < close->geometry().top());
            QCOMPARE(area->verticalScrollBar()->isVisible(), size.height() < 900);
            QVERIFY(chart->height() >= 220);
            QVERIFY(grid->height() >= 150);
            QVERIFY(grid->width() >= size.width() - 2 * 8 - area->verticalScrollBar()->width());
            // No column narrower than its caption: wide, they fill the grid; narrow, it scrolls.
            const QHeaderView* header = grid->horizontalHeader();
            int columns = 0;
            for (int column = 0; column < header->count(); ++column) {
                QVERIFY(header->sectionSize(column) >= header->sectionSizeHint(column));
                columns += header->sectionSize(column);
            }
            const bool wide = size.width() >= 1200;
            QCOMPARE(grid->horizontalScrollBar()->isVisible(), !wide);
            if (wide)
                QCOMPARE(columns, grid->viewport()->width());
        }
        // The scrolled room takes no stop of its own: Tab goes from the table to Close and back.
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Tab);
        QVERIFY(close->hasFocus());
        QTest::keyClick(close, Qt::Key_Tab);
        QVERIFY(grid->hasFocus());
    });
    QVERIFY(opened);
}

void SeasonSoFarWindowTest::withoutGamesTheCommandIsDisabled()
{
    // Week files from before the season's games were written into them.
    WeekFolderFixture files;
    files.write(9, {{1, "Home Club", 24.5, 17.0, 3.0, -1.0}, {2, "Road Club", 20.0, 21.5, 0, 0}},
                WeekFolderFixture::Format::Access);
    SeasonFixture f(files.path(), 9);
    QVERIFY(!f.command()->isEnabled());
    QCOMPARE(f.command()->toolTip(),
             QStringLiteral("football.drb holds no table of the season's games: File → New Week "
                            "from Results… makes week files that have one."));
    // Menus show tooltips only when asked to.
    QVERIFY(f.window->findChild<QMenu*>("mnuView")->toolTipsVisible());
    QVERIFY(!f.open([](QDialog*) {}));
    QVERIFY(f.boxes.boxes.isEmpty());
}

void SeasonSoFarWindowTest::theCommandFollowsTheWeekFolder()
{
    WeekFolderFixture older;
    older.write(9, {{1, "Home Club", 24.5, 17.0, 3.0, -1.0}, {2, "Road Club", 20.0, 21.5, 0, 0}});
    QTemporaryDir built;
    build2022(built.path(), 13);
    SeasonFixture f(older.path(), 9);
    QVERIFY(!f.command()->isEnabled());

    WeekFolder week(built.path());
    f.window->showWeek(week);
    QVERIFY(f.command()->isEnabled());
    QCOMPARE(f.command()->toolTip(), f.command()->text().remove('&'));
    const bool opened = f.open([](QDialog* window) {
        QCOMPARE(window->findChild<QTableView*>("grdWeeks")->model()->rowCount(), 13);
    });
    QVERIFY(opened);

    f.window->showWeek(*f.folder);
    QVERIFY(!f.command()->isEnabled());
}

void SeasonSoFarWindowTest::aGameOfAnotherLeagueIsNamed()
{
    QTemporaryDir folder;
    build2022(folder.path(), 13);
    // A football.drb whose Games name a club list.drb does not have.
    const Table games = WeekFolderFixture::gamesTable(
        {GameResult{1, "Buffalo Bills", "Miami Dolphins", 21, 17, false, -3.0, 44.0},
         GameResult{1, "Houston Oilers", "Miami Dolphins", 21, 17, false, std::nullopt,
                    std::nullopt}});
    replaceFootball(folder.path(), {WeekFolderFixture::weekTable(14), games});

    SeasonFixture f(folder.path(), 14);
    QVERIFY(f.command()->isEnabled());
    QVERIFY(!f.open([](QDialog*) {}));
    QCOMPARE(f.boxes.boxes.size(), 1);
    QCOMPARE(f.boxes.boxes[0].text, QStringLiteral("The team \"Houston Oilers\" of a game in week "
                                                   "1 is not one of the season's clubs."));
    QCOMPARE(f.boxes.boxes[0].title, QStringLiteral("Quorvane"));
}

QTEST_MAIN(SeasonSoFarWindowTest)
#include "tst_seasonsofarwindow.moc"
