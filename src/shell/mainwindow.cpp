#include "mainwindow.h"

#include "ui_mainwindow.h"

#include "aboutbox.h"
#include "backtest/seasonsofar.h"
#include "backtest/seasonsofarlibrary.h"
#include "clinch/clinchsearch.h"
#include "clinch/clinchtext.h"
#include "widgets/centerform.h"
#include "data/dataerror.h"
#include "data/numbertext.h"
#include "data/weekfolder.h"
#include "widgets/messageboxes.h"
#include "prediction/gameprediction.h"
#include "data/datafiles.h"
#include "savedgames/gamesaving.h"
#include "savedgames/grading.h"
#include "savedgames/pastweekswindow.h"
#include "savedgames/printpreviews.h"
#include "savedgames/savedgameswindow.h"
#include "ratings/priortables.h"
#include "ratings/ratingswindow.h"
#include "ratings/weekratings.h"
#include "standings/standingswindow.h"
#include "savedgames/rememberedresults.h"
#include "savedgames/rememberedweeks.h"
#include "widgets/gridcolumns.h"
#include "widgets/twips.h"
#include "playoffs/playoffchanceswindow.h"

#include <QAbstractItemView>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QStatusBar>

namespace quorvane {

namespace {
const QString contactAddress = QStringLiteral("questions@quorvane.example.org");
// The blank comes first, so that setting index 0 in startWeek() and saveToPrintOut() takes a sign
// away.
const QStringList signItems{" ", "+", "-"};
// The classic layout, before any widening for long club names. The height is that of the central
// area, without the menu bar.
constexpr int windowWidthInTwips = 7575;
constexpr int windowHeightInTwips = 4170;
constexpr int selectorWidthInTwips = 1575;

void fillTeamSelector(QComboBox* selector, const QList<TeamEntry>& teams)
{
    // Clubs of the week shown before must go first. The ID travels with each name as the item's
    // data, where selectedTeam() reads it back.
    selector->clear();
    for (const TeamEntry& team : teams)
        selector->addItem(team.team, team.id);
    // A combo box selects its first item by itself when it is filled; -1 takes that back, so that
    // no club is chosen until the user picks one.
    selector->setCurrentIndex(-1);
    // The size it asks for is that of its longest name.
    selector->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The drop-down may be wider than the box, so that long names stay readable.
    selector->view()->setMinimumWidth(selector->view()->sizeHintForColumn(0) + 24);
}

// A key with Alt, Ctrl or Meta held that a team selector would take as the start of a club's
// name.
bool isTeamSearchChord(const QKeyEvent& key)
{
    // Shift is left out, since a capital letter is ordinary typing. A key without text, such as
    // Ctrl pressed alone, is no chord either and reaches the selector.
    const Qt::KeyboardModifiers chord = Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier;
    return (key.modifiers() & chord) && !key.text().isEmpty();
}

// The longest path File lists whole; a longer one keeps its start and its end.
constexpr qsizetype longestFolderText = 60;

const QString homeChanceName = QStringLiteral("Home team chance of winning");
const QString visitingChanceName = QStringLiteral("Visiting team chance of winning");

// A chance beside the scores; a screen reader hears the value with the label's name.
void showChance(QLabel* label, const QString& name, std::optional<double> chance)
{
    label->setText(chance ? chanceText(*chance) : QString());
    label->setAccessibleName(chance ? name + QStringLiteral(": ") + label->text() : name);
}

// Why a command that needs the season's games is disabled, and how to get week files that have
// them.
QString noGamesTip(const QString& why)
{
    return QStringLiteral("%1 holds no table of the season's games%2: File → New Week from "
                          "Results… makes week files that have one.")
        .arg(files::football, why);
}
} // namespace

QString recentFolderText(const QString& folder, const QString& rememberedWeek,
                         std::optional<int> season)
{
    QString shown = QDir::toNativeSeparators(folder);
    if (shown.size() > longestFolderText) {
        const qsizetype kept = (longestFolderText - 1) / 2;
        shown = shown.left(kept) + QStringLiteral("…") + shown.right(kept);
    }
    const std::optional<int> week = wholeNumber(rememberedWeek);
    if (!week)
        return shown;
    return season ? shown + QStringLiteral(" (Week %1, %2)").arg(*week).arg(*season)
                  : shown + QStringLiteral(" (Week %1)").arg(*week);
}

namespace {
// "Week 14, 2022", the week alone where the season is not known; empty before any week is.
QString weekText(int week, std::optional<int> season)
{
    if (week <= 0)
        return {};
    const QString text = QStringLiteral("Week %1").arg(week);
    return season ? text + QStringLiteral(", %1").arg(*season) : text;
}
} // namespace

QString weekTitle(int week, std::optional<int> season)
{
    const QString program = QStringLiteral("Quorvane");
    const QString shown = weekText(week, season);
    return shown.isEmpty() ? program : program + QStringLiteral(" \u2014 ") + shown;
}

QString droppedWeekFolder(const QMimeData* data)
{
    // Exactly one local item counts. Two folders dropped together, or a web address, give an empty
    // string, which the callers read as "not for this window".
    if (!data->hasUrls() || data->urls().size() != 1 || !data->urls().first().isLocalFile())
        return {};
    const QFileInfo dropped(data->urls().first().toLocalFile());
    // A folder is taken as it is, without a look at whether it holds week files.
    if (dropped.isDir())
        return dropped.absoluteFilePath();
    // The football file stands for the folder it lies in: dropping /weeks/14/football.drb gives
    // /weeks/14. The name must match in upper and lower case too.
    if (dropped.isFile() && dropped.fileName() == files::football)
        return dropped.absolutePath();
    return {};
}

TeamEntry selectedTeam(const QComboBox* selector)
{
    // With no item chosen the ID stays empty, which tells the prediction apart from a choice out
    // of the list.
    if (selector->currentIndex() < 0)
        return TeamEntry{QString(), selector->currentText()};
    return TeamEntry{selector->currentData().toString(), selector->currentText()};
}

MainWindow::MainWindow(WeekFolder& week, RandomSource& random, MessageBoxes& boxes, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui::MainWindow>()), m_week(&week), m_current(folderWeek(week)),
      m_random(random), m_boxes(boxes), m_chosenModel(rememberedModel())
{
    m_ui->setupUi(this);
    // The program's icon comes from the application, one picture for every window.
    // Whatever stands to the right of the team selectors makes way when they widen.
    const int selectorsRight = m_ui->dbcmbHome->geometry().right();
    for (QWidget* control : centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->x() > selectorsRight)
            m_rightOfSelectors << std::pair{control, control->x()};
    }

