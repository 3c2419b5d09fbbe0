#include "reportpreview.h"

#include "reportdocument.h"
#include "data/dataerror.h"
#include "widgets/messageboxes.h"

#include <QAction>
#include <QCoreApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace quorvane {

namespace {
// Opens the preview at the width of the page, where the text can be read, through the dialog's
// own "Fit width" button, so that its toolbar shows the choice.
void fitToWidth(QPrintPreviewDialog& dialog)
{
    const QString fitWidth = QCoreApplication::translate("QPrintPreviewDialog", "Fit width");
    for (QAction* action : dialog.findChildren<QAction*>()) {
        if (action->text() == fitWidth) {
            action->trigger();
            return;
        }
    }
}
} // namespace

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
    fitToWidth(dialog);
    dialog.exec();
}

} // namespace quorvane
