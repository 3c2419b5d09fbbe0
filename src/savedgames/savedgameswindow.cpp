#include "savedgameswindow.h"

#include "ui_savedgameswindow.h"

#include "data/dataerror.h"
#include "data/savedgamesstore.h"
#include "savedgamesmodel.h"
#include "widgets/centerform.h"
#include "widgets/gridcolumns.h"
#include "widgets/messageboxes.h"
#include "widgets/twips.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>

namespace quorvane {

namespace {
constexpr int windowWidthInTwips = 7200;
constexpr int rowHeightInTwips = 240;
} // namespace

SavedGamesWindow::SavedGamesWindow(SavedGamesStore& store, MessageBoxes& boxes,
                                   std::function<void(QWidget*)> printReport, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui::SavedGamesWindow>()), m_store(store), m_boxes(boxes),
      m_printReport(std::move(printReport)), m_model(new SavedGamesModel(store, this))
{
    m_ui->setupUi(this);
    // The window carries no icon. A blank one, since without any the window system would
    // borrow the main window's.
    QPixmap blank(16, 16);
    blank.fill(Qt::transparent);
    setWindowIcon(QIcon(blank));

    QTableView* grid = m_ui->DBGrid1;
    grid->setModel(m_model);
    grid->hideColumn(SavedGamesModel::RowId);
    grid->hideColumn(SavedGamesModel::Model);
    grid->setWordWrap(false); // one line a game
    for (int column = SavedGamesModel::HomeTeam; column <= SavedGamesModel::VisitingLine; ++column)
        grid->setColumnWidth(column, twips(SavedGamesModel::columnWidthInTwips(
                                         static_cast<SavedGamesModel::Column>(column))));
    QPalette paleYellow = grid->palette();
    paleYellow.setColor(QPalette::Base, QColor(255, 255, 225));
    grid->setPalette(paleYellow);
    setUpRowSelectors();
    grid->installEventFilter(this);

    setFixedSize(twips(windowWidthInTwips) + widenForTeams(), twips(5940));

    connect(m_ui->Command1, &QPushButton::clicked, this, [this] { m_printReport(this); });
    connect(m_ui->Command3, &QPushButton::clicked, this, &SavedGamesWindow::clearGames);
    connect(m_ui->Command2, &QPushButton::clicked, this, &QDialog::accept);

    CenterForm(this);
}

SavedGamesWindow::~SavedGamesWindow() = default;

// Rows as tall as the 8-point text needs, so that a week's games fit without scrolling (16 at
// most, since a club stands in one saved game only), and row selectors that hold a two-digit
// number centred, with twice the header's margin on either side.
void SavedGamesWindow::setUpRowSelectors()
{
    QHeaderView* rowSelectors = m_ui->DBGrid1->verticalHeader();
    rowSelectors->setMinimumSectionSize(twips(rowHeightInTwips));
    rowSelectors->setDefaultSectionSize(twips(rowHeightInTwips));
    rowSelectors->setDefaultAlignment(Qt::AlignCenter);
    const int margin =
        rowSelectors->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, rowSelectors);
    rowSelectors->setMinimumWidth(
        rowSelectors->fontMetrics().horizontalAdvance(QStringLiteral("00")) + 4 * margin);
}

// Both team columns as wide as the longest name among the games, so that none is cut short, as
// far as the screen allows; the grid widens with them and the buttons keep to the middle. Returns
// how much wider the window must be. The list can only shrink while the window is open.
int SavedGamesWindow::widenForTeams()
{
    QStringList teams;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        for (int column : {SavedGamesModel::HomeTeam, SavedGamesModel::VisitingTeam})
            teams << m_model->index(row, column).data().toString();
    }
    QTableView* grid = m_ui->DBGrid1;
    const int least = twips(SavedGamesModel::columnWidthInTwips(SavedGamesModel::HomeTeam));
    const int most = least + widthLeftOnScreen(*this, twips(windowWidthInTwips)) / 2;
    const int width = columnWidthForTexts(*grid, teams, least, most);
    grid->setColumnWidth(SavedGamesModel::HomeTeam, width);
    grid->setColumnWidth(SavedGamesModel::VisitingTeam, width);

    const int extra = 2 * (width - least);
    grid->resize(grid->width() + extra, grid->height());
    for (QPushButton* button : {m_ui->Command1, m_ui->Command3, m_ui->Command2})
        button->move(button->x() + extra / 2, button->y());
    return extra;
}

bool SavedGamesWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        checkSavedGames();
    return QDialog::event(event);
}

bool SavedGamesWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->DBGrid1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        deleteSelectedGame();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void SavedGamesWindow::checkSavedGames()
{
    try {
        if (m_store.count() == 0) {
            m_ui->Command3->setEnabled(false);
            m_ui->Command1->setEnabled(false);
        }
    } catch (const DataError& error) {
        showDataError(error.message());
    }
}

void SavedGamesWindow::clearGames()
{
    if (!m_boxes.ask(QStringLiteral("Are you sure you want to clear the saved games?"),
                     QStringLiteral("Clear Games"), MessageBoxes::Default::No))
        return;
    try {
        m_store.ClearSavedGames();
    } catch (const DataError& error) {
        showDataError(error.message());
        return;
    }
    m_model->refresh();
    m_ui->Command3->setEnabled(false);
    m_ui->Command1->setEnabled(false);
}

void SavedGamesWindow::deleteSelectedGame()
{
    const QModelIndexList rows = m_ui->DBGrid1->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    try {
        m_store.remove(m_model->rowId(rows.first().row()));
    } catch (const DataError& error) {
        showDataError(error.message());
    }
    m_model->refresh();
}

void SavedGamesWindow::showDataError(const QString& message)
{
    m_boxes.inform(message, QStringLiteral("Saved Games"));
}

} // namespace quorvane