    for (QComboBox* sign : {m_ui->Combo1, m_ui->Combo2})
        sign->addItems(signItems);
    // The recent folders go between "Open Week Folder…" and this line.
    m_afterRecentFolders = m_ui->mnuFile->insertSeparator(m_ui->mnuNewWeek);
    connect(m_ui->mnuFile, &QMenu::aboutToShow, this, &MainWindow::listRecentFolders);
    setAcceptDrops(true);
    // The text boxes take dropped text, but a dropped week folder is for the window.
    for (QLineEdit* box : {m_ui->Text3, m_ui->Text4, m_ui->Text5, m_ui->Text6})
        box->installEventFilter(this);
    // A team selector jumps to the club whose name starts with a typed letter, even with Alt
    // or Ctrl held: a chord that is no shortcut must not change the game being predicted.
    for (QComboBox* selector : {m_ui->dbcmbHome, m_ui->dbcmbVisitor})
        selector->installEventFilter(this);

    // Scores shown are of the clubs they were calculated for: another club clears them.
    for (QComboBox* selector : {m_ui->dbcmbHome, m_ui->dbcmbVisitor})
        connect(selector, &QComboBox::currentTextChanged, this, &MainWindow::clearPrediction);
    connect(m_ui->Command1, &QPushButton::clicked, this, &MainWindow::calculate);
    connect(m_ui->Command3, &QPushButton::clicked, this, &MainWindow::saveToPrintOut);
    connect(m_ui->Command2, &QPushButton::clicked, this, &MainWindow::close);
    connect(m_ui->mnuOpenFolder, &QAction::triggered, this, &MainWindow::openWeekFolderRequested);
    connect(m_ui->mnuNewWeek, &QAction::triggered, this, &MainWindow::newWeekFromResultsRequested);
    connect(m_ui->mnuUpdate, &QAction::triggered, this, &MainWindow::updateFromResultsRequested);
    connect(m_ui->mnuExit, &QAction::triggered, this, &MainWindow::close);
    connect(m_ui->mnnuPrint, &QAction::triggered, this, &MainWindow::printSavedGames);
    connect(m_ui->mnuSaved, &QAction::triggered, this, &MainWindow::showSavedGames);
    connect(m_ui->mnustangings, &QAction::triggered, this, &MainWindow::showStandings);
    connect(m_ui->mnuSeasonSoFar, &QAction::triggered, this, &MainWindow::showSeasonSoFar);
    connect(m_ui->mnuPlayoffChances, &QAction::triggered, this, &MainWindow::showPlayoffChances);
    connect(m_ui->mnuPastWeeks, &QAction::triggered, this, &MainWindow::showPastWeeks);
    connect(m_ui->mnuHelp, &QAction::triggered, this, &MainWindow::showHelp);
    connect(m_ui->mnuAbout, &QAction::triggered, this, &MainWindow::showAbout);

