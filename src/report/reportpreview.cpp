#include "reportpreview.h"

#include "reportdocument.h"
#include "data/dataerror.h"
#include "widgets/messageboxes.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace quorvane {

void previewReport(QWidget* parent, const std::function<QString()>& makeHtml,
                   const ReportPreviewWindow& window, MessageBoxes& boxes)
{
    QString html;
    try {
        html = makeHtml();
    } catch (const DataError& error) {
        boxes.inform(error.message(), reportMessageTitle);
        return;
    }

    QPrinter printer(QPrinter::HighResolution);
    ReportDocument document(html, printer);
    printer.setDocName(document.title());
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(window.objectName);
    dialog.setWindowTitle(window.title);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* target) {
        if (!document.paint(*target))
            boxes.inform(window.printingFailed, reportMessageTitle);
    });
    dialog.exec();
}

} // namespace quorvane
