#include "playoffchanceswindow.h"

#include "ui_playoffchanceswindow.h"

#include "backgroundsimulation.h"
#include "chancestable.h"
#include "playoffchancesmodel.h"
#include "prediction/predictionmodel.h"
#include "season/leaguerecords.h"
#include "weekmodels.h"
#include "widgets/centerform.h"
#include "widgets/programlook.h"
#include "widgets/sharebardelegate.h"
#include "widgets/twips.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMap>

namespace quorvane {

namespace {
// Rows as tall as the 8-point text needs, as in the standings grid, so that a conference's
// sixteen clubs show without scrolling.
constexpr int rowHeightInTwips = 285;
// The widths of a grid's columns after the team's, in pixels: W-L-T, Wins, Division and
// Playoffs, each seed, Conference, League and Change.
constexpr int recordWidth = 48;
constexpr int winsWidth = 40;
constexpr int chanceWidth = 60;
constexpr int seedWidth = 44;
// The What if list's column of the result chosen; the clubs' names share the rest.
constexpr int resultWidth = 88;
constexpr int changeWidth = 52;

const QList<int> seasonChoices{1'000, 10'000, 100'000, 1'000'000};

// A game's result as the What if list offers it: simulated, or fixed.
const QList<std::pair<QString, std::optional<Outcome>>> resultChoices{
    {QStringLiteral("Simulated"), std::nullopt},
    {QStringLiteral("Visitor wins"), Outcome::VisitorWin},
    {QStringLiteral("Tie"), Outcome::Tie},
    {QStringLiteral("Home wins"), Outcome::HomeWin},
};

void setUpGrid(QTableView* grid, PlayoffChancesModel* model)
{
    grid->setModel(model);
    grid->setItemDelegate(new ShareBarDelegate(PlayoffChancesModel::shareRole, grid));
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(twips(rowHeightInTwips));
}

// The team's column takes what the others leave.
void setColumnWidths(QTableView* grid, int seeds)
{
    QHeaderView* header = grid->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    int column = 1;
    for (const int width : {recordWidth, winsWidth, chanceWidth, chanceWidth})
        header->resizeSection(column++, width);
    for (int seed = 0; seed < seeds; ++seed)
        header->resizeSection(column++, seedWidth);
    for (const int width : {chanceWidth, chanceWidth, changeWidth})
        header->resizeSection(column++, width);
}
} // namespace

PlayoffChancesWindow::PlayoffChancesWindow(Season season, int throughWeek, PlayoffFormat format,
                                           QList<ModelChoice> models, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui::PlayoffChancesWindow>()), m_season(std::move(season)),
      m_throughWeek(throughWeek), m_format(format), m_models(std::move(models)),
      m_afc(new PlayoffChancesModel(this)), m_nfc(new PlayoffChancesModel(this)),
      m_runner(new BackgroundSimulation(this))
{
    m_ui->setupUi(this);
    setWindowIcon(programIcon());
    setFixedSize(size());

    setUpGrid(m_ui->grdAFC, m_afc);
    setUpGrid(m_ui->grdNFC, m_nfc);
    for (const int seasons : seasonChoices)
        m_ui->cmbSeasons->addItem(QStringLiteral("%L1").arg(seasons), seasons);
    m_ui->cmbSeasons->setCurrentIndex(int(seasonChoices.indexOf(firstSeasons)));
    for (const ModelChoice& choice : std::as_const(m_models))
        m_ui->cmbModel->addItem(choice.name);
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
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    CenterForm(this);
    run();
}

PlayoffChancesWindow::~PlayoffChancesWindow() = default;

std::unique_ptr<PlayoffChancesWindow> PlayoffChancesWindow::ofWeek(const FootballFile& football,
                                                                   const QList<TeamEntry>& teams,
                                                                   QWidget* parent)
{
    WeekModels week = weekModelsOf(football, teams);
    // The ratings first: their chances of winning are calibrated, the season averages' are not.
    QList<ModelChoice> models;
    for (const PredictionModel which : {PredictionModel::Ratings, PredictionModel::SeasonAverages})
        models << ModelChoice{modelName(which), week.model(which)};
    return std::make_unique<PlayoffChancesWindow>(std::move(week.season), week.throughWeek,
                                                  week.format, std::move(models), parent);
}

void PlayoffChancesWindow::fillWhatIf()
{
    // The games left are those the simulation plays, the same whatever is chosen.
    QMap<int, QList<qsizetype>> byWeek;
    for (const qsizetype game : gamesToPlay(m_season, m_throughWeek, placesOf(m_season.teams)))
        byWeek[m_season.games[game].week] << game;

    QTreeWidget* tree = m_ui->trvWhatIf;
    tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const int inside = tree->width() - 2 * tree->frameWidth() -
                       tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tree);
    tree->header()->setStretchLastSection(false);
    tree->header()->setSectionResizeMode(QHeaderView::Fixed);
    tree->header()->resizeSection(0, (inside - resultWidth) / 2);
    tree->header()->resizeSection(1, (inside - resultWidth) / 2);
    tree->header()->resizeSection(2, resultWidth);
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
            auto* item = new QTreeWidgetItem(weekItem, {result.visitor, result.home});
            const QString where =
                result.neutral ? QStringLiteral(" (at a neutral site)") : QString();
            item->setToolTip(0, result.visitor + QStringLiteral(" at ") + result.home + where);
            item->setToolTip(1, item->toolTip(0));
            auto* choice = new QComboBox(tree);
            // Tab passes the list's many choices by: Space on a game opens its own.
            choice->setFocusPolicy(Qt::ClickFocus);
            for (const auto& [text, outcome] : resultChoices)
                choice->addItem(text);
            choice->setAccessibleName(
                QStringLiteral("Result of %1 at %2").arg(result.visitor, result.home));
            tree->setItemWidget(item, 2, choice);
            m_results.insert(choice, game);
            connect(choice, &QComboBox::activated, this, [this, item, choice] {
                const std::optional<Outcome> outcome = resultChoices[choice->currentIndex()].second;
                // The winner chosen stands out; a tie marks both.
                for (const int column : {0, 1}) {
                    QFont font = item->font(column);
                    const Outcome won = column == 0 ? Outcome::VisitorWin : Outcome::HomeWin;
                    font.setBold(outcome == won || outcome == Outcome::Tie);
                    item->setFont(column, font);
                }
                run();
            });
        }
    }
    tree->installEventFilter(this);
    // Each week's games under its heading, all of them open: the list scrolls.
    tree->expandAll();
    tree->setItemsExpandable(false);
}

