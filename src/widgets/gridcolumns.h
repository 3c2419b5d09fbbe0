#pragma once

#include <QStringList>

class QTableView;
class QTreeView;
class QWidget;

namespace quorvane {

// The width in pixels that a column of the grid needs to show each of the texts whole on one
// line, in the grid's font, with a cell's margins and the grid line; never less than minimum
// nor more than maximum.
int columnWidthForTexts(const QTableView& grid, const QStringList& texts, int minimum, int maximum);

// How many pixels a window as wide as width may still grow by and stay within the screen it
// stands on, frame included.
int widthLeftOnScreen(const QWidget& window, int width);

// Shares the grid's width among its columns, each never narrower than its caption and its cells
// need: the room left over goes evenly to every column, and a grid too narrow for them all
// scrolls sideways. It follows the grid as it is resized and, for a table, as its model is
// filled anew.
void stretchColumnsOverContents(QTableView* grid);
void stretchColumnsOverContents(QTreeView* tree);

} // namespace quorvane
