#include "standingswindow.h"

#include "ui_standingswindow.h"

#include "data/dataerror.h"
#include "data/footballfile.h"
#include "data/records.h"
#include "season/standingsalignment.h"
#include "standingscolumns.h"
#include "standingsmodel.h"
#include "widgets/centerform.h"
#include "widgets/programlook.h"
#include "widgets/gridcolumns.h"
#include "widgets/messageboxes.h"
#include "widgets/twips.h"

#include <QHeaderView>
#include <QShowEvent>

namespace quorvane {

namespace {
const char* const tagProperty = "tag";
// Rows as tall as the 8-point text needs and narrow row selectors, so that a whole division
// fits in the grid without scrolling.
constexpr int rowHeightInTwips = 240;
constexpr int rowSelectorWidthInTwips = 270;
// The division options stand one below the other in their frame.
constexpr int firstOptionTopInTwips = 240;
constexpr int optionStepInTwips = 360;
constexpr int frameBelowOptionsInTwips = 15;

const QString teamField = QStringLiteral("Team");
} // namespace

StandingsWindow::StandingsWindow(const FootballFile& football, MessageBoxes& boxes,
                                 QHash<QString, QString> letters, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui::StandingsWindow>()), m_boxes(boxes),
      m_model(new StandingsModel(football, std::move(letters), this))
{
    m_ui->setupUi(this);
    setWindowIcon(programIcon());
    resize(twips(7590), twips(4560));
    setUpGrid();

    for (const OptionChoice& choice : optionChoices()) {
        connect(choice.button, &QRadioButton::toggled, this,
                [this, frame = choice.frame, tag = choice.tag](bool checked) {
                    if (checked)
                        choose(frame, tag);
                });
    }
    connect(m_ui->Command1, &QPushButton::clicked, this, &QDialog::accept);

    // A table that cannot be read keeps the classic layout; the grid reports the fault when it
    // first refreshes.
    Alignment alignment = Alignment::Classic;
    QStringList teams;
    try {
        alignment = standingsAlignment(football);
        for (const StandingsRow& row : football.standings())
            teams << row.value(teamField).toString();
    } catch (const DataError&) {
    }
    showDivisionOptions(alignment);
    widenForTeams(teams);

    CenterForm(this);
}

StandingsWindow::~StandingsWindow() = default;

// What each option button writes into its frame's tag; the divisions in the order East, North,
// Central, South, West.
QList<StandingsWindow::OptionChoice> StandingsWindow::optionChoices() const
{
    return {
        {m_ui->Option1, m_ui->Frame1, QStringLiteral("NFC")},
        {m_ui->Option2, m_ui->Frame1, QStringLiteral("AFC")},
        {m_ui->Option3, m_ui->Frame2, QStringLiteral("East")},
        {m_ui->Option6, m_ui->Frame2, QStringLiteral("North")},
        {m_ui->Option4, m_ui->Frame2, QStringLiteral("Central")},
        {m_ui->Option7, m_ui->Frame2, QStringLiteral("South")},
        {m_ui->Option5, m_ui->Frame2, QStringLiteral("West")},
    };
}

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

// The options of the week's divisions, one below the other; the frame grows to hold them.
// Nothing sits below the frame.
void StandingsWindow::showDivisionOptions(Alignment alignment)
{
    const QStringList divisions = divisionsOf(alignment);
    int shown = 0;
    for (const OptionChoice& choice : optionChoices()) {
        if (choice.frame != m_ui->Frame2)
            continue;
        const bool held = divisions.contains(choice.tag);
        choice.button->setVisible(held);
        if (held) {
            choice.button->move(twips(120),
                                twips(firstOptionTopInTwips + shown * optionStepInTwips));
            ++shown;
        }
    }
    m_ui->Frame2->resize(
        m_ui->Frame2->width(),
        twips(firstOptionTopInTwips + shown * optionStepInTwips + frameBelowOptionsInTwips));
}

// The Team column as wide as the longest name of the whole table, so that no division's names
// are cut short, as far as the screen allows; the grid and the window widen with it, and
// "&Close" keeps to the grid's end.
void StandingsWindow::widenForTeams(const QStringList& teams)
{
    QTableView* grid = m_ui->DBGrid1;
    const int column = static_cast<int>(StandingsRow::fieldNames().indexOf(teamField));
    const int least = twips(standingsColumnWidthInTwips(teamField));
    const int most = least + widthLeftOnScreen(*this, width());
    const int extra = columnWidthForTexts(*grid, teams, least, most) - least;
    grid->setColumnWidth(column, least + extra);
    grid->resize(grid->width() + extra, grid->height());
    m_ui->Command1->move(m_ui->Command1->x() + extra, m_ui->Command1->y());
    resize(width() + extra, height());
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
