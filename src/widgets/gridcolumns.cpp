#include "gridcolumns.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QTreeView>

#include <algorithm>
#include <cmath>

namespace quorvane {

namespace {
// Sizes a grid's columns each time its viewport changes width or its model is filled anew.
class ColumnStretcher : public QObject {
public:
    ColumnStretcher(QAbstractItemView* grid, QHeaderView* header)
        : QObject(grid), m_grid(grid), m_header(header)
    {
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::Fixed);
        grid->viewport()->installEventFilter(this);
        apply();
    }

    // Sizes them again whenever the grid's model is filled anew.
    void followModel()
    {
        connect(m_grid->model(), &QAbstractItemModel::modelReset, this, &ColumnStretcher::apply);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            apply();
        return QObject::eventFilter(watched, event);
    }

private:
    void apply()
    {
        QHeaderView* header = m_header;
        const int columns = header->count();
        if (columns == 0)
            return;
        // The view's own hint for a column's cells is public in its base class.
        const QAbstractItemView* view = m_grid;
        QList<int> needed;
        int total = 0;
        for (int column = 0; column < columns; ++column) {
            needed << std::max(header->sectionSizeHint(column), view->sizeHintForColumn(column));
            total += needed.last();
        }
        const int extra = std::max(0, m_grid->viewport()->width() - total);
        for (int column = 0; column < columns; ++column)
            header->resizeSection(column, needed[column] + extra / columns +
                                              (column < extra % columns ? 1 : 0));
    }

    QAbstractItemView* m_grid;
    QHeaderView* m_header;
};
} // namespace

void stretchColumnsOverContents(QTableView* grid)
{
    (new ColumnStretcher(grid, grid->horizontalHeader()))->followModel();
}

// A tree's own model empties itself as the tree goes, too late to be followed.
void stretchColumnsOverContents(QTreeView* tree)
{
    new ColumnStretcher(tree, tree->header());
}

int columnWidthForTexts(const QTableView& grid, const QStringList& texts, int minimum, int maximum)
{
    // The style keeps this margin on either side of a cell's text, and the grid line takes a
    // pixel of the column.
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    const int gridLine = grid.showGrid() ? 1 : 0;
    // Text is laid out in fractions of a pixel; the cell needs the whole pixel that holds them.
    const QFontMetricsF metrics(grid.font());
    int width = minimum;
    for (const QString& text : texts) {
        const int textWidth = static_cast<int>(std::ceil(metrics.horizontalAdvance(text)));
        width = std::max(width, textWidth + 2 * margin + gridLine);
    }
    return std::max(minimum, std::min(width, maximum));
}

int widthLeftOnScreen(const QWidget& window, int width)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return 0;
    // The frame is not known before the window is shown; this leaves room for a usual one.
    constexpr int frameAllowance = 16;
    return std::max(0, screen->availableGeometry().width() - frameAllowance - width);
}

} // namespace quorvane
