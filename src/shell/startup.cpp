#include "startup.h"

#include "data/dataerror.h"
#include "data/datafiles.h"
#include "data/weekfolder.h"
#include "mainwindow.h"
#include "widgets/messageboxes.h"
#include "splashwindow.h"
#include "savedgames/weekcheck.h"

#include <QFileInfo>
#include <QTimer>

namespace quorvane {

StartUp::StartUp(WeekFolder& week, RandomSource& random, MessageBoxes& boxes,
                 std::chrono::milliseconds splashTime)
    : m_week(week), m_random(random), m_boxes(boxes), m_splashTime(splashTime),
      m_splash(std::make_unique<SplashWindow>())
{
    connect(m_splash.get(), &SplashWindow::dismissed, this, [this] {
        m_dismissed = true;
        if (m_weekChecked)
            handOver();
    });
}

StartUp::~StartUp() = default;

void StartUp::begin()
{
    m_splash->show();
    // The week is checked once the splash is up and painted, as the first thing of the run.
    QTimer::singleShot(0, this, &StartUp::checkWeek);
}

void StartUp::checkWeek()
{
    try {
        synchroniseWeek(m_week.football(), m_week.savedGames());
    } catch (const DataError& error) {
        m_splash->close();
        m_boxes.inform(error.message(), QStringLiteral("Quorvane"));
        emit failed();
        return;
    }
    m_mainWindow = std::make_unique<MainWindow>(m_week, m_random, m_boxes);
    connect(m_mainWindow.get(), &MainWindow::programEnding, this, &StartUp::programEnding);
    m_weekChecked = true;
    m_splash->repaint();

    const QString backup = m_week.savedGames().convertedBackupPath();
    if (!backup.isEmpty()) {
        m_boxes.inform(QStringLiteral("%1 came from older software and has been converted. The "
                                      "original is kept as %2.")
                           .arg(files::savedGames, QFileInfo(backup).fileName()),
                       QStringLiteral("Saved Games"));
    }

    if (m_dismissed || m_splashTime.count() == 0)
        handOver();
    else
        QTimer::singleShot(m_splashTime, this, &StartUp::handOver);
}

void StartUp::handOver()
{
    if (!m_splash->isVisible())
        return; // dismissed already, and handed over then
    m_mainWindow->show();
    m_mainWindow->activateWindow();
    m_splash->close();
    emit completed();
}

} // namespace quorvane
