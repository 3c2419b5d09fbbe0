#pragma once

#include <QObject>
#include <chrono>
#include <memory>

namespace quorvane {

class MainWindow;
class MessageBoxes;
class RandomSource;
class SplashWindow;
class WeekFolder;

// The program's start: the splash comes up, the week of "football.drb" is checked against the
// remembered one (clearing the saved games when it changed), then the main window takes over
// and the splash goes. The splash stays up for at least splashTime unless the user dismisses
// it with a key or a click.
class StartUp : public QObject {
    Q_OBJECT

public:
    StartUp(WeekFolder& week, RandomSource& random, MessageBoxes& boxes,
            std::chrono::milliseconds splashTime = std::chrono::milliseconds(1500));
    ~StartUp() override;

    void begin();

    SplashWindow* splash() const { return m_splash.get(); }
    MainWindow* mainWindow() const { return m_mainWindow.get(); }

signals:
    // The week could not be read; the message has been shown and the program should end.
    void failed();
    // The main window is up and the splash is gone.
    void completed();
    // The user ended the program from the main window.
    void programEnding();

private:
    void checkWeek();
    void handOver();

    WeekFolder& m_week;
    RandomSource& m_random;
    MessageBoxes& m_boxes;
    std::chrono::milliseconds m_splashTime;
    std::unique_ptr<SplashWindow> m_splash;
    std::unique_ptr<MainWindow> m_mainWindow;
    bool m_weekChecked = false;
    bool m_dismissed = false;
};

} // namespace quorvane
