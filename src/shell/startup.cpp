#include "startup.h"

#include "data/dataerror.h"
#include "data/datafiles.h"
#include "data/fileformat.h"
#include "data/savedgamesstore.h"
#include "data/weekfolder.h"
#include "mainwindow.h"
#include "resultscommands.h"
#include "savedgames/rememberedweeks.h"
#include "savedgames/weekcheck.h"
#include "splashwindow.h"
#include "widgets/folderchooser.h"
#include "widgets/messageboxes.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>
#include <QtConcurrentRun>
#include <optional>

namespace quorvane {

namespace {
const QString programTitle = QStringLiteral("Quorvane");

// The wait cursor for as long as the object lives.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Why a folder named on the command line is not opened, before the user is asked for another.
QString noWeekMessage(const QString& folder)
{
    const QString shown = QDir::toNativeSeparators(folder);
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("The folder %1 was not found.").arg(shown);
    return missingFileMessage(files::football, shown);
}

// A week folder's files are named by their names alone: the message says which folder they
// are in, unless it says so already.
QString inWeekFolder(const DataError& error, const QString& folder)
{
    const QString shown = QDir::toNativeSeparators(folder);
    if (error.message().contains(shown))
        return error.message();
    return QStringLiteral("%1\n\nWeek folder: %2").arg(error.message(), shown);
}
} // namespace

const QString StartUp::chooseFolderTitle = QStringLiteral("Open Week Folder");

StartUp::StartUp(QString folder, Origin origin, RandomSource& random, MessageBoxes& boxes,
                 FolderChooser& folders)
    : m_folder(std::move(folder)), m_origin(origin), m_random(random), m_boxes(boxes),
      m_folders(folders),
      m_resultsCommands(std::make_unique<ResultsCommands>(
          boxes, folders, [this](const QString& chosen) { return openWeekFolder(chosen); }))
{
}

StartUp::~StartUp()
{
    // The conversion works on in its thread even when the start went no further.
    m_convertedAhead.waitForFinished();
}

void StartUp::begin()
{
    m_folder = startFolder();
    if (m_folder.isEmpty()) {
        // The user would rather not open a week: the program ends quietly.
        QMetaObject::invokeMethod(this, &StartUp::programEnding, Qt::QueuedConnection);
        return;
    }
    // Converting Access files is the slowest of the steps: it starts at once, and runs while
    // the splash is made (its fonts are the slowest part of that) and waits for the screen.
    m_convertedAhead = QtConcurrent::run(&WeekFolder::convertAhead, m_folder);
    m_splash = std::make_unique<SplashWindow>();
    connect(m_splash.get(), &SplashWindow::painted, this, &StartUp::startSteps);
    connect(m_splash.get(), &SplashWindow::dismissed, this, [this] {
        m_splash->close();
        startSteps();
    });
    // The slow steps wait until the splash is on the screen.
    m_splash->show();
}

QString StartUp::startFolder()
{
    if (WeekFolder::holdsWeek(m_folder))
        return m_folder;
    if (m_origin == Origin::CommandLine) {
        m_boxes.inform(noWeekMessage(m_folder), programTitle);
        return askForWeekFolder(m_folder);
    }
    // Started from the desktop's menu, in a folder without a week: the week opened last.
    QString last = RememberedWeeks().lastFolder();
    if (!last.isEmpty() && WeekFolder::holdsWeek(last))
        return last;
    return askForWeekFolder(QFileInfo(last).isDir() ? last : m_folder);
}

QString StartUp::askForWeekFolder(QString startFolder)
{
    for (;;) {
        QString chosen = m_folders.chooseFolder(chooseFolderTitle, startFolder);
        if (chosen.isEmpty() || WeekFolder::holdsWeek(chosen))
            return chosen;
        m_boxes.inform(missingFileMessage(files::football, QDir::toNativeSeparators(chosen)),
                       programTitle);
        startFolder = chosen;
    }
}

void StartUp::startSteps()
{
    if (m_stepsStarted)
        return;
    m_stepsStarted = true;
    // Each step is queued behind the events already waiting: the splash's first picture
    // reaches the screen before the work begins, and a key or a click between two steps is
    // taken in time.
    QTimer::singleShot(0, this, &StartUp::openFiles);
}

void StartUp::openFiles()
{
    emit stepStarted(Step::OpeningFiles);
    m_convertedAhead.waitForFinished();
    try {
        m_week = std::make_unique<WeekFolder>(m_folder);
    } catch (const DataError& error) {
        fail(error);
        return;
    }
    QTimer::singleShot(0, this, &StartUp::checkWeek);
}

void StartUp::checkWeek()
{
    emit stepStarted(Step::CheckingWeek);
    try {
        synchroniseWeek(*m_week);
    } catch (const DamagedArchive& damage) {
        offerToSetArchiveAside(*m_week, damage); // the start goes on with the games kept
    } catch (const DataError& error) {
        fail(error);
        return;
    }
    QTimer::singleShot(0, this, &StartUp::showMainWindow);
}

void StartUp::showMainWindow()
{
    emit stepStarted(Step::ShowingMainWindow);
    try {
        m_mainWindow = std::make_unique<MainWindow>(*m_week, m_random, m_boxes);
    } catch (const DataError& error) {
        fail(error);
        return;
    }
    connect(m_mainWindow.get(), &MainWindow::programEnding, this, &StartUp::programEnding);
    connect(m_mainWindow.get(), &MainWindow::weekFolderChosen, this, &StartUp::openWeekFolder);
    connect(m_mainWindow.get(), &MainWindow::openWeekFolderRequested, this, [this] {
        // Weeks usually sit side by side: the dialog shows the current one among its neighbours.
        const QString chosen =
            m_folders.chooseFolder(chooseFolderTitle, QFileInfo(m_week->folder()).absolutePath());
        if (!chosen.isEmpty())
            openWeekFolder(chosen);
    });
    connect(m_mainWindow.get(), &MainWindow::newWeekFromResultsRequested, this,
            [this] { m_resultsCommands->newWeek(m_mainWindow.get()); });
    connect(m_mainWindow.get(), &MainWindow::updateFromResultsRequested, this, [this] {
        m_resultsCommands->update(m_mainWindow.get(), *m_week, m_mainWindow->currentWeek().week);
    });
    m_mainWindow->show();
    m_mainWindow->activateWindow();
    m_splash->close();
    emit completed();
    tellOfConvertedSavedGames();
}

bool StartUp::openWeekFolder(const QString& folder)
{
    std::optional<DamagedArchive> damage; // the week opens all the same
    try {
        const WaitCursor waiting;
        auto week = std::make_unique<WeekFolder>(folder);
        try {
            synchroniseWeek(*week);
        } catch (const DamagedArchive& error) {
            damage = error;
        }
        m_mainWindow->showWeek(*week);
        m_week = std::move(week);
    } catch (const DataError& error) {
        m_boxes.inform(inWeekFolder(error, folder), programTitle);
        return false;
    }
    if (damage)
        offerToSetArchiveAside(*m_week, *damage);
    tellOfConvertedSavedGames();
    return true;
}

void StartUp::offerToSetArchiveAside(WeekFolder& week, const DamagedArchive& damage)
{
    const QString title = QStringLiteral("Saved Games");
    const QString question =
        QStringLiteral("%1\n\nThe saved games stay as they are: they were neither archived nor "
                       "cleared. Set the damaged archive aside, kept as a file beside %2, so "
                       "that the next start can archive them?")
            .arg(damage.message(), files::savedGames);
    if (!m_boxes.ask(question, title))
        return;
    try {
        const QString aside = week.savedGames().setArchiveAside();
        m_boxes.inform(QStringLiteral("The damaged archive is kept as %1. The next start "
                                      "archives the saved games.")
                           .arg(QFileInfo(aside).fileName()),
                       title);
    } catch (const DataError& error) {
        m_boxes.inform(error.message(), title);
    }
}

void StartUp::fail(const DataError& error)
{
    m_splash->close();
    m_boxes.inform(inWeekFolder(error, m_folder), programTitle);
    emit failed();
}

void StartUp::tellOfConvertedSavedGames()
{
    const QString backup = m_week->savedGames().convertedBackupPath();
    if (backup.isEmpty())
        return;
    m_boxes.inform(QStringLiteral("%1 came from older software and has been converted. The "
                                  "original is kept as %2.")
                       .arg(files::savedGames, QFileInfo(backup).fileName()),
                   QStringLiteral("Saved Games"));
}

} // namespace quorvane
