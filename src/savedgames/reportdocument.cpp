/*
 * Builds a text document from report HTML and paints it page by page on any paged device. The PDF
 * path is one user of that painting: it sets the writer's page layout first, because the painting
 * takes its page size from the device, and it turns a false result into a DataError.
 */
#include "reportdocument.h"

#include "data/dataerror.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

namespace quorvane {

namespace {
QPageSize localPaperSize()
{
    // Qt keeps the UK imperial system as a separate value, so only the US system selects Letter
    // and a British locale gets A4.
    return QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize(QPageSize::Letter)
                                                                      : QPageSize(QPageSize::A4);
}

const QMarginsF pdfMargins(18, 18, 18, 18); // millimetres
} // namespace

std::unique_ptr<QTextDocument> reportDocument(const QString& html)
{
    auto document = std::make_unique<QTextDocument>();
    document->setHtml(html);
    return document;
}

bool paintReport(const QTextDocument& document, QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;

    // A copy is laid out for the device, at its resolution, so the document itself stays as it
    // was for the next painting (the preview paints again whenever its page setup changes).
    const std::unique_ptr<QTextDocument> pages(document.clone());
    // Set before the page size, so that text is measured with the device's resolution when it is
    // broken into pages.
    pages->documentLayout()->setPaintDevice(&device);
    const QSizeF pageSize(device.width(), device.height()); // the area inside the margins
    pages->setPageSize(pageSize);

    for (int page = 0; page < pages->pageCount(); ++page) {
        // begin() has already opened the first page; a new one is started only between pages, so
        // no blank sheet comes out at either end.
        if (page > 0)
            device.newPage();
        // The layout is one tall strip cut into pages: with a page height of 1000, page index 2
        // covers 2000 to 3000 and is moved up by 2000. The clip is set after the move, in the
        // strip's own coordinates, and restore() undoes both before the next page.
        const QRectF pageRect(QPointF(0, page * pageSize.height()), pageSize);
        painter.save();
        painter.translate(0, -pageRect.top());
        painter.setClipRect(pageRect);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = pageRect;
        pages->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    return painter.end();
}

void writeReportPdf(const QTextDocument& document, const QString& pdfPath)
{
    QPdfWriter writer(pdfPath);
    writer.setCreator(QStringLiteral("Quorvane"));
    writer.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
    writer.setPageLayout(
        QPageLayout(localPaperSize(), QPageLayout::Portrait, pdfMargins, QPageLayout::Millimeter));
    if (!paintReport(document, writer)) {
        throw DataError(QStringLiteral("%1 could not be written.")
                            .arg(QDir::toNativeSeparators(QFileInfo(pdfPath).absoluteFilePath())));
    }
}

} // namespace quorvane