    // The status line says what the scores rest on; the window keeps its size.
    statusBar()->setSizeGripEnabled(false);
    m_ui->mnuView->setToolTipsVisible(true);
    m_ui->mnuModel->setToolTipsVisible(true);
    m_models = new QActionGroup(this);
    m_models->addAction(m_ui->mnuSeasonAverages);
    m_models->addAction(m_ui->mnuRatingsModel);
    connect(m_ui->mnuSeasonAverages, &QAction::triggered, this,
            [this] { chooseModel(PredictionModel::SeasonAverages); });
    connect(m_ui->mnuRatingsModel, &QAction::triggered, this,
            [this] { chooseModel(PredictionModel::Ratings); });
    connect(m_ui->mnuRatings, &QAction::triggered, this, &MainWindow::showRatings);

    startWeek();
    CenterForm(this);
}

MainWindow::~MainWindow() = default;

void MainWindow::showWeek(WeekFolder& week)
{
    // Read first, so that a week that cannot be read leaves the window on the one it shows.
    const FolderWeek current = folderWeek(week);
    m_week = &week;
    m_current = current;
    startWeek();
    checkSavedGames();
    followWeek();
}

void MainWindow::startWeek()
{
    setWindowTitle(weekTitle(m_current.week, m_current.season));
    fillTeamSelector(m_ui->dbcmbHome, m_week->teams());
    fillTeamSelector(m_ui->dbcmbVisitor, m_week->teams());
    fitSelectorsToTeams();
    clearEntries();
    m_ratings.reset();
    offerSeasonSoFar();
    offerRatings();
    listRecentFolders();
}

