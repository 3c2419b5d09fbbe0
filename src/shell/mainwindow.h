#pragma once

#include "data/records.h"
#include "prediction/gameprediction.h"
#include "prediction/predictionmodel.h"
#include "ratings/ratings.h"
#include "savedgames/weekcheck.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <optional>

namespace Ui {
class MainWindow;
}
class QAction;
class QActionGroup;
class QComboBox;
class QDialog;
class QMimeData;

namespace quorvane {

class MessageBoxes;
class PlayoffChancesWindow;
class RandomSource;
class RatingsWindow;
class WeekFolder;

// Form1, where the user works: two team selectors, the predicted scores, the lines, and the
// menus that reach the saved games, the standings and the about box. It shows the week of one
// folder at a time; "Open Week Folder…", the recent folders below it and a folder dropped on
// the window ask for another, which whoever opens folders answers with showWeek.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    MainWindow(WeekFolder& week, RandomSource& random, MessageBoxes& boxes,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // Shows another week, open and checked already, as the window showed its first: the
    // teams of its list, empty entries, nothing to save yet.
    void showWeek(WeekFolder& week);
    // The week shown, as its football.drb gives it.
    const FolderWeek& currentWeek() const { return m_current; }

    // How many recent folders "File" lists.
    static constexpr int recentFolderCount = 5;

    // Disables "Print Saved Games" when nothing is saved; runs whenever the window becomes
    // active. It never enables the command: only a save does.
    void checkSavedGames();

signals:
    // Quit, Exit or closing the window: the program ends.
    void programEnding();
    // "Open Week Folder…": the user wants to choose another week folder.
    void openWeekFolderRequested();
    // A recent folder was chosen, or a folder (or a football.drb) dropped on the window.
    void weekFolderChosen(const QString& folder);
    // "New Week from Results…" and "Update from Results".
    void newWeekFromResultsRequested();
    void updateFromResultsRequested();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void startWeek();
    void fitSelectorsToTeams();
    void listRecentFolders();
    void calculate();
    void saveToPrintOut();
    void printSavedGames();
    void printReportOver(QWidget* window);
    void showSavedGames();
    void showStandings();
    // Season So Far and Playoff Chances need the season's games, which only week files from
    // build hold.
    void offerSeasonSoFar();
    void showSeasonSoFar();
    void showPlayoffChances();
    // Tells the windows that stay open beside this one of the week shown now.
    void followWeek();
    // The week shown, as those windows name it: its folder, and its week and season as the
    // title gives them.
    QString shownWeek() const;
    void showPastWeeks();
    // The ratings need the season's games too; without them Calculate uses the season averages.
    void offerRatings();
    // The model chosen in View, Model, as far as the week offers it.
    PredictionModel model() const;
    void chooseModel(PredictionModel model);
    void showModel();
    // The week's ratings, learnt when first needed; nothing after a message on a file that
    // cannot be read.
    const Ratings* ratings();
    void showRatings();
    void clearPrediction();
    // The lines, their signs and the prediction emptied and Print offered, as a new week and a
    // saved game leave the window.
    void clearEntries();
    // The window's status line: what the scores shown rest on, when they rest on little.
    void showPredictionNote(const GamePrediction& prediction);
    void showHelp();
    void showAbout();
    void showModal(QDialog& window);
    void showDataError(const QString& message);

    std::unique_ptr<Ui::MainWindow> m_ui;
    WeekFolder* m_week;
    FolderWeek m_current; // of m_week
    RandomSource& m_random;
    MessageBoxes& m_boxes;
    QActionGroup* m_models = nullptr;
    PredictionModel m_chosenModel; // as remembered; the week may not offer it
    std::optional<Ratings> m_ratings;
    QList<QAction*> m_recentFolders;
    // The windows that stay open beside this one, one of each, with the week each shows.
    QPointer<RatingsWindow> m_ratingsWindow;
    QPointer<PlayoffChancesWindow> m_playoffChances;
    QString m_playoffChancesWeek;         // as shownWeek gave it
    bool m_playoffChancesCurrent = false; // of the week shown now
    QAction* m_afterRecentFolders = nullptr;
    // Each control to the right of the team selectors, with its place in the classic layout.
    QList<std::pair<QWidget*, int>> m_rightOfSelectors;
};

// The week folder that dropped data names: a folder, or the folder of a football.drb; empty
// when it names neither.
QString droppedWeekFolder(const QMimeData* data);

// The main window's title: "Quorvane — Week 14, 2022", the week alone where the season is not
// known, the program's name alone before any week is.
QString weekTitle(int week, std::optional<int> season);

// A week folder as File lists it: its path, shortened in the middle where it is long, and its
// week with the season where they are known, " (Week 14, 2022)".
QString recentFolderText(const QString& folder, const QString& rememberedWeek,
                         std::optional<int> season);

// The entry chosen in a team selector: its ID text (empty when none) and its name.
TeamEntry selectedTeam(const QComboBox* selector);

} // namespace quorvane
