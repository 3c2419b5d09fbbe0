#pragma once

#include <QList>
#include <QStringList>

namespace quorvane {

// Texts shown in a grid or lined up in columns: a caption per column, whether the column holds
// numbers (lined up on the right), and the rows' cells; a grid shows a last row that totals
// the others in bold.
struct TextTable {
    QStringList captions;
    QList<bool> numbers;
    QList<QStringList> rows;
    bool lastRowIsTotal = false;
};

} // namespace quorvane
