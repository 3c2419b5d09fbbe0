#include "playoffchanceswindow.h"

#include "ui_playoffchanceswindow.h"

#include "backgroundsimulation.h"
#include "chancestable.h"
#include "playoffchancesmodel.h"
#include "prediction/predictionmodel.h"
#include "season/leaguerecords.h"
#include "clinch/scenarios.h"
#include "gamesthatmatter.h"
#include "weekmodels.h"
#include "whatifmarks.h"
#include "widgets/centerform.h"
#include "widgets/gridcolumns.h"
#include "widgets/programlook.h"
#include "widgets/sharebardelegate.h"
#include "widgets/twips.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMap>
#include <QSortFilterProxyModel>
#include <algorithm>

namespace quorvane {

namespace {
// Rows as tall as the 8-point text needs, as in the standings grid, so that a conference's
// sixteen clubs show without scrolling.
constexpr int rowHeightInTwips = 285;
// The window's width where the screen has room for it, as it was when it had a fixed size.
constexpr int classicWidth = 1240;
// The row headers' width, for the clubs' letters.
constexpr int letterWidth = 16;

// firstSeasons must be among these: indexOf would otherwise give -1, the box would start with
// nothing selected and run would read 0 seasons.
const QList<int> seasonChoices{1'000, 10'000, 100'000, 1'000'000};

// A game's result as the What if list offers it: simulated, or fixed.
const QList<std::pair<QString, std::optional<Outcome>>> resultChoices{
    {QStringLiteral("Simulated"), std::nullopt},
    {QStringLiteral("Visitor wins"), Outcome::VisitorWin},
    {QStringLiteral("Tie"), Outcome::Tie},
    {QStringLiteral("Home wins"), Outcome::HomeWin},
};
constexpr int resultColumn = 2;

// The grid sorts by any column, by the number behind its text; it comes ranked as the table
// ranks the clubs, by their chance of a playoff place.
void setUpGrid(QTableView* grid, PlayoffChancesModel* model)
{
    auto* sorted = new QSortFilterProxyModel(grid);
    sorted->setSourceModel(model);
    sorted->setSortRole(PlayoffChancesModel::sortRole);
    grid->setModel(sorted);
    grid->setItemDelegate(new ShareBarDelegate(PlayoffChancesModel::shareRole, grid));
    // The row headers hold the clubs' letters.
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setFixedWidth(letterWidth);
    grid->verticalHeader()->setDefaultSectionSize(twips(rowHeightInTwips));
    grid->horizontalHeader()->setSortIndicator(-1, Qt::DescendingOrder);
    grid->setSortingEnabled(true);
    stretchColumnsOverContents(grid);
}

// The taller a grid may be without scrolling: its header, a conference's clubs and room for
// the bar that scrolls it sideways.
int gridHeight(const QTableView* grid)
{
    constexpr int clubs = 16;
    return grid->horizontalHeader()->sizeHint().height() + clubs * twips(rowHeightInTwips) +
           2 * grid->frameWidth() +
           grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
}
} // namespace

PlayoffChancesWindow::PlayoffChancesWindow(Season season, int throughWeek, PlayoffFormat format,
                                           QList<ModelChoice> models, QWidget* parent,
                                           qsizetype firstModel)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui::PlayoffChancesWindow>()), m_season(std::move(season)),
      m_throughWeek(throughWeek), m_format(format), m_models(std::move(models)),
      m_afc(new PlayoffChancesModel(this)), m_nfc(new PlayoffChancesModel(this)),
      m_runner(new BackgroundSimulation(this))
{
    m_ui->setupUi(this);
    setWindowIcon(programIcon());

    setUpGrid(m_ui->grdAFC, m_afc);
    setUpGrid(m_ui->grdNFC, m_nfc);
    for (const int seasons : seasonChoices)
        m_ui->cmbSeasons->addItem(QStringLiteral("%L1").arg(seasons), seasons);
    m_ui->cmbSeasons->setCurrentIndex(int(seasonChoices.indexOf(firstSeasons)));
    for (const ModelChoice& choice : std::as_const(m_models))
        m_ui->cmbModel->addItem(choice.name);
    m_ui->cmbModel->setCurrentIndex(int(firstModel));
    m_ui->cmdCancel->setEnabled(false);
    fillWhatIf();

    connect(m_runner, &BackgroundSimulation::progressed, m_ui->prgSimulation,
            &QProgressBar::setValue);
    connect(m_runner, &BackgroundSimulation::finished, this, &PlayoffChancesWindow::showChances);
    connect(m_runner, &BackgroundSimulation::cancelled, this, &PlayoffChancesWindow::showCancelled);
    connect(m_ui->cmdCancel, &QPushButton::clicked, m_runner, &BackgroundSimulation::cancel);
    connect(m_ui->cmdClearWhatIf, &QPushButton::clicked, this, &PlayoffChancesWindow::clearWhatIf);
    connect(m_ui->cmbSeasons, &QComboBox::activated, this, &PlayoffChancesWindow::run);
    connect(m_ui->cmbModel, &QComboBox::activated, this, &PlayoffChancesWindow::run);
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QDialog::close);
    for (const auto& conference :
         {std::pair(m_ui->grdAFC, m_afc), std::pair(m_ui->grdNFC, m_nfc)}) {
        connect(conference.first->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this, conference] { showClubNeeds(conference.first, conference.second); });
    }

    // At first as large as both grids need to show every club, where the screen has room for
    // it; a smaller screen scrolls.
    for (QTableView* grid : {m_ui->grdAFC, m_ui->grdNFC})
        grid->setMinimumHeight(gridHeight(grid));
    m_ui->layConferences->invalidate(); // it keeps the sizes it had before
    const QSize around = sizeHint() - m_ui->scrPlayoffChances->sizeHint();
    resize((m_ui->wgtPlayoffChances->sizeHint() + around).expandedTo(QSize(classicWidth, 0)));
    for (QTableView* grid : {m_ui->grdAFC, m_ui->grdNFC})
        grid->setMinimumHeight(twips(rowHeightInTwips) * 6);
    fitToScreen(this);
    CenterForm(this);
    run();
}

