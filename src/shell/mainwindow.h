#pragma once

#include "data/records.h"

#include <QMainWindow>
#include <memory>

namespace Ui {
class MainWindow;
}
class QComboBox;
class QDialog;

namespace quorvane {

class MessageBoxes;
class RandomSource;
class WeekFolder;

// Form1, where the user works: two team selectors, the predicted scores, the lines, and the
// menus that reach the saved games, the standings and the about box.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    MainWindow(WeekFolder& week, RandomSource& random, MessageBoxes& boxes,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // Disables "Print Saved Games" when nothing is saved; runs whenever the window becomes
    // active. It never enables the command: only a save does.
    void checkSavedGames();

signals:
    // Quit, Exit or closing the window: the program ends.
    void programEnding();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void calculate();
    void saveToPrintOut();
    void printSavedGames();
    void printReportOver(QWidget* window);
    void showSavedGames();
    void showStandings();
    // Season So Far needs the season's games, which only week files from build hold.
    void offerSeasonSoFar();
    void showSeasonSoFar();
    void showHelp();
    void showAbout();
    void showModal(QDialog& window);
    void showDataError(const QString& message);

    std::unique_ptr<Ui::MainWindow> m_ui;
    WeekFolder& m_week;
    RandomSource& m_random;
    MessageBoxes& m_boxes;
};

// The entry chosen in a team selector: its ID text (empty when none) and its name.
TeamEntry selectedTeam(const QComboBox* selector);

} // namespace quorvane
