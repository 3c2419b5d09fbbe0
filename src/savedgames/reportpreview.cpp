#include "reportpreview.h"

#include "reportdocument.h"
#include "reporttemplate.h"
#include "data/dataerror.h"
#include "data/savedgamesstore.h"
#include "widgets/messageboxes.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>

namespace quorvane {

void previewSavedGamesReport(QWidget* parent, const QString& reportPath,
                             const SavedGamesStore& store, int week, MessageBoxes& boxes)
{
    std::unique_ptr<QTextDocument> document;
    try {
        const ReportTemplate layout = ReportTemplate::fromFileOrBuiltIn(reportPath);
        document = reportDocument(
            layout.render(ReportData{store.games(), week, QDateTime::currentDateTime()}));
    } catch (const DataError& error) {
        boxes.inform(error.message(), reportMessageTitle);
        return;
    }

    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document->metaInformation(QTextDocument::DocumentTitle));
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(reportPreviewName);
    dialog.setWindowTitle(QStringLiteral("Print Saved Games"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* target) {
        if (!paintReport(*document, *target)) {
            boxes.inform(QStringLiteral("The saved games could not be printed."),
                         reportMessageTitle);
        }
    });
    dialog.exec();
}

} // namespace quorvane
