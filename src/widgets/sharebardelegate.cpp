#include "sharebardelegate.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace quorvane {

namespace {
// A soft blue that dark text stays readable on.
const QColor barColour(0xa9, 0xcc, 0xee);
constexpr int barMargin = 2; // pixels between the bar and the cell's edges
} // namespace

ShareBarDelegate::ShareBarDelegate(int shareRole, QObject* parent)
    : QStyledItemDelegate(parent), m_shareRole(shareRole)
{
}

void ShareBarDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    const QVariant share = index.data(m_shareRole);
    if (share.isValid()) {
        QRect bar = option.rect.adjusted(barMargin, barMargin, -barMargin, -barMargin);
        bar.setWidth(int(std::lround(bar.width() * std::clamp(share.toDouble(), 0.0, 1.0))));
        painter->fillRect(bar, barColour);
    }
    // The cell's text over it; the grids that show bars select nothing, so no highlight hides
    // them.
    QStyledItemDelegate::paint(painter, option, index);
}

} // namespace quorvane
