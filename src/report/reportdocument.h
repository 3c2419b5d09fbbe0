#pragma once

#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringView>
#include <QTextLength>
#include <memory>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;
class QTextDocument;

namespace quorvane {

// A rendered report page laid out on the pages of a paint device. A page that marks its games
// (reporttemplate.h) is laid out and painted a page of games at a time, each page a document of
// its own, its table given the column widths of the whole list: the memory a report takes does
// not grow with its length. Any other page is laid out whole. It is laid out again only when it
// is painted on pages of another size or resolution (the preview paints again whenever its page
// setup changes).
class ReportDocument {
public:
    // Lays html out on the pages of device, inside the device's margins, at its resolution (a
    // page of games at a time when first counted or painted).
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
    // Lays the games out a page at a time, painting each page when painter is given; the games
    // each page begins with are kept for the next time.
    int layOutByPages(QPagedPaintDevice& device, QPainter* painter) const;
    void splitAtGames();
    QString continuedHead(int page) const;
    std::unique_ptr<QTextDocument> gamesPage(qsizetype first, qsizetype count, int page,
                                             QPagedPaintDevice& device) const;
    bool fixColumnWidths(QPagedPaintDevice& device);

    // The page as HTML, read again by each layout.
    QString m_html;
    QString m_title;
    Pages m_pages;
    // A page laid out whole.
    std::unique_ptr<QTextDocument> m_document;
    // A page laid out a page of games at a time: the games' HTML, the page around them, the
    // table's column widths, and the first game of each page.
    QList<QStringView> m_games;
    QStringView m_head;
    QStringView m_bodyStart;
    QStringView m_tableStart;
    QStringView m_tail;
    QList<QTextLength> m_columns;
    // Found by the first layout of the pages, and what pageCount() lays them out on until then:
    // the device the document was made for, which its maker keeps while it asks.
    mutable QList<qsizetype> m_pageStarts;
    mutable int m_pageCount = 0;
    QPagedPaintDevice* m_device = nullptr;
};

// Writes the report as a PDF file: A4, or Letter where the locale measures in inches.
// Throws a DataError naming the file when it cannot be written.
void writeReportPdf(const QString& html, const QString& pdfPath);

} // namespace quorvane
