#pragma once

#include <QStringList>

class QTableView;

namespace quorvane {

// The width in pixels that a column of the grid needs to show each of the texts whole on one
// line, in the grid's font, with a cell's margins and the grid line; never less than minimum.
int columnWidthForTexts(const QTableView& grid, const QStringList& texts, int minimum);

} // namespace quorvane
