#pragma once

#include "widgets/errorchart.h"

namespace quorvane {

struct Backtest;
struct ModelBacktests;

// The chart of a backtest: the mean absolute error of the margin week by week, the model's
// beside the line's (a week without a game, or without a line, has no point; without a line in
// any week, the chart has no line's series). The same chart
// stands in the Season So Far window and in the files of quorvane-data backtest --plot.
ErrorChartData marginErrorSeries(const Backtest& backtest);
// The same for each model checked: with both, one line for each, named as the menu names them.
ErrorChartData marginErrorSeries(const ModelBacktests& backtests);

} // namespace quorvane
