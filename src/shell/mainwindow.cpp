#include "mainwindow.h"

#include "ui_mainwindow.h"

#include "aboutbox.h"
#include "backtest/seasonsofar.h"
#include "backtest/seasonsofarlibrary.h"
#include "clinch/clinchsearch.h"
#include "clinch/clinchtext.h"
#include "widgets/centerform.h"
#include "savedgames/currentweek.h"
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
#include "savedgames/rememberedweeks.h"
#include "widgets/gridcolumns.h"
#include "widgets/twips.h"
#include "playoffs/playoffchanceswindow.h"
#include "season/weekseason.h"

#include <QAbstractItemView>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>

namespace quorvane {

namespace {
const QString contactAddress = QStringLiteral("questions@quorvane.example.org");
const QStringList signItems{" ", "+", "-"};
constexpr int windowWidthInTwips = 7575;
constexpr int windowHeightInTwips = 4170;
constexpr int selectorWidthInTwips = 1575;

void fillTeamSelector(QComboBox* selector, const QList<TeamEntry>& teams)
{
    selector->clear();
    for (const TeamEntry& team : teams)
        selector->addItem(team.team, team.id);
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
    const Qt::KeyboardModifiers chord = Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier;
    return (key.modifiers() & chord) && !key.text().isEmpty();
}

// A remembered week as a menu shows it: " (Week 14)", nothing when it is not a week number.
QString weekNote(const QString& rememberedWeek)
{
    const std::optional<int> week = wholeNumber(rememberedWeek);
    return week ? QStringLiteral(" (Week %1)").arg(*week) : QString();
}
} // namespace

QString weekTitle(int week, std::optional<int> season)
{
    QString program = QStringLiteral("Quorvane");
    if (week <= 0)
        return program;
    const QString title = program + QStringLiteral(" \u2014 Week %1").arg(week);
    return season ? title + QStringLiteral(", %1").arg(*season) : title;
}

QString droppedWeekFolder(const QMimeData* data)
{
    if (!data->hasUrls() || data->urls().size() != 1 || !data->urls().first().isLocalFile())
        return {};
    const QFileInfo dropped(data->urls().first().toLocalFile());
    if (dropped.isDir())
        return dropped.absoluteFilePath();
    if (dropped.isFile() && dropped.fileName() == files::football)
        return dropped.absolutePath();
    return {};
}

TeamEntry selectedTeam(const QComboBox* selector)
{
    if (selector->currentIndex() < 0)
        return TeamEntry{QString(), selector->currentText()};
    return TeamEntry{selector->currentData().toString(), selector->currentText()};
}

MainWindow::MainWindow(WeekFolder& week, RandomSource& random, MessageBoxes& boxes, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui::MainWindow>()), m_week(&week), m_random(random), m_boxes(boxes),
      m_chosenModel(rememberedModel())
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
    m_week = &week;
    startWeek();
    checkSavedGames();
}

void MainWindow::startWeek()
{
    setWindowTitle(weekTitle(CurrentWeek, CurrentSeason));
    fillTeamSelector(m_ui->dbcmbHome, m_week->teams());
    fillTeamSelector(m_ui->dbcmbVisitor, m_week->teams());
    fitSelectorsToTeams();
    for (QLineEdit* box : {m_ui->Text3, m_ui->Text4, m_ui->Text5, m_ui->Text6})
        box->clear();
    m_ui->lblHomeChance->clear();
    m_ui->lblVisitorChance->clear();
    m_ui->Combo1->setCurrentIndex(0);
    m_ui->Combo2->setCurrentIndex(0);
    m_ui->Command3->setEnabled(false);
    m_ui->mnnuPrint->setEnabled(true);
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
    for (QComboBox* selector : {m_ui->dbcmbHome, m_ui->dbcmbVisitor})
        selector->resize(classic + extra, selector->height());
    for (const auto& [control, classicX] : std::as_const(m_rightOfSelectors))
        control->move(classicX + extra, control->y());
    centralWidget()->setFixedSize(twips(windowWidthInTwips) + extra, twips(windowHeightInTwips));
    setFixedSize(twips(windowWidthInTwips) + extra,
                 twips(windowHeightInTwips) + menuBar()->sizeHint().height());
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
    const QStringList folders = remembered.recentFolders(recentFolderCount);
    for (int i = 0; i < folders.size(); ++i) {
        const QString& folder = folders[i];
        QString shown = QDir::toNativeSeparators(folder);
        auto* action = new QAction(
            QStringLiteral("&%1 %2%3")
                .arg(i + 1)
                .arg(shown.replace(QLatin1Char('&'), "&&"), weekNote(remembered.weekOf(folder))),
            this);
        action->setObjectName(QStringLiteral("mnuRecentFolder%1").arg(i + 1));
        connect(action, &QAction::triggered, this,
                [this, folder] { emit weekFolderChosen(folder); });
        m_ui->mnuFile->insertAction(m_afterRecentFolders, action);
        m_recentFolders << action;
    }
}

