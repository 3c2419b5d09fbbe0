#pragma once

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class SavedGamesWindow;
}

namespace quorvane {

class MessageBoxes;
class SavedGamesModel;
class SavedGamesStore;

// Form2: the saved games in a grid, with "&Print", "&Clear Games" and "&Close". A selected
// game leaves the list at once when the user presses Delete; Tab leaves the grid for the
// buttons. The team columns show every name whole.
class SavedGamesWindow : public QDialog {
    Q_OBJECT

public:
    // printReport runs the saved-games report over this window.
    SavedGamesWindow(SavedGamesStore& store, MessageBoxes& boxes,
                     std::function<void(QWidget*)> printReport, QWidget* parent = nullptr);
    ~SavedGamesWindow() override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpRowSelectors();
    int widenForTeams();
    void checkSavedGames();
    void clearGames();
    void deleteSelectedGame();
    void showDataError(const QString& message);

    std::unique_ptr<Ui::SavedGamesWindow> m_ui;
    SavedGamesStore& m_store;
    MessageBoxes& m_boxes;
    std::function<void(QWidget*)> m_printReport;
    SavedGamesModel* m_model;
};

} // namespace quorvane
