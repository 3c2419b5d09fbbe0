#pragma once

#include <QFuture>
#include <QObject>
#include <QString>
#include <memory>

namespace quorvane {

class DamagedArchive;
class DataError;
class FolderChooser;
class MainWindow;
class MessageBoxes;
class RandomSource;
class ResultsCommands;
class SplashWindow;
class WeekFolder;

// The program's start, and every later opening of a week folder. At start the folder to open
// is settled first (asking for it when the working folder holds no week); then its Access files
// are converted on a thread of their own while the splash is made and comes up and, once it is
// on the screen, the week files are opened (the Access files' copies waited for),
// the week is checked against the remembered one (clearing the saved games when it changed)
// and the main window takes over from the splash. The splash shows only while these steps
// run; a key or a click sends it away early, and the steps go on. Another folder opened from
// the main window goes through the same steps without the splash, and replaces the week shown
// only when they all succeed.
class StartUp : public QObject {
    Q_OBJECT

public:
    // Where the folder handed to the start-up comes from.
    enum class Origin {
        WorkingFolder, // the folder the program was started in
        CommandLine,   // a folder the user named
    };
    // The steps of a start, in their order.
    enum class Step { OpeningFiles, CheckingWeek, ShowingMainWindow };
    Q_ENUM(Step)

    StartUp(QString folder, Origin origin, RandomSource& random, MessageBoxes& boxes,
            FolderChooser& folders);
    ~StartUp() override;

    void begin();
    // Opens another week folder in the running program. A folder that cannot be opened leaves
    // the current week open, with a message. Returns true when the new week is shown.
    bool openWeekFolder(const QString& folder);

    // None until begin() has settled the folder.
    SplashWindow* splash() const { return m_splash.get(); }
    MainWindow* mainWindow() const { return m_mainWindow.get(); }
    WeekFolder* week() const { return m_week.get(); }

    // The title of the folder dialog, and of the menu command that opens it.
    static const QString chooseFolderTitle;

signals:
    // A step of the start begins; the steps before it are done.
    void stepStarted(StartUp::Step step);
    // The start could not be completed; the message has been shown and the program should end.
    void failed();
    // The main window is up and the splash is gone.
    void completed();
    // The user ended the program: from the main window, or by cancelling the folder dialog.
    void programEnding();

private:
    QString startFolder();
    QString askForWeekFolder(QString startFolder);
    void startSteps();
    void openFiles();
    void checkWeek();
    void showMainWindow();
    void fail(const DataError& error);
    void tellOfConvertedSavedGames();
    // Says what is damaged in the archive that could not take the week's sheet, and offers to
    // set it aside.
    void offerToSetArchiveAside(WeekFolder& week, const DamagedArchive& damage);

    QString m_folder;
    Origin m_origin;
    RandomSource& m_random;
    MessageBoxes& m_boxes;
    FolderChooser& m_folders;
    QFuture<void> m_convertedAhead;
    std::unique_ptr<SplashWindow> m_splash;
    std::unique_ptr<WeekFolder> m_week;
    std::unique_ptr<MainWindow> m_mainWindow;
    std::unique_ptr<ResultsCommands> m_resultsCommands;
    bool m_stepsStarted = false;
};

} // namespace quorvane
