// The library quorvane-data-pdf: what quorvane-data prints PDF files with (drawing.h).

#include "drawing.h"

#include "data/dataerror.h"
#include "report/reportdocument.h"
#include "report/reporttemplate.h"

#include <QDateTime>
#include <QGuiApplication>
#include <type_traits>

// C linkage keeps the plain name, by which a library's function can be looked up. argc is a
// reference because QGuiApplication keeps it: it must outlive the application, which the caller
// owns.
extern "C" Q_DECL_EXPORT QCoreApplication* quorvaneDataApplication(int& argc, char** argv)
{
    return new QGuiApplication(argc, argv);
}

extern "C" Q_DECL_EXPORT void
quorvaneDataPrintReport(const quorvane::cli::drawing::ReportPrint& print, QString& note,
                        QString& error)
{
    // A DataError becomes text in error rather than leaving through the C interface. The note is
    // set before rendering, so it stays set even when writing the PDF fails.
    try {
        const quorvane::ReportTemplate layout =
            quorvane::ReportTemplate::fromFileOrBuiltIn(print.layoutPath, print.layoutName);
        note = layout.note();
        quorvane::writeReportPdf(
            layout.renderToPrint(print.values, QDateTime::currentDateTime(), print.week),
            print.pdfPath);
    } catch (const quorvane::DataError& failure) {
        error = failure.message();
    }
}

// A lookup by name checks no types, so a signature that drifts from the declared function type
// stops the build here.
static_assert(std::is_same_v<quorvane::cli::drawing::ApplicationFunction,
                             decltype(&quorvaneDataApplication)>);
static_assert(std::is_same_v<quorvane::cli::drawing::PrintReportFunction,
                             decltype(&quorvaneDataPrintReport)>);
