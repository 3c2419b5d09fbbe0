// The library quorvane-data-chart: what quorvane-data draws charts with (drawing.h).

#include "drawing.h"

#include "backtest/backtestchart.h"
#include "data/dataerror.h"
#include "widgets/errorchart.h"

#include <QApplication>
#include <type_traits>

// A QApplication, as widget code needs one. Qt keeps the reference to argc, so argc and argv must
// outlive the object, which the caller owns.
extern "C" Q_DECL_EXPORT QCoreApplication* quorvaneDataApplication(int& argc, char** argv)
{
    return new QApplication(argc, argv);
}

extern "C" Q_DECL_EXPORT bool quorvaneDataIsChartFileName(const QString& path)
{
    return quorvane::isChartFileName(path);
}

// A DataError is handed back as text instead of leaving the library as an exception. On success
// error is not touched, so the caller should pass it empty.
extern "C" Q_DECL_EXPORT void quorvaneDataSaveChart(const quorvane::ModelBacktests& backtests,
                                                    const QString& path, QSize size, QString& error)
{
    try {
        quorvane::saveErrorChart(quorvane::marginErrorSeries(backtests), path, size);
    } catch (const quorvane::DataError& failure) {
        error = failure.message();
    }
}

// C linkage leaves parameter types out of the exported names; these checks stop the build when a
// signature and its type in drawing.h differ.
static_assert(std::is_same_v<quorvane::cli::drawing::ApplicationFunction,
                             decltype(&quorvaneDataApplication)>);
static_assert(std::is_same_v<quorvane::cli::drawing::IsChartFileNameFunction,
                             decltype(&quorvaneDataIsChartFileName)>);
static_assert(
    std::is_same_v<quorvane::cli::drawing::SaveChartFunction, decltype(&quorvaneDataSaveChart)>);
