/*
 * Looks functions up by name in a drawing library while the program runs and calls them through
 * typed pointers, so nothing here needs those libraries at link time. An error text filled in by a
 * library function comes back to the caller as a DataError.
 */
#include "drawing.h"

#include "data/dataerror.h"
#include "data/ownlibrary.h"

namespace quorvane::cli::drawing {

namespace {
template <typename Function> Function functionOf(const char* library, const char* function)
{
    // The cast is unchecked: Function must be the exact signature the library exports under that
    // name, or the call is undefined behaviour.
    const QString name = QString::fromLatin1(library);
    return reinterpret_cast<Function>(ownLibraryFunction(name, function, name));
}

void throwIfFailed(const QString& error)
{
    if (!error.isEmpty())
        throw DataError(error);
}
} // namespace

std::unique_ptr<QCoreApplication> makeApplication(const char* library, int& argc, char** argv)
{
    return std::unique_ptr<QCoreApplication>(
        functionOf<ApplicationFunction>(library, applicationFunction)(argc, argv));
}

QString printReport(const ReportPrint& print)
{
    QString note;
    QString error;
    functionOf<PrintReportFunction>(pdfLibrary, printReportFunction)(print, note, error);
    throwIfFailed(error);
    return note;
}

bool isChartFileName(const QString& path)
{
    return functionOf<IsChartFileNameFunction>(chartLibrary, isChartFileNameFunction)(path);
}

void saveChart(const ModelBacktests& backtests, const QString& path, QSize size)
{
    QString error;
    functionOf<SaveChartFunction>(chartLibrary, saveChartFunction)(backtests, path, size, error);
    throwIfFailed(error);
}

} // namespace quorvane::cli::drawing