// Defined here, where the Ui class is complete, as the unique_ptr needs to delete it.
PlayoffChancesWindow::~PlayoffChancesWindow() = default;

std::unique_ptr<PlayoffChancesWindow> PlayoffChancesWindow::ofWeek(const FootballFile& football,
                                                                   const QList<TeamEntry>& teams,
                                                                   PredictionModel chosen,
                                                                   QWidget* parent)
{
    WeekModels week = weekModelsOf(football, teams);
    // The ratings first: their chances of winning are calibrated, the season averages' are not.
    QList<ModelChoice> models;
    for (const PredictionModel which : {PredictionModel::Ratings, PredictionModel::SeasonAverages})
        models << ModelChoice{modelName(which), week.model(which)};
    return std::make_unique<PlayoffChancesWindow>(std::move(week.season), week.throughWeek,
                                                  week.format, std::move(models), parent,
                                                  chosen == PredictionModel::Ratings ? 0 : 1);
}

void PlayoffChancesWindow::chooseModel(const QString& name)
{
    const int index = m_ui->cmbModel->findText(name);
    if (index < 0 || index == m_ui->cmbModel->currentIndex())
        return;
    m_ui->cmbModel->setCurrentIndex(index);
    run();
}

void PlayoffChancesWindow::showOlderWeek(const QString& note)
{
    m_ui->lblOlderWeek->setText(note);
    m_ui->lblOlderWeek->setVisible(!note.isEmpty());
}

void PlayoffChancesWindow::fillWhatIf()
{
    // The games left are those the simulation plays, the same whatever is chosen.
    QMap<int, QList<qsizetype>> byWeek;
    for (const qsizetype game : gamesToPlay(m_season, m_throughWeek, placesOf(m_season.teams)))
        byWeek[m_season.games[game].week] << game;

    QTreeWidget* tree = m_ui->trvWhatIf;
    tree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (byWeek.isEmpty()) {
        auto* none = new QTreeWidgetItem(tree, {QStringLiteral("No game is left to play.")});
        none->setFirstColumnSpanned(true);
        none->setDisabled(true);
        m_ui->cmdClearWhatIf->setEnabled(false);
        return;
    }
    for (auto week = byWeek.cbegin(); week != byWeek.cend(); ++week) {
        auto* weekItem = new QTreeWidgetItem(tree, {QStringLiteral("Week %1").arg(week.key())});
        weekItem->setFirstColumnSpanned(true);
        QFont bold = weekItem->font(0);
        bold.setBold(true);
        weekItem->setFont(0, bold);
        for (const qsizetype game : week.value()) {
            const GameResult& result = m_season.games[game];
            // The result is the cell's text too, for screen readers: the box over it is not
            // in the list's accessible tree.
            auto* item = new QTreeWidgetItem(
                weekItem, {result.visitor, result.home, resultChoices.first().first});
            const QString where =
                result.neutral ? QStringLiteral(" (at a neutral site)") : QString();
            item->setToolTip(0, result.visitor + QStringLiteral(" at ") + result.home + where);
            item->setToolTip(1, item->toolTip(0));
            auto* choice = new QComboBox(tree);
            // The list keeps the focus: Tab passes its many choices by, Up and Down move from
            // game to game, and Space or Return on a game opens its own.
            choice->setFocusPolicy(Qt::NoFocus);
            for (const auto& [text, outcome] : resultChoices)
                choice->addItem(text);
            choice->setAccessibleName(
                QStringLiteral("Result of %1 at %2").arg(result.visitor, result.home));
            tree->setItemWidget(item, resultColumn, choice);
            m_results.insert(choice, game);
            connect(choice, &QComboBox::activated, this, [this, item, choice] {
                showResultChosen(item, choice);
                run();
            });
        }
    }
    tree->installEventFilter(this);
    // Each week's games under its heading, all of them open: the list scrolls.
    tree->expandAll();
    tree->setItemsExpandable(false);
    // The clubs' names whole where the list has room; a narrow list scrolls sideways. It asks
    // for the room that its columns need, as far as the screen can spare it beside the grids.
    stretchColumnsOverContents(tree);
    const QAbstractItemView* view = tree;
    int needed = 2 * tree->frameWidth() +
                 tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tree);
    for (int column = 0; column <= resultColumn; ++column)
        needed +=
            std::max(view->sizeHintForColumn(column), tree->header()->sectionSizeHint(column));
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const int spare = screen ? screen->availableGeometry().width() * 2 / 5 : needed;
    tree->setMinimumWidth(std::min(needed, spare));
}

