#pragma once

#include <QCoreApplication>
#include <QSize>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

namespace quorvane {
struct ModelBacktests;
}

// quorvane-data links Qt Core and Qt Sql alone, so that its commands start as quickly as any
// Qt Core program. What draws lives in libraries of its own, loaded only by a run that draws:
// quorvane-data-pdf (Qt Gui and the report engine) prints report's PDF, quorvane-data-chart
// (Qt Widgets and Qt Charts) draws backtest's --plot. Painting needs a QGuiApplication, a chart
// a QApplication, and a run has one application, made before the command reads its options: so
// a run that draws has its application made by its library too. A new command that draws adds
// its function to one of these libraries (or a library of its own beside them) and names the
// library in its line of main.cpp's table; it never links Qt Gui into quorvane-data.
namespace quorvane::cli::drawing {

inline constexpr char pdfLibrary[] = "quorvane-data-pdf";
inline constexpr char chartLibrary[] = "quorvane-data-chart";

// In every drawing library: the run's application, offscreen, for main's argc and argv.
inline constexpr char applicationFunction[] = "quorvaneDataApplication";
using ApplicationFunction = QCoreApplication* (*)(int& argc, char** argv);

// What report prints: values through the layout at layoutPath, or the built-in layoutName when
// there is no file there, into the PDF file pdfPath.
struct ReportPrint {
    QString layoutPath;
    QString layoutName;
    QVariantMap values;
    std::optional<int> week;
    QString pdfPath;
};
// In quorvane-data-pdf. note tells why the built-in layout stood in for the file, if it did;
// error what went wrong, when the PDF could not be written.
inline constexpr char printReportFunction[] = "quorvaneDataPrintReport";
using PrintReportFunction = void (*)(const ReportPrint& print, QString& note, QString& error);

// In quorvane-data-chart: whether a file name asks for a kind of picture a chart is written as,
// and backtest's margin error chart as an SVG or PNG picture.
inline constexpr char isChartFileNameFunction[] = "quorvaneDataIsChartFileName";
using IsChartFileNameFunction = bool (*)(const QString& path);
inline constexpr char saveChartFunction[] = "quorvaneDataSaveChart";
using SaveChartFunction = void (*)(const ModelBacktests& backtests, const QString& path, QSize size,
                                   QString& error);

// The run's application, made by library. Throws a DataError when the library cannot be loaded.
std::unique_ptr<QCoreApplication> makeApplication(const char* library, int& argc, char** argv);
// Prints the report; returns the note. Throws a DataError when it cannot be written.
QString printReport(const ReportPrint& print);
bool isChartFileName(const QString& path);
// Throws a DataError when the chart cannot be written.
void saveChart(const ModelBacktests& backtests, const QString& path, QSize size);

} // namespace quorvane::cli::drawing
