// The one function the quorvane-print library shows the program, found by the name
// printPreviewFunction holds (printpreviewlibrary.h).

#include "printpreviewlibrary.h"
#include "reportdocument.h"
#include "reportpreview.h"
#include "widgets/messageboxes.h"

#include <QAction>
#include <QCoreApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <type_traits>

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

extern "C" Q_DECL_EXPORT void quorvanePrintPreview(const quorvane::PrintPage& page,
                                                   const quorvane::ReportPreviewWindow& window,
                                                   quorvane::MessageBoxes& boxes, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    quorvane::ReportDocument document(page, printer);
    printer.setDocName(document.title());
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(window.objectName);
    dialog.setWindowTitle(window.title);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* target) {
        if (!document.paint(*target))
            boxes.inform(window.printingFailed, quorvane::reportMessageTitle);
    });
    fitToWidth(dialog);
    dialog.exec();
}

static_assert(std::is_same_v<quorvane::PrintPreviewFunction, decltype(&quorvanePrintPreview)>);