// Both team selectors as wide as the week's longest club name needs, as far as the screen
// allows; the controls to their right move over and the window grows by as much. Where every
// name fits, the window keeps its classic layout.
void MainWindow::fitSelectorsToTeams()
{
    const int classic = twips(selectorWidthInTwips);
    int needed = classic;
    for (const QComboBox* selector : {m_ui->dbcmbHome, m_ui->dbcmbVisitor})
        needed = std::max(needed, selector->sizeHint().width());
    const int extra =
        std::min(needed - classic, widthLeftOnScreen(*this, twips(windowWidthInTwips)));
    // Fixed, for a box that fits its contents widens itself to them a moment after it is
    // filled, over the controls beside it where the screen has no room for that.
    for (QComboBox* selector : {m_ui->dbcmbHome, m_ui->dbcmbVisitor}) {
        selector->setFixedWidth(classic + extra);
        selector->resize(classic + extra, selector->height());
    }
    for (const auto& [control, classicX] : std::as_const(m_rightOfSelectors))
        control->move(classicX + extra, control->y());
    centralWidget()->setFixedSize(twips(windowWidthInTwips) + extra, twips(windowHeightInTwips));
    setFixedSize(twips(windowWidthInTwips) + extra, twips(windowHeightInTwips) +
                                                        menuBar()->sizeHint().height() +
                                                        statusBar()->sizeHint().height());
}

void MainWindow::listRecentFolders()
{
    // An item may be the one being chosen right now: it goes once its signal is done.
    for (QAction* old : std::as_const(m_recentFolders)) {
        m_ui->mnuFile->removeAction(old);
        old->deleteLater();
    }
    m_recentFolders.clear();
    const RememberedWeeks remembered;
    const RememberedResults results;
    const QStringList folders = remembered.recentFolders(recentFolderCount);
    for (int i = 0; i < folders.size(); ++i) {
        const QString& folder = folders[i];
        const std::optional<RememberedResults::Source> source = results.sourceOf(folder);
        QString shown = recentFolderText(folder, remembered.weekOf(folder),
                                         source ? std::optional(source->season) : std::nullopt);
        auto* action = new QAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(shown.replace(QLatin1Char('&'), "&&")), this);
        action->setObjectName(QStringLiteral("mnuRecentFolder%1").arg(i + 1));
        action->setToolTip(QDir::toNativeSeparators(folder));
        connect(action, &QAction::triggered, this, [this, folder] {
            // The list is of the folders there when File opened; one may have gone since.
            if (!QFileInfo(folder).isDir()) {
                showDataError(QStringLiteral("The folder %1 no longer exists.")
                                  .arg(QDir::toNativeSeparators(folder)));
                listRecentFolders();
                return;
            }
            emit weekFolderChosen(folder);
        });
        m_ui->mnuFile->insertAction(m_afterRecentFolders, action);
        m_recentFolders << action;
    }
}

