#include "data/weekfolder.h"
#include "newweek/newweekdialog.h"
#include "recordingfolderchooser.h"
#include "recordingmessageboxes.h"
#include "playoffs/playoffchanceswindow.h"
#include "prediction/randomsource.h"
#include "ratings/ratingswindow.h"
#include "ratings/weekratings.h"
#include "shell/mainwindow.h"
#include "weekfiles.h"
#include "widgets/programlook.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace quorvane;

// The windows that used to be of a fixed size, on the screens their users have: ctest runs this
// on offscreen screens of 1024x768, 1366x768 less a panel, 1920x1080 at 100% and 150%, 1280x1024
// and 1024x768 at 200% (QT_SCALE_FACTOR), and once on the platform's own screen.
class SmallScreensTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void playoffChancesFits();
    void ratingsFits();
    void newWeekFits();
    void theTeamSelectorsLeaveRoomForTheScores();

private:
    // The window opens within the screen's available area, its frame included, and each of
    // the controls named shows whole inside it, outside any part that scrolls.
    static void verifyFits(QWidget* window, const QStringList& controls);

    QTemporaryDir m_dir;
    std::unique_ptr<WeekFolder> m_week;
};

void SmallScreensTest::initTestCase()
{
    setUpProgramLook();
    writeDemoSeasonWeek(m_dir.path(), 2022, 13, WeekFileFormat::Sqlite);
    m_week = std::make_unique<WeekFolder>(m_dir.path());
    qInfo() << "screen" << QGuiApplication::primaryScreen()->availableGeometry() << "at"
            << QGuiApplication::primaryScreen()->devicePixelRatio();
}

void SmallScreensTest::verifyFits(QWidget* window, const QStringList& controls)
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QRect available = window->screen()->availableGeometry();
    QVERIFY2(window->frameGeometry().width() <= available.width() &&
                 window->frameGeometry().height() <= available.height(),
             qPrintable(QStringLiteral("%1x%2 on %3x%4")
                            .arg(window->frameGeometry().width())
                            .arg(window->frameGeometry().height())
                            .arg(available.width())
                            .arg(available.height())));
    QVERIFY(available.contains(window->geometry()));
    QVERIFY(window->minimumSizeHint().width() <= available.width());
    QVERIFY(window->minimumSizeHint().height() <= available.height());
    const auto* area = window->findChild<QScrollArea*>();
    for (const QString& name : controls) {
        auto* control = window->findChild<QWidget*>(name);
        QVERIFY2(control && control->isVisible(), qPrintable(name));
        const QRect place(control->mapTo(window, QPoint(0, 0)), control->size());
        QVERIFY2(window->rect().contains(place), qPrintable(name));
        QVERIFY2(!area || !area->isAncestorOf(control), qPrintable(name));
        // Not squeezed below the least it takes, as its layout sees it.
        const int least = control->minimumWidth() > 0 ? control->minimumWidth()
                                                      : control->minimumSizeHint().width();
        QVERIFY2(control->width() >= least, qPrintable(name));
    }
}

void SmallScreensTest::playoffChancesFits()
{
    const std::unique_ptr<PlayoffChancesWindow> window = PlayoffChancesWindow::ofWeek(
        m_week->football(), m_week->teams(), PredictionModel::Ratings, nullptr);
    verifyFits(window.get(),
               {"cmdClose", "cmdCancel", "cmbSeasons", "cmbModel", "prgSimulation", "lblStatus"});
    // What does not fit scrolls, both grids and What if with Clear All among it: the room
    // scrolled is never smaller than its contents need.
    const auto* area = window->findChild<QScrollArea*>("scrPlayoffChances");
    const QSize inside = area->widget()->minimumSizeHint();
    QVERIFY(area->widget()->width() >= inside.width());
    QVERIFY(area->widget()->height() >= inside.height());
    QCOMPARE(area->horizontalScrollBar()->maximum(),
             std::max(0, area->widget()->width() - area->viewport()->width()));
    QCOMPARE(area->verticalScrollBar()->maximum(),
             std::max(0, area->widget()->height() - area->viewport()->height()));
    // Where the screen has room, every club of both conferences shows, and once the first
    // chances fill the grids, every column.
    QVERIFY(QTest::qWaitFor([&] { return !window->findChild<QWidget*>("cmdCancel")->isEnabled(); },
                            120'000));
    QCoreApplication::processEvents();
    const QRect available = window->screen()->availableGeometry();
    QVERIFY(available.contains(window->geometry()));
    if (available.height() >= 900) {
        for (const char* name : {"grdAFC", "grdNFC"}) {
            const auto* grid = window->findChild<QAbstractScrollArea*>(name);
            QCOMPARE(grid->verticalScrollBar()->maximum(), 0);
            QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
        }
    }
}

void SmallScreensTest::ratingsFits()
{
    const std::optional<Ratings> ratings = weekRatings(m_week->football(), m_week->teams());
    QVERIFY(ratings);
    RatingsWindow window(*ratings);
    verifyFits(&window, {"cmdClose", "lblSummary"});
}

void SmallScreensTest::newWeekFits()
{
    RecordingMessageBoxes boxes;
    RecordingFolderChooser chooser;
    NewWeekDialog dialog({}, boxes, chooser);
    verifyFits(&dialog, {"cmbSource", "cmdBrowseSource", "cmbSeason", "cmbWeek", "txtFolder",
                         "cmdBrowseFolder", "buttonBox"});
}

// The team selectors widen for long names only as far as the screen has room: they never
// cover the score boxes beside them, not even once they have been filled a while.
void SmallScreensTest::theTeamSelectorsLeaveRoomForTheScores()
{
    RandomSource random;
    RecordingMessageBoxes boxes;
    MainWindow window(*m_week, random, boxes);
    verifyFits(&window, {"dbcmbHome", "dbcmbVisitor", "Text3", "Text4", "Command1", "Command2"});
    QTest::qWait(100);
    for (const char* selector : {"dbcmbHome", "dbcmbVisitor"}) {
        const QWidget* box = window.findChild<QWidget*>(selector);
        QVERIFY2(box->geometry().right() < window.findChild<QWidget*>("Text3")->x(), selector);
    }
    QVERIFY(boxes.boxes.isEmpty());
}

QTEST_MAIN(SmallScreensTest)
#include "tst_smallscreens.moc"
