#include "standingswindow.h"

#include "ui_standingswindow.h"

#include "data/dataerror.h"
#include "data/records.h"
#include "widgets/centerform.h"
#include "widgets/messageboxes.h"
#include "widgets/twips.h"
#include "standingscolumns.h"
#include "standingsmodel.h"

#include <QHeaderView>
#include <QShowEvent>

namespace quorvane {

namespace {
const char* const tagProperty = "tag";
// Rows as tall as the 8-point text needs and narrow row selectors, so that a whole division
// fits in the grid without scrolling.
constexpr int rowHeightInTwips = 240;
constexpr int rowSelectorWidthInTwips = 270;
} // namespace

StandingsWindow::StandingsWindow(const FootballFile& football, MessageBoxes& boxes, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui::StandingsWindow>()), m_boxes(boxes),
      m_model(new StandingsModel(football, this))
{
    m_ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/icons/quorvane.svg")));
    resize(twips(7590), twips(4560));
    setUpGrid();

    const struct {
        QRadioButton* button;
        QGroupBox* frame;
        QString tag;
    } choices[] = {
        {m_ui->Option1, m_ui->Frame1, QStringLiteral("NFC")},
        {m_ui->Option2, m_ui->Frame1, QStringLiteral("AFC")},
        {m_ui->Option3, m_ui->Frame2, QStringLiteral("East")},
        {m_ui->Option4, m_ui->Frame2, QStringLiteral("Central")},
        {m_ui->Option5, m_ui->Frame2, QStringLiteral("West")},
    };
    for (const auto& choice : choices) {
        connect(choice.button, &QRadioButton::toggled, this,
                [this, frame = choice.frame, tag = choice.tag](bool checked) {
                    if (checked)
                        choose(frame, tag);
                });
    }
    connect(m_ui->Command1, &QPushButton::clicked, this, &QDialog::accept);

    CenterForm(this);
}

StandingsWindow::~StandingsWindow() = default;

void StandingsWindow::setUpGrid()
{
    QTableView* grid = m_ui->DBGrid1;
    grid->setModel(m_model);
    const QStringList& fields = StandingsRow::fieldNames();
    for (int column = 0; column < fields.size(); ++column) {
        if (isShownStandingsField(fields[column]))
            grid->setColumnWidth(column, twips(standingsColumnWidthInTwips(fields[column])));
        else
            grid->hideColumn(column);
    }
    grid->verticalHeader()->setMinimumSectionSize(twips(rowHeightInTwips));
    grid->verticalHeader()->setDefaultSectionSize(twips(rowHeightInTwips));
    grid->verticalHeader()->setFixedWidth(twips(rowSelectorWidthInTwips));
}

void StandingsWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        refreshFromTags();
}

void StandingsWindow::choose(QGroupBox* frame, const QString& tag)
{
    frame->setProperty(tagProperty, tag);
    refreshFromTags();
}

void StandingsWindow::refreshFromTags()
{
    RefreshGrid(m_ui->Frame1->property(tagProperty).toString(),
                m_ui->Frame2->property(tagProperty).toString());
}

void StandingsWindow::RefreshGrid(const QString& conference, const QString& division)
{
    try {
        m_model->select(conference, division);
    } catch (const DataError& error) {
        m_model->clear();
        m_boxes.inform(error.message(), QStringLiteral("Standings"));
    }
}

} // namespace quorvane
