#pragma once

#include <QSizeF>
#include <QString>
#include <memory>

class QPagedPaintDevice;
class QPaintDevice;
class QTextDocument;

namespace quorvane {

// A rendered report page as a document laid out on the pages of a paint device. It is laid out
// once for the pages it is made for, and again, from its HTML, only when it is painted on pages
// of another size or resolution (the preview paints again whenever its page setup changes).
class ReportDocument {
public:
    // Lays html out on the pages of device, inside the device's margins, at its resolution.
    ReportDocument(const QString& html, QPagedPaintDevice& device);
    ~ReportDocument();
    ReportDocument(const ReportDocument&) = delete;
    ReportDocument& operator=(const ReportDocument&) = delete;

    QString title() const;
    int pageCount() const;

    // Paints the report page by page, each page's part only: the one routine behind the
    // preview, the printer and PDF files. False when the device cannot be painted on.
    [[nodiscard]] bool paint(QPagedPaintDevice& device);

private:
    struct Pages {
        QSizeF size; // the area inside the margins, in device pixels
        int dpiX = 0;
        int dpiY = 0;
        bool operator==(const Pages&) const = default;
    };
    static Pages pagesOf(const QPaintDevice& device);
    void layOut(QPagedPaintDevice& device);

    // The page as HTML, read again by each layout.
    QString m_html;
    Pages m_pages;
    std::unique_ptr<QTextDocument> m_document;
};

// Writes the report as a PDF file: A4, or Letter where the locale measures in inches.
// Throws a DataError naming the file when it cannot be written.
void writeReportPdf(const QString& html, const QString& pdfPath);

} // namespace quorvane
