/*
 * Makes the report's HTML first and then looks up the preview function in the separate print
 * library, both inside one try, so a DataError from either ends in a message box; the preview runs
 * outside it.
 */
#include "reportpreview.h"

#include "printpreviewlibrary.h"
#include "data/dataerror.h"
#include "data/ownlibrary.h"
#include "widgets/messageboxes.h"

namespace quorvane {

void previewReport(QWidget* parent, const std::function<QString()>& makeHtml,
                   const ReportPreviewWindow& window, MessageBoxes& boxes)
{
    QString html;
    PrintPreviewFunction preview = nullptr;
    try {
        html = makeHtml();
        preview = reinterpret_cast<PrintPreviewFunction>(ownLibraryFunction(
            QStringLiteral("quorvane-print"), printPreviewFunction, window.title));
    } catch (const DataError& error) {
        boxes.inform(error.message(), reportMessageTitle);
        return;
    }
    preview(html, window, boxes, parent);
}

} // namespace quorvane
