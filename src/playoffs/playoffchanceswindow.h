#pragma once

#include "data/records.h"
#include "gamemodel.h"
#include "league/playoffformat.h"
#include "clinch/marks.h"
#include "prediction/predictionmodel.h"
#include "simulation.h"
#include "season/season.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QHash>
#include <future>
#include <memory>
#include <vector>

namespace Ui {
class PlayoffChancesWindow;
}
class QComboBox;
class QTableView;
class QTreeWidgetItem;

namespace quorvane {

class BackgroundSimulation;
class FootballFile;
class PlayoffChancesModel;

// A model the window may play the season out with, by the name the program gives it.
struct ModelChoice {
    QString name;
    std::shared_ptr<const GameModel> model;
};

// Playoff Chances: each conference's clubs with their chances from the season played out many
// times (of their division's title, a playoff place, each seed, their conference's title and
// the league's), sorted by the chance of a playoff place, each chance with a bar. The seasons
// are played out in the background as the window opens, with a progress bar and Cancel. What
// if lists the games left to play by week: choosing a result for one plays the season out
// again with it, and each club's change that the choice made is shown. The window is
// resizable and scrolls what does not fit; it may stay open beside the main window. Each club
// carries its letter (x, y, z, e); a goal it has clinched shows as "✓", one it is out of as "—",
// and an open one never as 100% or 0%. Choosing a club's row tells what it needs next week and
// the five games that matter most to its playoff place.
class PlayoffChancesWindow : public QDialog {
    Q_OBJECT

public:
    // models holds the choices in the order offered; the window starts with the one at
    // firstModel.
    PlayoffChancesWindow(Season season, int throughWeek, PlayoffFormat format,
                         QList<ModelChoice> models, QWidget* parent = nullptr,
                         qsizetype firstModel = 0);
    ~PlayoffChancesWindow() override;

    // The window on the season of a week folder, with the ratings (learnt from its games and the
    // prior it keeps) and the season averages to choose from, starting with chosen; a DataError
    // when the files cannot give the season (see weekSeason).
    static std::unique_ptr<PlayoffChancesWindow> ofWeek(const FootballFile& football,
                                                        const QList<TeamEntry>& teams,
                                                        PredictionModel chosen, QWidget* parent);

    // Plays the season out with the model of that name, when it is offered and not the one
    // shown already.
    void chooseModel(const QString& name);
    // Says above the chances why they are no longer those of the week the program shows.
    void showOlderWeek(const QString& note);

    // The seasons played out the first time, and the choices offered.
    static constexpr int firstSeasons = 10'000;

protected:
    // In the What if list, Space or Return on a game opens its choice of result.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What a run is played out with: a change in the results chosen alone is a What if's effect.
    struct RunChoices {
        qsizetype model = 0;
        int seasons = 0;
        QList<std::pair<qsizetype, Outcome>> results;
        bool operator==(const RunChoices&) const = default;
    };

    void fillWhatIf();
    void showResultChosen(QTreeWidgetItem* item, QComboBox* choice);
    // Plays the season out again with the choices made.
    void run();
    void showChances(const Chances& chances);
    // What the club of the grid's current row needs next week, and its games that matter most.
    void showClubNeeds(QTableView* grid, PlayoffChancesModel* model);
    // Made as wide as every column of the grids needs, where the screen has room: done once,
    // when the first chances come.
    void widenToTheGrids();
    void showCancelled();
    QList<FixedResult> chosenResults() const;
    void clearWhatIf();
    // The What if choices made since the run shown last, alone: its chances are to be compared.
    bool onlyWhatIfChanged() const;

    std::unique_ptr<Ui::PlayoffChancesWindow> m_ui;
    Season m_season;
    int m_throughWeek;
    PlayoffFormat m_format;
    QList<ModelChoice> m_models;
    std::shared_ptr<const SeasonSimulation> m_simulation; // of the run going, or the last one
    std::shared_future<std::vector<ClubMarks>> m_marks;   // of the same season
    std::optional<Chances> m_chances;                     // of the run shown
    QHash<QComboBox*, qsizetype> m_results;               // each game's choice, by its game
    QHash<int, double> m_lastPlayoffs; // each club's chance of a playoff place, last run shown
    std::optional<RunChoices> m_shownChoices; // of the last run shown; none before the first
    RunChoices m_runChoices;                  // of the run going, or the last one
    PlayoffChancesModel* m_afc;
    PlayoffChancesModel* m_nfc;
    BackgroundSimulation* m_runner;
    QElapsedTimer m_clock;
};

} // namespace quorvane