void PlayoffChancesWindow::showResultChosen(QTreeWidgetItem* item, QComboBox* choice)
{
    const std::optional<Outcome> outcome = resultChoices[choice->currentIndex()].second;
    item->setText(resultColumn, choice->currentText());
    // The winner chosen stands out; a tie marks both.
    for (const int column : {0, 1}) {
        QFont font = item->font(column);
        const Outcome won = column == 0 ? Outcome::VisitorWin : Outcome::HomeWin;
        font.setBold(outcome == won || outcome == Outcome::Tie);
        item->setFont(column, font);
    }
}

bool PlayoffChancesWindow::eventFilter(QObject* watched, QEvent* event)
{
    QTreeWidget* tree = m_ui->trvWhatIf;
    if (watched == tree && event->type() == QEvent::KeyPress && tree->currentItem()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Return chooses a result here; it is not for Close while a game is current.
            if (auto* choice =
                    qobject_cast<QComboBox*>(tree->itemWidget(tree->currentItem(), resultColumn)))
                choice->showPopup();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Gathers the fixed results from the boxes as they stand now. A game left to be simulated has no
// outcome and is left out, and the order is that of the hash, so none may be relied on.
QList<FixedResult> PlayoffChancesWindow::chosenResults() const
{
    QList<FixedResult> chosen;
    for (auto result = m_results.cbegin(); result != m_results.cend(); ++result) {
        if (const std::optional<Outcome> outcome =
                resultChoices[result.key()->currentIndex()].second)
            chosen << FixedResult{result.value(), *outcome};
    }
    return chosen;
}

void PlayoffChancesWindow::clearWhatIf()
{
    // The games' items go back to plain; the weeks' headings stay bold.
    for (auto result = m_results.cbegin(); result != m_results.cend(); ++result) {
        result.key()->setCurrentIndex(0);
        QTreeWidget* tree = m_ui->trvWhatIf;
        for (QTreeWidgetItemIterator item(tree); *item; ++item) {
            if (tree->itemWidget(*item, resultColumn) == result.key())
                showResultChosen(*item, result.key());
        }
    }
    run();
}

bool PlayoffChancesWindow::onlyWhatIfChanged() const
{
    return m_shownChoices && m_shownChoices->model == m_runChoices.model &&
           m_shownChoices->seasons == m_runChoices.seasons &&
           m_shownChoices->results != m_runChoices.results;
}

void PlayoffChancesWindow::run()
{
    const ModelChoice& choice = m_models[m_ui->cmbModel->currentIndex()];
    const QList<FixedResult> results = chosenResults();
    m_simulation = std::make_shared<const SeasonSimulation>(m_season, m_throughWeek, m_format,
                                                            *choice.model, results);
    // What the clubs have clinched is proved beside the simulation, on threads of its own.
    m_marks = std::async(std::launch::async, [season = m_season, week = m_throughWeek,
                                              format = m_format, results] {
                  return marksWithResults(season, week, format, results);
              }).share();
    const int seasons = m_ui->cmbSeasons->currentData().toInt();
    m_runChoices = RunChoices{m_ui->cmbModel->currentIndex(), seasons, {}};
    for (const FixedResult& result : results)
        m_runChoices.results << std::pair{result.game, result.outcome};
    std::sort(m_runChoices.results.begin(), m_runChoices.results.end());
    m_ui->prgSimulation->setRange(0, seasons);
    m_ui->prgSimulation->setValue(0);
    m_ui->cmdCancel->setEnabled(true);
    m_ui->lblStatus->setText(QStringLiteral("Playing out %L1 seasons…").arg(seasons));
    m_clock.start();
    m_runner->start(m_simulation, seasons);
}

void PlayoffChancesWindow::showClubNeeds(QTableView* grid, PlayoffChancesModel* model)
{
    const auto* sorted = qobject_cast<const QSortFilterProxyModel*>(grid->model());
    const QModelIndex current = grid->currentIndex();
    const int club = current.isValid() ? model->clubAt(sorted->mapToSource(current).row()) : -1;
    if (club < 0 || !m_chances)
        return;
    QStringList lines;
    {
        // Every way next week's games that matter can end is judged: a moment, late in a season.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ClinchSearch::Options options;
        options.threads = int(std::max(1u, std::thread::hardware_concurrency()));
        for (const Scenario& scenario :
             nextWeekScenarios(m_season, m_throughWeek, m_format, options, club))
            lines << scenario.text;
        QApplication::restoreOverrideCursor();
    }
    const QString& team = m_season.teams[club].name;
    if (lines.isEmpty())
        lines << QStringLiteral("%1 can clinch nothing and be eliminated from nothing next week.")
                     .arg(team);
    const std::vector<GameThatMatters> games = gamesThatMatter(*m_simulation, *m_chances, club, 5);
    if (!games.empty()) {
        lines << QStringLiteral("The games that matter most to %1 for a playoff place:").arg(team);
        for (const GameThatMatters& game : games)
            lines << gameThatMattersText(m_season, game);
    }
    m_ui->lblClubNeeds->setText(lines.join(QLatin1Char('\n')));
}

void PlayoffChancesWindow::showChances(const Chances& chances)
{
    m_chances = chances;
    const double seconds = double(m_clock.elapsed()) / 1000;
    const Seeding& seeding = m_simulation->seeding();
    QList<QList<ClubChances>> conferences = chancesByConference(m_season, *m_simulation, chances);
    const std::vector<ClubMarks> marks = m_marks.get();
    for (QList<ClubChances>& clubs : conferences) {
        for (ClubChances& club : clubs)
            club.marks = marks[std::size_t(club.club)];
    }
    for (qsizetype i = 0; i < conferences.size(); ++i) {
        const int conference = seeding.conferencesByName()[std::size_t(i)];
        const bool afc = seeding.conferenceName(conference) == QLatin1String("AFC");
        PlayoffChancesModel* model = afc ? m_afc : m_nfc;
        // A change is shown where it is a What if's effect, not the noise of another number
        // of seasons or the difference of another model.
        model->setChances(conferences[i], seeding.seedCount(conference),
                          onlyWhatIfChanged() ? m_lastPlayoffs : QHash<int, double>());
    }
    m_lastPlayoffs.clear();
    for (int club = 0; club < int(chances.clubs.size()); ++club)
        m_lastPlayoffs.insert(club, double(chances.clubs[club].playoffs) / chances.seasons);
    if (!m_shownChoices)
        widenToTheGrids();
    m_shownChoices = m_runChoices;
    m_ui->prgSimulation->setValue(m_ui->prgSimulation->maximum());
    m_ui->cmdCancel->setEnabled(false);
    m_ui->lblStatus->setText(QStringLiteral("%L1 seasons played out from week %2 in %3 s.")
                                 .arg(chances.seasons)
                                 .arg(m_throughWeek + 1)
                                 .arg(seconds, 0, 'f', 2));
}

void PlayoffChancesWindow::widenToTheGrids()
{
    // The columns are known once the first chances fill the grids.
    int missing = 0;
    for (const QTableView* grid : {m_ui->grdAFC, m_ui->grdNFC})
        missing = std::max(missing, grid->horizontalHeader()->length() - grid->viewport()->width());
    if (missing <= 0 || isMaximized())
        return;
    resize(width() + missing, height());
    fitToScreen(this);
    CenterForm(this);
}

void PlayoffChancesWindow::showCancelled()
{
    m_ui->cmdCancel->setEnabled(false);
    m_ui->prgSimulation->setValue(0);
    m_ui->lblStatus->setText(m_shownChoices
                                 ? QStringLiteral("Cancelled: the chances shown are those of "
                                                  "the run before.")
                                 : QStringLiteral("Cancelled before any chance was known."));
}

} // namespace quorvane
