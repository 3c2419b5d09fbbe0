/*
 * Fills and lays out a dialog that lists the clubs' ratings, ranked best net first. The
 * constructor and a later change of week both go through showRatings, which writes the summary,
 * gives the grid a new model and clears the note about an older week. A caller that wants that
 * note must therefore set it after showRatings.
 */
#include "ratingswindow.h"

#include "ui_ratingswindow.h"

#include "ratings.h"
#include "weekratings.h"
#include "widgets/centerform.h"
#include "widgets/programlook.h"
#include "widgets/twips.h"

#include <QHeaderView>
#include <QStandardItemModel>

namespace quorvane {

namespace {
// Rows as tall as the 8-point text needs, as in the standings grid.
constexpr int rowHeightInTwips = 240;

// A cell that shows text and sorts by its number.
QStandardItem* cell(const QString& text, double sortValue, Qt::Alignment alignment)
{
    // The unrounded number goes under UserRole, which fillGrid makes the sort role: sorted as
    // texts, "+10.0" would come before "+9.0".
    auto* item = new QStandardItem(text);
    item->setData(sortValue, Qt::UserRole);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}
} // namespace

RatingsWindow::RatingsWindow(const Ratings& ratings, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui::RatingsWindow>())
{
    m_ui->setupUi(this);
    setWindowIcon(programIcon());
    showRatings(ratings);
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QDialog::close);
    fitToScreen(this);
    CenterForm(this);
}

// Defaulted here because the unique_ptr needs Ui::RatingsWindow complete to delete it, and the
// header only declares it.
RatingsWindow::~RatingsWindow() = default;

void RatingsWindow::showRatings(const Ratings& ratings)
{
    m_ui->lblSummary->setText(ratingsSummary(ratings));
    fillGrid(ratings);
    showOlderWeek({});
}

void RatingsWindow::showOlderWeek(const QString& note)
{
    m_ui->lblOlderWeek->setText(note);
    m_ui->lblOlderWeek->setVisible(!note.isEmpty());
}

void RatingsWindow::fillGrid(const Ratings& ratings)
{
    auto* model = new QStandardItemModel(0, 5, this);
    model->setHorizontalHeaderLabels({"Rank", "Team", "Attack", "Defence", "Net"});
    model->setSortRole(Qt::UserRole);
    const QList<ClubRating> ranked = ratings.ranked();
    for (int rank = 0; rank < ranked.size(); ++rank) {
        const ClubRating& club = ranked[rank];
        auto* team = new QStandardItem(club.team);
        // Sorting reads UserRole, not the shown text, so the name must be there too.
        team->setData(club.team, Qt::UserRole);
        model->appendRow({cell(QString::number(rank + 1), rank + 1, Qt::AlignRight), team,
                          cell(ratingText(club.attack), club.attack, Qt::AlignRight),
                          cell(ratingText(club.defence), club.defence, Qt::AlignRight),
                          cell(ratingText(club.net()), club.net(), Qt::AlignRight)});
    }
    QTableView* grid = m_ui->grdRatings;
    // Holds the model shown until now (null on the first fill) and deletes it when the function
    // ends, after setModel has replaced it, so the view never points at a deleted model.
    const std::unique_ptr<QAbstractItemModel> earlier(grid->model()); // another week's
    grid->setModel(model);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setMinimumSectionSize(twips(rowHeightInTwips));
    grid->verticalHeader()->setDefaultSectionSize(twips(rowHeightInTwips));
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Must follow the call for all columns, which would set Team back to the width of its
    // contents.
    grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Ranked as it comes: the first click on a number column sorts it from the lowest up.
    grid->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
}

} // namespace quorvane
