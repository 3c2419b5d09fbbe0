#include "reportdocument.h"

#include "data/dataerror.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>

namespace quorvane {

namespace {
QPageSize localPaperSize()
{
    return QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize(QPageSize::Letter)
                                                                      : QPageSize(QPageSize::A4);
}

const QMarginsF pdfMargins(18, 18, 18, 18); // millimetres
} // namespace

ReportDocument::ReportDocument(const QString& html, QPagedPaintDevice& device) : m_html(html)
{
    layOut(device);
}

ReportDocument::~ReportDocument() = default;

ReportDocument::Pages ReportDocument::pagesOf(const QPaintDevice& device)
{
    return Pages{QSizeF(device.width(), device.height()), device.logicalDpiX(),
                 device.logicalDpiY()};
}

// The page size and the device come before the content: set afterwards, each of them would lay
// the whole document out again. The content then comes in as one insertion, the way
// QTextDocument::clone() copies a document, and is laid out at once. Given by setHtml(), it would
// be laid out lazily, a step at a time, and a long table, which the first step lays out whole,
// would be laid out whole again by the next. Only one copy of a long report is held at a time:
// the document read from the HTML goes once its fragment is taken, the earlier layout before the
// new one is made, and the laid-out document keeps no undo history of its one insertion.
void ReportDocument::layOut(QPagedPaintDevice& device)
{
    m_pages = pagesOf(device);
    m_document.reset();
    auto page = std::make_unique<QTextDocument>();
    page->setHtml(m_html);
    const QTextFrameFormat pageFormat = page->rootFrame()->frameFormat();
    const QString title = page->metaInformation(QTextDocument::DocumentTitle);
    const QTextDocumentFragment content(page.get());
    page.reset();

    m_document = std::make_unique<QTextDocument>();
    m_document->setUndoRedoEnabled(false);
    m_document->documentLayout()->setPaintDevice(&device);
    m_document->setPageSize(m_pages.size);
    m_document->rootFrame()->setFrameFormat(pageFormat);
    m_document->setMetaInformation(QTextDocument::DocumentTitle, title);
    QTextCursor(m_document.get()).insertFragment(content);
}

QString ReportDocument::title() const
{
    return m_document->metaInformation(QTextDocument::DocumentTitle);
}

int ReportDocument::pageCount() const
{
    return m_document->pageCount();
}

bool ReportDocument::paint(QPagedPaintDevice& device)
{
    if (pagesOf(device) != m_pages)
        layOut(device);
    else
        m_document->documentLayout()->setPaintDevice(&device);

    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QSizeF pageSize = m_pages.size;
    const int pages = pageCount();
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            device.newPage();
        const QRectF pageRect(QPointF(0, page * pageSize.height()), pageSize);
        painter.save();
        painter.translate(0, -pageRect.top());
        painter.setClipRect(pageRect);
        // The layout draws only what meets the clip: the rows of this page.
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = pageRect;
        m_document->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    return painter.end();
}

void writeReportPdf(const QString& html, const QString& pdfPath)
{
    // The file is opened here rather than by the writer, which would only warn that it could
    // not paint: the message names why.
    const QFileInfo info(pdfPath);
    const QString shownPath = QDir::toNativeSeparators(info.absoluteFilePath());
    const auto refused = [&](const QString& why) {
        return DataError(QStringLiteral("%1 could not be written: %2.").arg(shownPath, why));
    };
    if (!info.absoluteDir().exists()) {
        throw refused(QStringLiteral("there is no folder %1")
                          .arg(QDir::toNativeSeparators(info.absolutePath())));
    }
    if (info.isDir())
        throw refused(QStringLiteral("it is a folder"));
    QFile file(pdfPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw refused(file.errorString());
    QPdfWriter writer(&file);
    writer.setCreator(QStringLiteral("Quorvane"));
    writer.setPageLayout(
        QPageLayout(localPaperSize(), QPageLayout::Portrait, pdfMargins, QPageLayout::Millimeter));
    ReportDocument document(html, writer);
    writer.setTitle(document.title());
    if (!document.paint(writer) || !file.flush())
        throw refused(file.errorString());
}

} // namespace quorvane
