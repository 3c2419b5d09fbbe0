#include "reportpreview.h"

#include "reportdocument.h"
#include "reporttemplate.h"
#include "data/dataerror.h"
#include "data/savedgamesstore.h"
#include "widgets/messageboxes.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace quorvane {

void previewSavedGamesReport(QWidget* parent, const QString& reportPath,
                             const SavedGamesStore& store, int week, MessageBoxes& boxes)
{
    QString html;
    try {
        const ReportTemplate layout = ReportTemplate::fromFileOrBuiltIn(reportPath);
        html = layout.render(ReportData{store.games(), week, QDateTime::currentDateTime()});
    } catch (const DataError& error) {
        boxes.inform(error.message(), reportMessageTitle);
        return;
    }

    QPrinter printer(QPrinter::HighResolution);
    ReportDocument document(std::move(html), printer);
    printer.setDocName(document.title());
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(reportPreviewName);
    dialog.setWindowTitle(QStringLiteral("Print Saved Games"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* target) {
        if (!document.paint(*target)) {
            boxes.inform(QStringLiteral("The saved games could not be printed."),
                         reportMessageTitle);
        }
    });
    dialog.exec();
}

} // namespace quorvane
