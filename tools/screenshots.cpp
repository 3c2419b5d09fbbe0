// Takes the screenshots in docs/: every window of the program on the classic demo week, driven
// the way a user drives it, and the standings of today's league, the season so far and the
// playoff chances on a week of the 2022 season.
// Run it through scripts/screenshots, which starts a virtual screen with a window manager so
// that the pictures show the windows' frames too.

#include "clinch/clinchsearch.h"
#include "clinch/clinchtext.h"
#include "backtest/seasonsofar.h"
#include "backtest/seasonsofarwindow.h"
#include "ratings/priortables.h"
#include "data/csv.h"
#include "data/weekfolder.h"
#include "playoffs/playoffchanceswindow.h"
#include "prediction/randomsource.h"
#include "savedgames/grading.h"
#include "savedgames/pastweekswindow.h"
#include "savedgames/printpreviews.h"
#include "savedgames/savedgameswindow.h"
#include "shell/aboutbox.h"
#include "shell/mainwindow.h"
#include "widgets/messageboxes.h"
#include "widgets/programlook.h"
#include "shell/splashwindow.h"
#include "savedgames/weekcheck.h"
#include "newweek/newweekdialog.h"
#include "standings/standingswindow.h"
#include "recordingfolderchooser.h"
#include "weekfiles.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

using namespace quorvane;

