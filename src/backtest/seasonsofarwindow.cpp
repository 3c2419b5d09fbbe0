#include "seasonsofarwindow.h"

#include "ui_seasonsofarwindow.h"

#include "backtest.h"
#include "backtestchart.h"
#include "backtesttext.h"
#include "report/texttablemodel.h"
#include "widgets/centerform.h"
#include "widgets/programlook.h"
#include "widgets/errorchart.h"
#include "widgets/gridcolumns.h"
#include "widgets/twips.h"

#include <QChart>
#include <QGraphicsLayout>
#include <QHeaderView>
#include <memory>

namespace quorvane {

namespace {
// Rows as tall as the 8-point text needs, as in the standings grid.
constexpr int rowHeightInTwips = 240;
} // namespace

SeasonSoFarWindow::SeasonSoFarWindow(const ModelBacktests& backtests, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui::SeasonSoFarWindow>())
{
    m_ui->setupUi(this);
    setWindowIcon(programIcon());

    const QStringList summary = backtests.both()
                                    ? backtestSummary(*backtests.classic, *backtests.ratings)
                                    : backtestSummary(backtests.first());
    m_ui->lblSummary->setText(summary.join(QLatin1Char('\n')));
    QChart* chart = errorChart(marginErrorSeries(backtests));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    // The view owns the chart it is given, but lets go of the empty one it was made with.
    const std::unique_ptr<QChart> empty(m_ui->chtMarginError->chart());
    m_ui->chtMarginError->setChart(chart);
    m_ui->chtMarginError->setRenderHint(QPainter::Antialiasing);
    fillGrid(backtests);
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    // With no game checked yet, the summary says so; an empty chart and table would say nothing.
    if (backtests.first().all.games == 0) {
        m_ui->chtMarginError->hide();
        m_ui->grdWeeks->hide();
        resize(width(), sizeHint().height());
    }
    fitToScreen(this);
    CenterForm(this);
}

SeasonSoFarWindow::~SeasonSoFarWindow() = default;

void SeasonSoFarWindow::fillGrid(const ModelBacktests& backtests)
{
    TextTable table = backtests.both() ? backtestTable(*backtests.classic, *backtests.ratings)
                                       : backtestTable(backtests.first());
    // The captions are longer than the figures below them: a word a line keeps them narrow.
    for (QString& caption : table.captions)
        caption.replace(QLatin1Char(' '), QLatin1Char('\n'));
    auto* model = new TextTableModel(this);
    model->setTable(table);
    QTableView* grid = m_ui->grdWeeks;
    grid->setModel(model);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setMinimumSectionSize(twips(rowHeightInTwips));
    grid->verticalHeader()->setDefaultSectionSize(twips(rowHeightInTwips));
    stretchColumnsOverContents(grid);
}

} // namespace quorvane
