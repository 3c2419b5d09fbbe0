#pragma once

#include <QStyledItemDelegate>

namespace quorvane {

// Draws a cell's share (a number from 0 to 1 under the given role) as a bar behind its text,
// so that a column of chances reads at a glance; cells without one are drawn as usual.
class ShareBarDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    ShareBarDelegate(int shareRole, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    int m_shareRole;
};

} // namespace quorvane
