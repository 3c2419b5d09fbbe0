#pragma once

#include "printpage.h"

#include <QString>
#include <functional>

class QWidget;

namespace quorvane {

class MessageBoxes;

// The title of the boxes that explain why a report was not shown or printed.
inline const QString reportMessageTitle = QStringLiteral("Print");

// The window a report is previewed in.
struct ReportPreviewWindow {
    QString objectName; // by which tests find it
    QString title;
    QString printingFailed; // the message when the printer cannot be painted on
};

// Renders a page through makePage and opens it in a modal print preview, from which the user
// prints or saves a PDF. A page that cannot be made (makePage throws a DataError) is explained
// in a box instead, and nothing opens.
void previewReport(QWidget* parent, const std::function<PrintPage()>& makePage,
                   const ReportPreviewWindow& window, MessageBoxes& boxes);

} // namespace quorvane