bool MainWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        checkSavedGames();
    return QMainWindow::event(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if ((watched == m_ui->dbcmbHome || watched == m_ui->dbcmbVisitor) &&
            isTeamSearchChord(*static_cast<QKeyEvent*>(event)))
            return true;
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (droppedWeekFolder(drop->mimeData()).isEmpty())
            break;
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
    emit programEnding();
}

void MainWindow::checkSavedGames()
{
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
    m_ui->lblHomeChance->setText(homeChance ? chanceText(*homeChance) : QString());
    m_ui->lblVisitorChance->setText(homeChance ? chanceText(1 - *homeChance) : QString());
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
    m_ui->lblHomeChance->clear();
    m_ui->lblVisitorChance->clear();
    m_ui->Command3->setEnabled(false);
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
            saveGame(game, SavedFor{CurrentSeason, CurrentWeek}, m_week->savedGames());
        if (!outcome.saved) {
            if (!outcome.message.isEmpty())
                m_boxes.inform(outcome.message, savingMessages::title);
            return;
        }
    } catch (const DataError& error) {
        showDataError(error.message());
        return;
    }
    for (QLineEdit* box : {m_ui->Text3, m_ui->Text4, m_ui->Text5, m_ui->Text6})
        box->clear();
    m_ui->lblHomeChance->clear();
    m_ui->lblVisitorChance->clear();
    m_ui->Combo1->setCurrentIndex(0);
    m_ui->Combo2->setCurrentIndex(0);
    m_ui->Command3->setEnabled(false);
    m_ui->mnnuPrint->setEnabled(true);
}

void MainWindow::printSavedGames()
{
    printReportOver(this);
}

void MainWindow::printReportOver(QWidget* window)
{
    previewSavedGamesReport(window, m_week->filePath(files::report), m_week->savedGames(),
                            CurrentWeek, CurrentSeason, m_boxes);
}

void MainWindow::showSavedGames()
{
    SavedGamesWindow savedGames(
        m_week->savedGames(), m_boxes, [this](QWidget* window) { printReportOver(window); }, this);
    showModal(savedGames);
}

void MainWindow::showStandings()
{
    if (CurrentWeek == 1) {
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
        command->setToolTip(held ? QString() : noGamesTable());
    }
}

void MainWindow::showSeasonSoFar()
{
    std::unique_ptr<QDialog> window;
    try {
        const ModelBacktests backtests =
            seasonSoFar(m_week->football().games().value_or(QList<GameResult>()), m_week->teams(),
                        CurrentWeek, readPrior(m_week->football()));
        window = newSeasonSoFarWindow(backtests, this);
    } catch (const DataError& error) {
        showDataError(error.message());
        return;
    }
    showModal(*window);
}

void MainWindow::showPlayoffChances()
{
    std::unique_ptr<PlayoffChancesWindow> window;
    try {
        window = PlayoffChancesWindow::ofWeek(m_week->football(), m_week->teams(), this);
    } catch (const DataError& error) {
        showDataError(error.message());
        return;
    }
    showModal(*window);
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
            previewGradedReport(window, m_week->filePath(files::gradedReport), archive, CurrentWeek,
                                m_boxes);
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
    const QString why = held ? QString()
                             : QStringLiteral("%1 holds no table of the season's games, which "
                                              "the ratings learn from; the week files that "
                                              "quorvane-data build makes have one.")
                                   .arg(files::football);
    for (QAction* action : {m_ui->mnuRatingsModel, m_ui->mnuRatings}) {
        action->setEnabled(held);
        action->setToolTip(why);
    }
    showModel();
}

PredictionModel MainWindow::model() const
{
    return m_ui->mnuRatingsModel->isEnabled() ? m_chosenModel : PredictionModel::SeasonAverages;
}

void MainWindow::chooseModel(PredictionModel model)
{
    if (model != m_chosenModel) {
        m_chosenModel = model;
        // Scores shown are the other model's: they are not to be saved as this one's.
        clearPrediction();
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
    if (!m_ratings) {
        try {
            m_ratings = weekRatings(m_week->football(), m_week->teams());
        } catch (const DataError& error) {
            showDataError(error.message());
            return nullptr;
        }
        if (!m_ratings) {
            showDataError(noGamesForRatings(files::football));
            return nullptr;
        }
    }
    return &*m_ratings;
}

void MainWindow::showRatings()
{
    const Ratings* rated = ratings();
    if (!rated)
        return;
    RatingsWindow window(*rated, this);
    showModal(window);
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