namespace {
QDir outputFolder;

// The window as it stands on the screen, frame and title bar included.
void shoot(QWidget* window, const QString& name)
{
    QTest::qWait(400); // let the window manager frame and the window paint
    const QRect frame = window->frameGeometry();
    const QPixmap picture =
        window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    const QString path = outputFolder.filePath(name);
    if (!picture.save(path))
        qFatal("could not save %s", qPrintable(path));
    qInfo("wrote %s", qPrintable(path));
}

// Waits until the window shows the chances of the run it began.
void waitForChances(QWidget* window)
{
    auto* cancel = window->findChild<QPushButton*>("cmdCancel");
    if (!QTest::qWaitFor([&] { return !cancel->isEnabled(); }, 60'000))
        qFatal("the playoff chances took over a minute");
}

void choose(QWidget* window, const char* selector, const QString& text)
{
    auto* combo = window->findChild<QComboBox*>(selector);
    combo->setCurrentIndex(combo->findText(text));
}

void click(QWidget* window, const char* name)
{
    QTest::mouseClick(window->findChild<QAbstractButton*>(name), Qt::LeftButton);
}

void type(QWidget* window, const char* box, const QString& text)
{
    QTest::keyClicks(window->findChild<QLineEdit*>(box), text);
}

// Predicts a game in the main window and saves it with a line for the home side.
void predictAndSave(MainWindow& window, const QString& home, const QString& visitor,
                    const QString& sign, const QString& size)
{
    choose(&window, "dbcmbHome", home);
    choose(&window, "dbcmbVisitor", visitor);
    click(&window, "Command1");
    choose(&window, "Combo1", sign);
    type(&window, "Text5", size);
    click(&window, "Command3");
}
// The public results file as it stood after the games of a week: the later ones without
// scores, as the file holds the games still to be played.
void writeResultsThrough(const QString& from, int week, const QString& to)
{
    CsvFile results = CsvFile::read(from, {"game_type", "week", "home_score", "away_score"});
    const qsizetype weekColumn = results.header.indexOf("week");
    for (QStringList& record : results.records) {
        if (record.value(weekColumn).toInt() <= week)
            continue;
        for (const char* score : {"home_score", "away_score", "result", "total"})
            record[results.header.indexOf(score)].clear();
    }
    QFile file(to);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("could not write %s", qPrintable(to));
    QTextStream stream(&file);
    writeCsvRecord(stream, results.header);
    for (const QStringList& record : std::as_const(results.records))
        writeCsvRecord(stream, record);
}
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    setUpProgramLook();
    if (argc != 6) {
        qWarning("usage: quorvane-screenshots CLASSIC-WEEK-FOLDER TODAYS-WEEK-FOLDER OUTPUT-FOLDER "
                 "RESULTS.csv DOWNLOADS-FOLDER");
        return 1;
    }
    outputFolder = QDir(QString::fromLocal8Bit(argv[3]));

    WeekFolder week(QString::fromLocal8Bit(argv[1]));
    const FolderWeek current = folderWeek(week);
    week.savedGames().ClearSavedGames();
    RandomSource random;
    DialogMessageBoxes boxes;

    SplashWindow splash;
    splash.show();
    shoot(&splash, "splash.png");
    splash.close();

    MainWindow window(week, random, boxes);
    window.show();
    shoot(&window, "main-window.png");
    choose(&window, "dbcmbHome", "Miami Dolphins");
    choose(&window, "dbcmbVisitor", "Buffalo Bills");
    click(&window, "Command1");
    choose(&window, "Combo1", "-");
    type(&window, "Text5", "3.5");
    shoot(&window, "main-window-prediction.png");
    click(&window, "Command3");

    predictAndSave(window, "Minnesota Vikings", "Tampa Bay Buccaneers", "-", "2.5");
    predictAndSave(window, "Oakland Raiders", "Kansas City Chiefs", "+", "1");
    SavedGamesWindow savedGames(
        week.savedGames(), boxes, [](QWidget*) {}, &window);
    savedGames.show();
    shoot(&savedGames, "saved-games.png");

    QTimer::singleShot(0, [] {
        QWidget* preview = QApplication::activeModalWidget();
        preview->resize(720, 860);
        shoot(preview, "print-preview.png");
        preview->close();
    });
    previewSavedGamesReport(&savedGames, week.filePath("output.rpt"), week.savedGames(),
                            current.week, current.season, boxes);
    savedGames.close();

    StandingsWindow standings(week.football(), boxes, {}, &window);
    standings.show();
    shoot(&standings, "standings-afc-east.png");
    click(&standings, "Option1");
    click(&standings, "Option4");
    shoot(&standings, "standings-nfc-central.png");
    standings.close();

    WeekFolder todaysWeek(QString::fromLocal8Bit(argv[2]));
    StandingsWindow todaysStandings(
        todaysWeek.football(), boxes,
        lettersByName(weekMarksByName(todaysWeek.football(), todaysWeek.teams())), &window);
    todaysStandings.show();
    click(&todaysStandings, "Option1");
    click(&todaysStandings, "Option6");
    shoot(&todaysStandings, "standings-2022-nfc-north.png");
    todaysStandings.close();

    const int todaysWeekNumber = weekNumber(todaysWeek.football().week(), "football.drb");
    SeasonSoFarWindow seasonSoFarWindow(seasonSoFar(todaysWeek.football().games().value(),
                                                    todaysWeek.teams(), todaysWeekNumber,
                                                    readPrior(todaysWeek.football())),
                                        &window);
    seasonSoFarWindow.show();
    shoot(&seasonSoFarWindow, "season-so-far-2022.png");
    seasonSoFarWindow.close();

    // New Week from Results on the public file downloaded after the games of week 14.
    const QString downloaded = QDir(QString::fromLocal8Bit(argv[5])).filePath("games.csv");
    writeResultsThrough(QString::fromLocal8Bit(argv[4]), 14, downloaded);
    RecordingFolderChooser chooser;
    NewWeekDialog newWeek({downloaded}, boxes, chooser, {}, &window);
    newWeek.show();
    if (!QTest::qWaitFor([&] { return newWeek.findChild<QComboBox*>("cmbWeek")->isEnabled(); }))
        qFatal("New Week from Results read nothing of %s", qPrintable(downloaded));
    shoot(&newWeek, "new-week-from-results.png");
    newWeek.close();

    // The same week predicted by the ratings, each side's chance beside the scores, and the
    // ratings themselves.
    MainWindow todaysWindow(todaysWeek, random, boxes);
    todaysWindow.findChild<QAction*>("mnuRatingsModel")->trigger();
    todaysWindow.show();
    choose(&todaysWindow, "dbcmbHome", "Buffalo Bills");
    choose(&todaysWindow, "dbcmbVisitor", "New York Jets");
    click(&todaysWindow, "Command1");
    shoot(&todaysWindow, "main-window-ratings.png");
    // The ratings stay open beside the main window.
    todaysWindow.findChild<QAction*>("mnuRatings")->trigger();
    auto* ratings = todaysWindow.findChild<QDialog*>("frmRatings");
    shoot(ratings, "ratings-2022.png");
    ratings->close();
    todaysWindow.findChild<QAction*>("mnuSeasonAverages")->trigger();
    todaysWindow.close();

    // Playoff Chances on the same week, with a result of week 14 chosen under What if: Seattle
    // losing at home to Carolina, so that the changes show.
    const std::unique_ptr<PlayoffChancesWindow> chances = PlayoffChancesWindow::ofWeek(
        todaysWeek.football(), todaysWeek.teams(), PredictionModel::Ratings, &window);
    chances->show();
    waitForChances(chances.get());
    auto* tree = chances->findChild<QTreeWidget*>("trvWhatIf");
    QTreeWidgetItem* seattle = tree->findItems("Seattle Seahawks", Qt::MatchRecursive, 1).value(0);
    auto* result = qobject_cast<QComboBox*>(tree->itemWidget(seattle, 2));
    result->setCurrentIndex(result->findText("Visitor wins"));
    emit result->activated(result->currentIndex());
    waitForChances(chances.get());
    shoot(chances.get(), "playoff-chances-2022.png");
    chances->close();

    AboutBox about(&window);
    about.show();
    shoot(&about, "about.png");
    about.close();

    // Past Weeks: week 9's predictions, kept when week 10's files come, graded against the
    // results of week 9.
    week.savedGames().ClearSavedGames();
    predictAndSave(window, "Miami Dolphins", "Green Bay Packers", "-", "3");
    predictAndSave(window, "Buffalo Bills", "New York Jets", "+", "2");
    predictAndSave(window, "Tampa Bay Buccaneers", "Minnesota Vikings", "-", "4");
    predictAndSave(window, "New York Giants", "Philadelphia Eagles", "-", "3");
    predictAndSave(window, "Indianapolis Colts", "Detroit Lions", "-", "6");
    predictAndSave(window, "San Francisco 49ers", "St. Louis Rams", "+", "7");
    predictAndSave(window, "Seattle Seahawks", "Kansas City Chiefs", "+", "3");
    writeDemoSeasonWeek(week.folder(), 2000, 9, WeekFileFormat::Access);
    WeekFolder nextWeek(week.folder());
    nextWeek.savedGames().archiveOtherWeeks(
        {nextWeek.football().season(), weekNumber(nextWeek.football().week(), "football.drb")},
        std::nullopt);
    PastWeeksWindow pastWeeks(
        gradeArchive(nextWeek.savedGames().archivedSheets(), nextWeek.football().games(),
                     nextWeek.football().season()),
        [](QWidget*) {}, &window);
    pastWeeks.show();
    shoot(&pastWeeks, "past-weeks.png");
    return 0;
}
