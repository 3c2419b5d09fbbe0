#pragma once

#include <QSize>
#include <QString>

class QChart;

namespace quorvane {

struct Backtest;

// The chart of a backtest: the mean absolute error of the margin week by week, the model's
// beside the line's (a week without a game, or without a line, has no point). The same chart
// stands in the Season So Far window and in the files of quorvane-data backtest --plot.
QChart* marginErrorChart(const Backtest& backtest);

// Whether a file name asks for a kind of picture the chart can be written as: .svg or .png.
bool isChartFileName(const QString& path);

// Draws the chart into a new SVG or PNG file (by the name's extension) of the given size in
// pixels, in place of any file of that name only once it is whole; a DataError naming the file
// when it cannot be written. Needs a QApplication, which may run without a display.
void saveMarginErrorChart(const Backtest& backtest, const QString& path, QSize size);

} // namespace quorvane
