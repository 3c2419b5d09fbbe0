#pragma once

#include <QString>
#include <memory>

class QPagedPaintDevice;
class QTextDocument;

namespace quorvane {

// A rendered report page as a document to paint.
std::unique_ptr<QTextDocument> reportDocument(const QString& html);

// Lays the document out on the pages of device, inside the device's margins, and paints it
// page by page: the one routine behind the preview, the printer and PDF files. False when the
// device cannot be painted on.
[[nodiscard]] bool paintReport(const QTextDocument& document, QPagedPaintDevice& device);

// Writes the document as a PDF file: A4, or Letter where the locale measures in inches.
// Throws a DataError naming the file when it cannot be written.
void writeReportPdf(const QTextDocument& document, const QString& pdfPath);

} // namespace quorvane