bool PlayoffChancesWindow::eventFilter(QObject* watched, QEvent* event)
{
    QTreeWidget* tree = m_ui->trvWhatIf;
    if (watched == tree && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space && tree->currentItem()) {
        if (auto* choice = qobject_cast<QComboBox*>(tree->itemWidget(tree->currentItem(), 2))) {
            choice->setFocus();
            choice->showPopup();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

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
    for (auto result = m_results.cbegin(); result != m_results.cend(); ++result) {
        result.key()->setCurrentIndex(0);
    }
    QTreeWidgetItemIterator item(m_ui->trvWhatIf);
    for (; *item; ++item) {
        for (const int column : {0, 1}) {
            QFont font = (*item)->font(column);
            font.setBold(false);
            (*item)->setFont(column, font);
        }
    }
    run();
}

void PlayoffChancesWindow::run()
{
    const ModelChoice& choice = m_models[m_ui->cmbModel->currentIndex()];
    m_simulation = std::make_shared<const SeasonSimulation>(m_season, m_throughWeek, m_format,
                                                            *choice.model, chosenResults());
    const int seasons = m_ui->cmbSeasons->currentData().toInt();
    m_ui->prgSimulation->setRange(0, seasons);
    m_ui->prgSimulation->setValue(0);
    m_ui->cmdCancel->setEnabled(true);
    m_ui->lblStatus->setText(QStringLiteral("Playing out %L1 seasons…").arg(seasons));
    m_clock.start();
    m_runner->start(m_simulation, seasons);
}

void PlayoffChancesWindow::showChances(const Chances& chances)
{
    const double seconds = double(m_clock.elapsed()) / 1000;
    const Seeding& seeding = m_simulation->seeding();
    const QList<QList<ClubChances>> conferences =
        chancesByConference(m_season, *m_simulation, chances);
    for (qsizetype i = 0; i < conferences.size(); ++i) {
        const int conference = seeding.conferencesByName()[std::size_t(i)];
        const bool afc = seeding.conferenceName(conference) == QLatin1String("AFC");
        PlayoffChancesModel* model = afc ? m_afc : m_nfc;
        model->setChances(conferences[i], seeding.seedCount(conference),
                          m_shown ? m_lastPlayoffs : QHash<int, double>());
        setColumnWidths(afc ? m_ui->grdAFC : m_ui->grdNFC, seeding.seedCount(conference));
    }
    m_lastPlayoffs.clear();
    for (int club = 0; club < int(chances.clubs.size()); ++club)
        m_lastPlayoffs.insert(club, double(chances.clubs[club].playoffs) / chances.seasons);
    m_shown = true;
    m_ui->prgSimulation->setValue(m_ui->prgSimulation->maximum());
    m_ui->cmdCancel->setEnabled(false);
    m_ui->lblStatus->setText(QStringLiteral("%L1 seasons played out from week %2 in %3 s.")
                                 .arg(chances.seasons)
                                 .arg(m_throughWeek + 1)
                                 .arg(seconds, 0, 'f', 2));
}

void PlayoffChancesWindow::showCancelled()
{
    m_ui->cmdCancel->setEnabled(false);
    m_ui->prgSimulation->setValue(0);
    m_ui->lblStatus->setText(m_shown ? QStringLiteral("Cancelled: the chances shown are those of "
                                                      "the run before.")
                                     : QStringLiteral("Cancelled before any chance was known."));
}

} // namespace quorvane
