/*
 * Turns backtests into chart data: the week numbers, and beside them one series of weekly mean
 * margin errors for each model and for the line. The chart of two models starts as the classic
 * model's chart, which is then renamed and given the ratings' series.
 */
#include "backtestchart.h"

#include "backtest.h"
#include "prediction/predictionmodel.h"

namespace quorvane {

namespace {
ErrorChartSeries errorSeries(const QString& name, const Backtest& backtest,
                             std::optional<double> (BacktestFigures::*error)() const)
{
    // Each week adds one value, an empty one when it has no games to average, so the values stay
    // in step with the week numbers.
    ErrorChartSeries series{name, {}};
    for (const BacktestWeek& week : backtest.weeks)
        series.values << (week.figures.*error)();
    return series;
}
} // namespace

ErrorChartData marginErrorSeries(const ModelBacktests& backtests)
{
    if (!backtests.both())
        return marginErrorSeries(backtests.first());
    ErrorChartData data = marginErrorSeries(*backtests.classic);
    data.series.first().name = modelName(PredictionModel::SeasonAverages);
    // Position 1 puts the ratings right after the classic model and before the line, if there is
    // one.
    data.series.insert(1, errorSeries(modelName(PredictionModel::Ratings), *backtests.ratings,
                                      &BacktestFigures::marginMae));
    return data;
}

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
