#include "reportpreview.h"

#include "gradedfields.h"
#include "reportdocument.h"
#include "reporttemplate.h"
#include "data/dataerror.h"
#include "data/datafiles.h"
#include "data/savedgamesstore.h"
#include "widgets/messageboxes.h"

#include <QAction>
#include <QCoreApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <functional>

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

struct PreviewWindow {
    QString objectName;
    QString title;
    QString printingFailed; // the message when the printer cannot be painted on
};

// Renders a page through makeHtml and opens it in a modal print preview; a page that cannot be
// made is explained in a box instead.
void previewReport(QWidget* parent, const std::function<QString()>& makeHtml,
                   const PreviewWindow& window, MessageBoxes& boxes)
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
} // namespace

void previewSavedGamesReport(QWidget* parent, const QString& reportPath,
                             const SavedGamesStore& store, int week, MessageBoxes& boxes)
{
    previewReport(
        parent,
        [&] {
            return ReportTemplate::fromFileOrBuiltIn(reportPath)
                .render(ReportData{store.games(), week, QDateTime::currentDateTime()});
        },
        {reportPreviewName, QStringLiteral("Print Saved Games"),
         QStringLiteral("The saved games could not be printed.")},
        boxes);
}

void previewGradedReport(QWidget* parent, const QString& reportPath, const GradedArchive& archive,
                         int week, MessageBoxes& boxes)
{
    previewReport(
        parent,
        [&] {
            return ReportTemplate::fromFileOrBuiltIn(reportPath, files::gradedReport)
                .render(gradedReportValues(archive), QDateTime::currentDateTime(), week);
        },
        {gradedReportPreviewName, QStringLiteral("Print Past Weeks"),
         QStringLiteral("The past weeks could not be printed.")},
        boxes);
}

} // namespace quorvane
