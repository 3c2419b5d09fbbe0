/*
 * Shows a graded archive in two grids, one of the sheets and one of the games of the current
 * sheet. The constructor fills the sheets grid once; a change of its current row goes to
 * showSheet, which refills the games grid and its caption. A grid row serves directly as the index
 * into m_archive.sheets, so the two must keep the same order.
 */
#include "pastweekswindow.h"

#include "ui_pastweekswindow.h"

#include "gradedfields.h"
#include "report/texttablemodel.h"
#include "widgets/centerform.h"

#include <QHeaderView>

namespace quorvane {

PastWeeksWindow::PastWeeksWindow(GradedArchive archive, std::function<void(QWidget*)> printReport,
                                 QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui::PastWeeksWindow>()), m_archive(std::move(archive)),
      m_printReport(std::move(printReport)), m_sheets(new TextTableModel(this)),
      m_games(new TextTableModel(this))
{
    m_ui->setupUi(this);

    m_sheets->setTable(sheetsTable(m_archive));
    m_ui->grdSheets->setModel(m_sheets);
    m_ui->grdGames->setModel(m_games);
    // Rows of one line each, so that a week's sixteen games fit without scrolling.
    for (QTableView* grid : {m_ui->grdSheets, m_ui->grdGames}) {
        grid->setWordWrap(false);
        grid->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
        grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    }
    m_ui->grdGames->horizontalHeader()->setStretchLastSection(true);
    // Sized once, as this table stays the same; showSheet sizes the games grid again for the sheet
    // it shows.
    m_ui->grdSheets->resizeColumnsToContents();
    m_ui->lblSeason->setText(seasonText());
    m_ui->cmdPrint->setEnabled(!m_archive.sheets.isEmpty());

    // setModel gives a view a new selection model, so this connection has to come after it.
    connect(m_ui->grdSheets->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { showSheet(current.row()); });
    connect(m_ui->cmdPrint, &QPushButton::clicked, this, [this] { m_printReport(this); });
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    if (!m_archive.sheets.isEmpty()) {
        // The archive lists its sheets oldest first, so the last one is the latest.
        const int latest = int(m_archive.sheets.size()) - 1;
        m_ui->grdSheets->selectRow(latest);
        m_ui->grdSheets->scrollTo(m_sheets->index(latest, 0));
    }
    // Without sheets no row gets selected and no signal arrives; the row is then -1, and showSheet
    // puts up its empty state.
    showSheet(m_ui->grdSheets->currentIndex().row());

    fitToScreen(this);
    CenterForm(this);
}

// Defined here because the unique_ptr needs the complete Ui class to delete it, and the header
// only declares that class.
PastWeeksWindow::~PastWeeksWindow() = default;

void PastWeeksWindow::showSheet(int row)
{
    // An invalid index has row -1. A default GradedSheet, which has no games, then stands in for a
    // chosen one.
    if (row < 0 || row >= m_archive.sheets.size()) {
        m_games->setTable(gradedGamesTable(GradedSheet{}, m_archive.gradable));
        m_ui->lblGames->setText(QStringLiteral("&Games"));
        return;
    }
    const GradedSheet& sheet = m_archive.sheets[row];
    m_games->setTable(gradedGamesTable(sheet, m_archive.gradable));
    m_ui->grdGames->resizeColumnsToContents();
    m_ui->lblGames->setText(
        QStringLiteral("&Games of week %1: %2").arg(sheet.week).arg(totalsSentence(sheet.totals)));
}

QString PastWeeksWindow::seasonText() const
{
    // Comes before the check for a Games table, so an empty archive gets the message about sheets
    // even when both are lacking.
    if (m_archive.sheets.isEmpty())
        return gradedMessages::noSheets;
    if (!m_archive.gradable)
        return gradedMessages::noGamesTable;
    QStringList lines{QStringLiteral("Season: %1.").arg(totalsSentence(m_archive.season))};
    for (const ModelTotals& model : m_archive.seasonByModel)
        lines << QStringLiteral("%1: %2.").arg(model.model, totalsSentence(model.totals));
    return lines.join(QLatin1Char('\n'));
}

} // namespace quorvane