bool MainWindow::event(QEvent* event)
{
    // The saved games are counted again whenever the window becomes active; the event then goes on
    // to QMainWindow as usual.
    if (event->type() == QEvent::WindowActivate)
        checkSavedGames();
    return QMainWindow::event(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        // Returning true swallows the key before the selector can jump to another club. Menu
        // shortcuts still work, as Qt handles those before it delivers the key press.
        if ((watched == m_ui->dbcmbHome || watched == m_ui->dbcmbVisitor) &&
            isTeamSearchChord(*static_cast<QKeyEvent*>(event)))
            return true;
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        // The cast holds for all three cases, since Qt's drag enter and drag move events derive
        // from QDropEvent.
        auto* drop = static_cast<QDropEvent*>(event);
        // Anything else, such as plain text, goes on to the control it was dragged over.
        if (droppedWeekFolder(drop->mimeData()).isEmpty())
            break;
        // The drop itself takes the same path as one on the bare window. Entering and moving must
        // be accepted as well, or the drop would not be delivered.
        if (event->type() == QEvent::Drop)
            dropEvent(drop);
        else
            drop->acceptProposedAction();
        return true;
    }
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!droppedWeekFolder(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

// Reached from Qt for the window itself and from eventFilter() for the controls it watches.
void MainWindow::dropEvent(QDropEvent* event)
{
    const QString folder = droppedWeekFolder(event->mimeData());
    if (folder.isEmpty())
        return;
    event->acceptProposedAction();
    emit weekFolderChosen(folder);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Closing the window does not end the program by itself, because main turns off quitting with
    // the last window; this signal has to announce it.
    emit programEnding();
}

void MainWindow::checkSavedGames()
{
    // This can disable printing but does not enable it: startWeek() and a successful save do that.
    // An error in reading leaves the menu item as it was and is shown.
    try {
        if (m_week->savedGames().count() == 0)
            m_ui->mnnuPrint->setEnabled(false);
    } catch (const DataError& error) {
        showDataError(error.message());
    }
}

void MainWindow::calculate()
{
    const TeamEntry home = selectedTeam(m_ui->dbcmbHome);
    const TeamEntry visitor = selectedTeam(m_ui->dbcmbVisitor);
    GamePrediction prediction;
    std::optional<double> homeChance;
    if (model() == PredictionModel::Ratings) {
        const Ratings* rated = ratings();
        if (!rated)
            return;
        const RatedPrediction byRatings = predictByRatings(home, visitor, *rated);
        prediction = byRatings.scores;
        if (prediction.succeeded())
            homeChance = byRatings.homeWinProbability;
    } else {
        try {
            prediction = predictGame(home, visitor, m_week->football(), m_random);
        } catch (const DataError& error) {
            clearPrediction();
            showDataError(error.message());
            return;
        }
    }
    m_ui->Text3->setText(prediction.homeScore);
    m_ui->Text4->setText(prediction.visitingScore);
    showChance(m_ui->lblHomeChance, homeChanceName, homeChance);
    showChance(m_ui->lblVisitorChance, visitingChanceName,
               homeChance ? std::optional(1 - *homeChance) : std::nullopt);
    showPredictionNote(prediction);
    if (!prediction.succeeded()) {
        m_boxes.inform(prediction.message, predictionMessages::title);
        return;
    }
    m_ui->Command3->setEnabled(true);
}

void MainWindow::clearPrediction()
{
    m_ui->Text3->clear();
    m_ui->Text4->clear();
    showChance(m_ui->lblHomeChance, homeChanceName, std::nullopt);
    showChance(m_ui->lblVisitorChance, visitingChanceName, std::nullopt);
    statusBar()->clearMessage();
    m_ui->Command3->setEnabled(false);
}

void MainWindow::clearEntries()
{
    for (QLineEdit* box : {m_ui->Text5, m_ui->Text6})
        box->clear();
    clearPrediction();
    m_ui->Combo1->setCurrentIndex(0);
    m_ui->Combo2->setCurrentIndex(0);
    m_ui->mnnuPrint->setEnabled(true);
}

void MainWindow::showPredictionNote(const GamePrediction& prediction)
{
    QString note;
    if (prediction.homeDrawn && prediction.visitingDrawn)
        note = QStringLiteral("Both scores are drawn at random: the season averages give each "
                              "club 6 points or fewer, as before any game is played.");
    else if (prediction.homeDrawn || prediction.visitingDrawn)
        note = QStringLiteral("The %1 team's score is drawn at random: the season averages give "
                              "it 6 points or fewer.")
                   .arg(prediction.homeDrawn ? QStringLiteral("home") : QStringLiteral("visiting"));
    if (note.isEmpty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(note);
}

void MainWindow::saveToPrintOut()
{
    // Save is enabled only by a prediction of the model chosen now (a change of model clears it).
    const GameToSave game{m_ui->dbcmbHome->currentText(),
                          m_ui->dbcmbVisitor->currentText(),
                          m_ui->Text3->text(),
                          m_ui->Text4->text(),
                          {m_ui->Combo1->currentText(), m_ui->Text5->text()},
                          {m_ui->Combo2->currentText(), m_ui->Text6->text()},
                          modelName(model())};
    try {
        const SaveOutcome outcome =
            saveGame(game, SavedFor{m_current.season, m_current.week}, m_week->savedGames());
        if (!outcome.saved) {
            if (!outcome.message.isEmpty())
                m_boxes.inform(outcome.message, savingMessages::title);
            return;
        }
    } catch (const DataError& error) {
        showDataError(error.message());
        return;
    }
    clearEntries();
}

void MainWindow::printSavedGames()
{
    printReportOver(this);
}

void MainWindow::printReportOver(QWidget* window)
{
    previewSavedGamesReport(window, m_week->filePath(files::report), m_week->savedGames(),
                            m_current.week, m_current.season, m_boxes);
}

void MainWindow::showSavedGames()
{
    SavedGamesWindow savedGames(
        m_week->savedGames(), m_boxes, [this](QWidget* window) { printReportOver(window); }, this);
    showModal(savedGames);
}

void MainWindow::showStandings()
{
    if (m_current.week == 1) {
        m_boxes.inform(QStringLiteral("This is week one. There are no standings yet."),
                       QStringLiteral("Standings"));
        return;
    }
    StandingsWindow standings(m_week->football(), m_boxes,
                              lettersByName(weekMarksByName(m_week->football(), m_week->teams())),
                              this);
    showModal(standings);
}

void MainWindow::offerSeasonSoFar()
{
    bool held = true;
    try {
        held = m_week->football().holdsGames();
    } catch (const DataError&) {
        // A file that cannot be read is named when the command is chosen.
    }
    for (QAction* command : {m_ui->mnuSeasonSoFar, m_ui->mnuPlayoffChances}) {
        command->setEnabled(held);
        command->setToolTip(held ? QString() : noGamesTip(QString()));
    }
}

void MainWindow::showSeasonSoFar()
{
    std::unique_ptr<QDialog> window;
    try {
        const ModelBacktests backtests =
            seasonSoFar(m_week->football().games().value_or(QList<GameResult>()), m_week->teams(),
                        m_current.week, readPrior(m_week->football()));
        window = newSeasonSoFarWindow(backtests, this);
    } catch (const DataError& error) {
        showDataError(error.message());
        return;
    }
    showModal(*window);
}

void MainWindow::showPlayoffChances()
{
    if (m_playoffChances && m_playoffChancesCurrent) {
        m_playoffChances->raise();
        m_playoffChances->activateWindow();
        return;
    }
    std::unique_ptr<PlayoffChancesWindow> window;
    try {
        window = PlayoffChancesWindow::ofWeek(m_week->football(), m_week->teams(), model(), this);
    } catch (const DataError& error) {
        showDataError(error.message());
        return;
    }
    // One window of chances: that of an older week gives way to this week's.
    if (m_playoffChances)
        m_playoffChances->close();
    m_playoffChances = window.release();
    m_playoffChancesWeek = shownWeek();
    m_playoffChancesCurrent = true;
    m_playoffChances->setAttribute(Qt::WA_DeleteOnClose);
    m_playoffChances->show();
}

QString MainWindow::shownWeek() const
{
    const QString folder = QDir::toNativeSeparators(m_week->folder());
    const QString week = weekText(m_current.week, m_current.season);
    return week.isEmpty() ? folder : QStringLiteral("%1 in %2").arg(week, folder);
}

void MainWindow::followWeek()
{
    if (m_playoffChances) {
        m_playoffChancesCurrent = false;
        m_playoffChances->showOlderWeek(
            QStringLiteral("These chances are of %1; the main window now shows %2. View → "
                           "Playoff Chances plays the season out from there.")
                .arg(m_playoffChancesWeek, shownWeek()));
    }
    if (!m_ratingsWindow)
        return;
    std::optional<Ratings> rated;
    try {
        rated = weekRatings(m_week->football(), m_week->teams());
    } catch (const DataError&) {
        // The note says so; the file is named when the ratings are asked for.
    }
    if (rated) {
        m_ratings = std::move(rated);
        m_ratingsWindow->showRatings(*m_ratings);
    } else {
        m_ratingsWindow->showOlderWeek(
            QStringLiteral("These are the ratings of an earlier week: the week the main window "
                           "shows now has none."));
    }
}

void MainWindow::showPastWeeks()
{
    GradedArchive archive;
    try {
        archive = gradeArchive(m_week->savedGames().archivedSheets(), m_week->football().games(),
                               m_week->football().season());
    } catch (const DataError& error) {
        showDataError(error.message());
        return;
    }
    PastWeeksWindow pastWeeks(
        archive,
        [&](QWidget* window) {
            previewGradedReport(window, m_week->filePath(files::gradedReport), archive,
                                m_current.week, m_boxes);
        },
        this);
    showModal(pastWeeks);
}

void MainWindow::offerRatings()
{
    bool held = true;
    try {
        held = m_week->football().holdsGames();
    } catch (const DataError&) {
        // A file that cannot be read is named when the ratings are first needed.
    }
    const QString why =
        held ? QString() : noGamesTip(QStringLiteral(", which the ratings learn from"));
    for (QAction* action : {m_ui->mnuRatingsModel, m_ui->mnuRatings}) {
        action->setEnabled(held);
        action->setToolTip(why);
    }
    showModel();
}

PredictionModel MainWindow::model() const
{
    // The choice itself is left alone: with the ratings chosen, a week without a table of games
    // uses the averages, and the next week that has one goes back to the ratings.
    return m_ui->mnuRatingsModel->isEnabled() ? m_chosenModel : PredictionModel::SeasonAverages;
}

void MainWindow::chooseModel(PredictionModel model)
{
    if (model != m_chosenModel) {
        m_chosenModel = model;
        // Scores shown are the other model's: they are not to be saved as this one's.
        clearPrediction();
        if (m_playoffChances && m_playoffChancesCurrent)
            m_playoffChances->chooseModel(modelName(model));
        try {
            rememberModel(model);
        } catch (const DataError& error) {
            showDataError(error.message());
        }
    }
    showModel();
}

// The model's item checked, and with the ratings each side's chance beside the scores.
void MainWindow::showModel()
{
    const bool byRatings = model() == PredictionModel::Ratings;
    (byRatings ? m_ui->mnuRatingsModel : m_ui->mnuSeasonAverages)->setChecked(true);
    for (QLabel* label : {m_ui->lblChance, m_ui->lblHomeChance, m_ui->lblVisitorChance})
        label->setVisible(byRatings);
}

const Ratings* MainWindow::ratings()
{
    // A failure is not kept: m_ratings stays empty, so the next call reads the files again and
    // reports again.
    if (!m_ratings) {
        try {
            m_ratings = weekRatings(m_week->football(), m_week->teams());
        } catch (const DataError& error) {
            showDataError(error.message());
            return nullptr;
        }
        // An empty result without an error means that the week has no games to learn from.
        if (!m_ratings) {
            showDataError(noGamesForRatings(files::football));
            return nullptr;
        }
    }
    // The pointer is good until startWeek() drops the ratings, so callers use it at once and do
    // not store it.
    return &*m_ratings;
}

void MainWindow::showRatings()
{
    if (m_ratingsWindow) {
        m_ratingsWindow->raise();
        m_ratingsWindow->activateWindow();
        return;
    }
    const Ratings* rated = ratings();
    if (!rated)
        return;
    m_ratingsWindow = new RatingsWindow(*rated, this);
    m_ratingsWindow->setAttribute(Qt::WA_DeleteOnClose);
    m_ratingsWindow->show();
}

void MainWindow::showHelp()
{
    m_boxes.inform(QStringLiteral("Help File is being developed. Please send questions to ") +
                       contactAddress + QStringLiteral(". Thank you."),
                   QStringLiteral("Help"));
}

void MainWindow::showAbout()
{
    AboutBox about(this);
    showModal(about);
}

void MainWindow::showModal(QDialog& window)
{
    // Blocks until the window is closed, which is why callers can pass one that lives on their own
    // stack.
    window.exec();
    // Closing the window makes this one active again, with its check; some window systems
    // do not say so, so the check runs here as well.
    checkSavedGames();
}

void MainWindow::showDataError(const QString& message)
{
    m_boxes.inform(message, QStringLiteral("Quorvane"));
}

} // namespace quorvane
