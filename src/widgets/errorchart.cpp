/*
 * Builds a line chart from weekly errors and writes it to a picture file. For a file the chart is
 * laid out in a scene of its own, with no window, and that scene is painted as SVG or PNG into a
 * QSaveFile, whose commit comes last.
 */
#include "errorchart.h"

#include "data/dataerror.h"

#include <QChart>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace quorvane {

namespace {
QLineSeries* lineSeries(const ErrorChartSeries& errors, const QList<int>& weeks)
{
    auto* series = new QLineSeries;
    series->setName(errors.name);
    series->setPointsVisible(true);
    // Stops at the shorter of the two lists, so a surplus week or value is ignored.
    for (qsizetype i = 0; i < weeks.size() && i < errors.values.size(); ++i) {
        // A missing value leaves no gap: with values for weeks 1 and 3 only, the line runs
        // straight from 1 to 3.
        if (const std::optional<double> value = errors.values[i])
            series->append(weeks[i], *value);
    }
    return series;
}

QString extensionOf(const QString& path)
{
    return QFileInfo(path).suffix().toLower();
}
} // namespace

// The chart has no parent, so the caller must take it over, as saveErrorChart does through its
// scene.
QChart* errorChart(const ErrorChartData& data)
{
    auto* chart = new QChart;
    chart->setTitle(data.title);
    QList<QLineSeries*> lines;
    for (const ErrorChartSeries& errors : data.series) {
        lines << lineSeries(errors, data.weeks);
        chart->addSeries(lines.last());
    }

    auto* weeks = new QValueAxis;
    weeks->setTitleText(QStringLiteral("Week"));
    weeks->setLabelFormat(QStringLiteral("%d"));
    const int first = data.weeks.isEmpty() ? 1 : data.weeks.first();
    const int last = data.weeks.isEmpty() ? first : data.weeks.last();
    // A tick on every week, from a little before the first to a little after the last.
    weeks->setRange(first - 0.5, last + 0.5);
    // Ticks are counted from the anchor, which keeps them on whole weeks although the range starts
    // half a week earlier.
    weeks->setTickType(QValueAxis::TicksDynamic);
    weeks->setTickAnchor(first);
    weeks->setTickInterval(1);

    auto* points = new QValueAxis;
    points->setTitleText(QStringLiteral("Points off"));
    points->setLabelFormat(QStringLiteral("%d"));
    // A highest error of 12 gives an axis up to 15, and one of 15 gives 20, so the top point keeps
    // clear of the edge; without points the axis ends at 5.
    double highest = 0;
    for (const QLineSeries* series : lines) {
        for (const QPointF& point : series->points())
            highest = std::max(highest, point.y());
    }
    // Whole points up to the next multiple of 5 above the highest error.
    points->setRange(0, std::max(5.0, 5 * std::ceil((highest + 0.5) / 5)));
    points->setTickType(QValueAxis::TicksDynamic);
    points->setTickAnchor(0);
    points->setTickInterval(5);

    // The axes must belong to the chart before a series can be attached to them.
    chart->addAxis(weeks, Qt::AlignBottom);
    chart->addAxis(points, Qt::AlignLeft);
    for (QLineSeries* series : lines) {
        series->attachAxis(weeks);
        series->attachAxis(points);
    }
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->setBackgroundRoundness(0);
    return chart;
}

bool isChartFileName(const QString& path)
{
    const QString extension = extensionOf(path);
    return extension == QLatin1String("svg") || extension == QLatin1String("png");
}

void saveErrorChart(const ErrorChartData& data, const QString& path, QSize size)
{
    QGraphicsScene scene;
    QChart* chart = errorChart(data);
    scene.addItem(chart); // the scene owns the chart from here
    // No view sizes the chart here, so it is given the picture's size itself.
    chart->setGeometry(QRectF(QPointF(0, 0), size));
    const QRectF area(QPointF(0, 0), size);

    QSaveFile file(path);
    const auto failed = [&] {
        return DataError(QStringLiteral("The chart could not be written to %1: %2")
                             .arg(path, file.errorString()));
    };
    if (!file.open(QIODevice::WriteOnly))
        throw failed();
    // Any extension other than svg is written as PNG; callers can ask isChartFileName first.
    if (extensionOf(path) == QLatin1String("svg")) {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(size);
        svg.setViewBox(area);
        svg.setTitle(chart->title());
        // Declared after the generator, the painter ends before it, and both are finished before
        // the commit.
        QPainter painter(&svg);
        scene.render(&painter, area, area);
    } else {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage starts with undefined pixels.
        image.fill(Qt::white);
        {
            // The inner block ends the painter before the image is saved.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            scene.render(&painter, area, area);
        }
        if (!image.save(&file, "PNG"))
            throw failed();
    }
    if (!file.commit())
        throw failed();
}

} // namespace quorvane
