/*
 * Makes the report's page, then looks up the preview function in the quorvane-print library at run
 * time and calls it.
 */
#include "reportpreview.h"

#include "printpreviewlibrary.h"
#include "data/dataerror.h"
#include "data/ownlibrary.h"
#include "widgets/messageboxes.h"

#include <optional>

namespace quorvane {

void previewReport(QWidget* parent, const std::function<PrintPage()>& makePage,
                   const ReportPreviewWindow& window, MessageBoxes& boxes)
{
    std::optional<PrintPage> page;
    PrintPreviewFunction preview = nullptr;
    try {
        page = makePage();
        // The cast is unchecked, so PrintPreviewFunction must match the library function's
        // signature.
        preview = reinterpret_cast<PrintPreviewFunction>(ownLibraryFunction(
            QStringLiteral("quorvane-print"), printPreviewFunction, window.title));
    } catch (const DataError& error) {
        boxes.inform(error.message(), reportMessageTitle);
        return;
    }
    // The catch returns, so page holds a value here; a DataError from this call reaches the
    // caller.
    preview(*page, window, boxes, parent);
}

} // namespace quorvane
