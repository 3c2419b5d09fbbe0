#pragma once

#include "printpage.h"

#include <QHash>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QTextLength>
#include <memory>
#include <utility>
#include <optional>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;
class QTextDocument;

namespace quorvane {

// A report page to print laid out on the pages of a paint device. A page with runs of rows in
// tables (printpage.h) is laid out and painted a stretch of pages at a time, each stretch a
// document of its own from a page that begins with a table or goes on with one, its rows
// rendered only then: the memory a report takes does not grow with its length, and every page comes
// out as in the layout of the whole. Any other page is laid out whole. It is laid out again only
// when it is painted on pages of another size or resolution (the preview paints again whenever its
// page setup changes).
class ReportDocument {
public:
    // Lays page out on the pages of device, inside the device's margins, at its resolution (a
    // stretch of pages at a time when first counted or painted).
    ReportDocument(PrintPage page, QPagedPaintDevice& device);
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
    // A row of a run; the end of the page is row 0 of run runCount().
    struct Place {
        qsizetype run = 0;
        qsizetype row = 0;
        auto operator<=>(const Place&) const = default;
    };
    // A stretch of pages laid out as one document: from the page that begins with the row at
    // start, or with the page's head for page 0, through the rows before end.
    struct Stretch {
        int page = 0;
        Place start;
        Place end;
    };
    static Pages pagesOf(const QPaintDevice& device);
    void layOut(QPagedPaintDevice& device);
    bool canLayOutByPages() const;
    // Lays the page out a stretch at a time, painting each stretch's pages when painter is
    // given; the stretches are kept for the next time.
    int layOutByPages(QPagedPaintDevice& device, QPainter* painter) const;
    Place placeAfter(Place place, qsizetype rows, QPagedPaintDevice& device) const;
    std::unique_ptr<QTextDocument> stretchDocument(const Stretch& stretch,
                                                   QPagedPaintDevice& device) const;
    std::optional<Stretch> nextStretch(const QTextDocument& document, const Stretch& stretch,
                                       QPagedPaintDevice& device) const;
    QString stretchHead(const Stretch& stretch) const;
    std::pair<qsizetype, qsizetype> rowsOf(qsizetype run, Place from, Place to) const;
    QString bodyStart() const;
    QString tableStart(qsizetype run) const;
    const QList<QTextLength>& columnsOf(qsizetype run, QPagedPaintDevice& device) const;
    QList<QTextLength> fixedColumns(qsizetype run, QPagedPaintDevice& device) const;
    // Whether a run's table may be cut between stretches: its columns' widths can be fixed.
    bool canCut(qsizetype run, QPagedPaintDevice& device) const;

    PrintPage m_page;
    QString m_title;
    Pages m_pages;
    // A page laid out whole.
    std::unique_ptr<QTextDocument> m_document;
    // A page laid out a stretch at a time: the stretches found by the first layout, the column
    // widths of the runs a stretch cuts, and the number of pages, found when first asked, and
    // what pageCount() lays them out on until then: the device the document was made for,
    // which its maker keeps while it asks.
    mutable QList<Stretch> m_stretches;
    mutable QHash<qsizetype, QList<QTextLength>> m_columns;
    mutable int m_pageCount = 0;
    QPagedPaintDevice* m_device = nullptr;
};

// Writes the report as a PDF file: A4, or Letter where the locale measures in inches.
// Throws a DataError naming the file when it cannot be written.
void writeReportPdf(const PrintPage& page, const QString& pdfPath);

} // namespace quorvane
