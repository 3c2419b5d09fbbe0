#include "backtestchart.h"

#include "backtest.h"

namespace quorvane {

namespace {
ErrorChartSeries errorSeries(const QString& name, const Backtest& backtest,
                             std::optional<double> (BacktestFigures::*error)() const)
{
    ErrorChartSeries series{name, {}};
    for (const BacktestWeek& week : backtest.weeks)
        series.values << (week.figures.*error)();
    return series;
}
} // namespace

ErrorChartData marginErrorSeries(const Backtest& backtest)
{
    ErrorChartData data{QStringLiteral("Margin error by week"), {}, {}};
    for (const BacktestWeek& week : backtest.weeks)
        data.weeks << week.week;
    data.series << errorSeries(QStringLiteral("Model"), backtest, &BacktestFigures::marginMae);
    if (backtest.all.lineGames > 0)
        data.series << errorSeries(QStringLiteral("Line"), backtest,
                                   &BacktestFigures::lineMarginMae);
    return data;
}

} // namespace quorvane
