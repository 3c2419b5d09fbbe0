#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <optional>

class QChart;

namespace quorvane {

// One line of an error chart: its name in the legend and a value for each of the chart's weeks,
// in the same order; a week without a value has no point.
struct ErrorChartSeries {
    QString name;
    QList<std::optional<double>> values;
};

// Errors in points week by week: the weeks along the bottom in order, each line over them.
struct ErrorChartData {
    QString title;
    QList<int> weeks;
    QList<ErrorChartSeries> series;
};

// The chart of the errors: a tick on every week, from a little before the first to a little
// after the last, and whole points up from 0 on the left.
QChart* errorChart(const ErrorChartData& data);

// Whether a file name asks for a kind of picture the chart can be written as: .svg or .png.
bool isChartFileName(const QString& path);

// Draws the chart into a new SVG or PNG file (by the name's extension) of the given size in
// pixels, in place of any file of that name only once it is whole; a DataError naming the file
// when it cannot be written. Needs a QApplication, which may run without a display.
void saveErrorChart(const ErrorChartData& data, const QString& path, QSize size);

} // namespace quorvane
