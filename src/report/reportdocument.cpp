#include "reportdocument.h"

#include "data/dataerror.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>
#include <QFontMetricsF>
#include <algorithm>

namespace quorvane {

namespace {
QPageSize localPaperSize()
{
    return QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize(QPageSize::Letter)
                                                                      : QPageSize(QPageSize::A4);
}

const QMarginsF pdfMargins(18, 18, 18, 18); // millimetres
} // namespace

ReportDocument::ReportDocument(PrintPage page, QPagedPaintDevice& device) : m_page(std::move(page))
{
    layOut(device);
}

ReportDocument::~ReportDocument() = default;

ReportDocument::Pages ReportDocument::pagesOf(const QPaintDevice& device)
{
    return Pages{QSizeF(device.width(), device.height()), device.logicalDpiX(),
                 device.logicalDpiY()};
}

namespace {
const QLatin1String tableTag("<table");

qsizetype bodyTagEnd(QStringView head)
{
    const qsizetype body = head.indexOf(QLatin1String("<body"), 0, Qt::CaseInsensitive);
    return body < 0 ? -1 : head.indexOf(u'>', body);
}

// How many tables html begins.
int tablesBegunIn(QStringView html)
{
    return int(html.count(tableTag, Qt::CaseInsensitive));
}

// The tables of a document in the order they begin, as their tags do in the HTML.
QList<QTextTable*> tablesOf(const QTextDocument& document)
{
    QList<QTextTable*> tables;
    QList<QTextFrame*> frames = document.rootFrame()->childFrames();
    while (!frames.isEmpty()) {
        QTextFrame* frame = frames.takeFirst();
        frames += frame->childFrames();
        if (auto* table = qobject_cast<QTextTable*>(frame))
            tables.append(table);
    }
    std::sort(tables.begin(), tables.end(), [](const QTextTable* one, const QTextTable* other) {
        return one->firstPosition() < other->firstPosition();
    });
    return tables;
}

// The widths given to some of a document's tables, by their place among its tables.
using TableColumns = QHash<int, QList<QTextLength>>;

// The page size and the device come before the content: set afterwards, each of them would lay
// the whole document out again. The content then comes in as one insertion, the way
// QTextDocument::clone() copies a document, and is laid out at once. Given by setHtml(), it would
// be laid out lazily, a step at a time, and a long table, which the first step lays out whole,
// would be laid out whole again by the next. Only one copy of the page is held at a time: the
// document read from the HTML goes once its fragment is taken, and the laid-out document keeps
// no undo history of its one insertion.
std::unique_ptr<QTextDocument> laidOut(const QString& html, QPagedPaintDevice& device,
                                       const QSizeF& pageSize, const TableColumns& columns)
{
    auto page = std::make_unique<QTextDocument>();
    page->setHtml(html);
    if (!columns.isEmpty()) {
        const QList<QTextTable*> tables = tablesOf(*page);
        for (auto it = columns.begin(); it != columns.end(); ++it) {
            if (it.key() < tables.size() && !it.value().isEmpty()) {
                QTextTableFormat format = tables[it.key()]->format();
                format.setColumnWidthConstraints(it.value());
                tables[it.key()]->setFormat(format);
            }
        }
    }
    const QTextFrameFormat pageFormat = page->rootFrame()->frameFormat();
    const QString title = page->metaInformation(QTextDocument::DocumentTitle);
    const QTextDocumentFragment content(page.get());
    page.reset();

    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    document->documentLayout()->setPaintDevice(&device);
    document->setPageSize(pageSize);
    document->rootFrame()->setFrameFormat(pageFormat);
    document->setMetaInformation(QTextDocument::DocumentTitle, title);
    QTextCursor(document.get()).insertFragment(content);
    return document;
}

QRectF cellText(const QTextDocument& document, const QTextTableCell& cell)
{
    return document.documentLayout()->blockBoundingRect(cell.firstCursorPosition().block());
}

// Where the text of each column of the first of a table's last rows rows lies.
QList<QRectF> columnGeometry(const QTextDocument& document, int table, qsizetype rows)
{
    QList<QRectF> columns;
    const QList<QTextTable*> tables = tablesOf(document);
    if (table >= tables.size() || tables[table]->rows() < rows)
        return columns;
    const int row = int(tables[table]->rows() - rows);
    for (int column = 0; column < tables[table]->columns(); ++column)
        columns.append(cellText(document, tables[table]->cellAt(row, column)));
    return columns;
}

// How wide a cell's text is unbroken, its widest line.
qreal textWidth(const QTextTableCell& cell, const QPaintDevice& device)
{
    qreal widest = 0;
    const int end = cell.lastCursorPosition().position();
    for (QTextBlock block = cell.firstCursorPosition().block();
         block.isValid() && block.position() <= end; block = block.next()) {
        qreal width = 0;
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment part = fragment.fragment();
            width +=
                QFontMetricsF(part.charFormat().font(), &device).horizontalAdvance(part.text());
        }
        widest = std::max(widest, width);
    }
    return widest;
}

void paintPage(QPainter& painter, QTextDocument& document, int page, const QSizeF& pageSize)
{
    const QRectF pageRect(QPointF(0, page * pageSize.height()), pageSize);
    painter.save();
    painter.translate(0, -pageRect.top());
    painter.setClipRect(pageRect);
    // The layout draws only what meets the clip: the rows of this page.
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = pageRect;
    document.documentLayout()->draw(&painter, context);
    painter.restore();
}

const qsizetype firstStretchRows = 64; // rows laid out for the first stretch, more if need be
const qsizetype measuredRows = 256;    // rows read at once for their widths
const int widestKept = 3;              // rows kept a column, for texts of nearly one width
} // namespace

// A run's rows are taken apart only in a table begun in the text before them, the body begun
// before the first.
bool ReportDocument::canLayOutByPages() const
{
    if (m_page.runCount() == 0)
        return false;
    const QStringView head = m_page.text(0);
    const qsizetype bodyEnd = bodyTagEnd(head);
    if (bodyEnd < 0 || head.indexOf(tableTag, bodyEnd, Qt::CaseInsensitive) < 0)
        return false;
    for (qsizetype run = 1; run < m_page.runCount(); ++run) {
        if (!m_page.text(run).contains(tableTag, Qt::CaseInsensitive))
            return false;
    }
    return true;
}

QString ReportDocument::bodyStart() const
{
    return m_page.text(0).first(bodyTagEnd(m_page.text(0)) + 1);
}

// The table of a run's rows, as the text before them begins it: a page that goes on with the
// table starts with its header, as the whole table repeats it.
QString ReportDocument::tableStart(qsizetype run) const
{
    const QString& text = m_page.text(run);
    return text.sliced(text.lastIndexOf(tableTag, -1, Qt::CaseInsensitive));
}

void ReportDocument::layOut(QPagedPaintDevice& device)
{
    m_pages = pagesOf(device);
    m_document.reset();
    m_stretches.clear();
    m_columns.clear();
    if (canLayOutByPages()) {
        QTextDocument head;
        head.setHtml(m_page.text(0));
        m_title = head.metaInformation(QTextDocument::DocumentTitle);
        // Counted when asked, or when painted: a PDF file is laid out once.
        m_device = &device;
        m_pageCount = -1;
        return;
    }
    m_document = laidOut(m_page.html(), device, m_pages.size, {});
    m_title = m_document->metaInformation(QTextDocument::DocumentTitle);
    m_pageCount = m_document->pageCount();
}

const QList<QTextLength>& ReportDocument::columnsOf(qsizetype run, QPagedPaintDevice& device) const
{
    auto found = m_columns.find(run);
    if (found == m_columns.end())
        found = m_columns.insert(run, fixedColumns(run, device));
    return *found;
}

// Qt makes each column as wide as its widest cell in every row. The rows with the widest text
// in each column, read a few hundred at a time, are laid out with the table's header, and
// fixed lengths are found that give their columns the same widths; none where none do, and the
// run is then never cut.
QList<QTextLength> ReportDocument::fixedColumns(qsizetype run, QPagedPaintDevice& device) const
{
    const QString table = bodyStart() + tableStart(run);
    const int tableIndex = tablesBegunIn(table) - 1;
    // A column's widest texts, the widest first, with their rows.
    struct WideRow {
        qreal width = 0;
        qsizetype row = 0;
        QString html;
    };
    QList<QList<WideRow>> widest;
    for (qsizetype first = 0; first < m_page.rowCount(run); first += measuredRows) {
        const qsizetype count = std::min(measuredRows, m_page.rowCount(run) - first);
        const QStringList batch = m_page.rows(run, first, count);
        QTextDocument read;
        read.setHtml(table + batch.join(QString()));
        const QList<QTextTable*> tables = tablesOf(read);
        if (tableIndex >= tables.size() || tables[tableIndex]->rows() < count)
            return {};
        const QTextTable& rows = *tables[tableIndex];
        widest.resize(rows.columns());
        for (qsizetype row = 0; row < count; ++row) {
            for (int column = 0; column < rows.columns(); ++column) {
                const qreal width =
                    textWidth(rows.cellAt(int(rows.rows() - count + row), column), device);
                auto& kept = widest[column];
                const auto at = std::find_if(kept.begin(), kept.end(), [&](const auto& other) {
                    return width > other.width;
                });
                kept.insert(at, {width, first + row, batch.value(row)});
                if (kept.size() > widestKept)
                    kept.removeLast();
            }
        }
    }
    QMap<qsizetype, QString> chosen; // in the rows' order
    for (const auto& kept : widest) {
        for (const WideRow& row : kept)
            chosen.insert(row.row, row.html);
    }
    QString html = table;
    for (const QString& rowHtml : chosen)
        html += rowHtml;

    const QList<QRectF> wanted =
        columnGeometry(*laidOut(html, device, m_pages.size, {}), tableIndex, chosen.size());
    if (wanted.size() < 2)
        return {};
    // A fixed length is in pixels of 96 dpi, and counts the cell's padding and borders.
    const qreal toLength = 96.0 / m_pages.dpiX;
    const qreal edges = wanted[1].left() - wanted[0].left() - wanted[0].width();
    QList<QTextLength> columns;
    for (const QRectF& column : wanted)
        columns.append(QTextLength(QTextLength::FixedLength, (column.width() + edges) * toLength));
    // A column's width grows with its length, in steps: each length is corrected by what its
    // width missed, then halved between the lengths found too narrow and too wide.
    QList<qreal> narrow(wanted.size(), -1);
    QList<qreal> wide(wanted.size(), -1);
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QList<QRectF> fixed =
            columnGeometry(*laidOut(html, device, m_pages.size, {{tableIndex, columns}}),
                           tableIndex, chosen.size());
        if (fixed.size() != wanted.size())
            return {};
        if (fixed == wanted)
            return columns;
        for (qsizetype column = 0; column < wanted.size(); ++column) {
            const qreal length = columns[column].rawValue();
            const qreal missed = wanted[column].width() - fixed[column].width();
            if (missed > 0)
                narrow[column] = length;
            else if (missed < 0)
                wide[column] = length;
            else
                continue;
            const qreal next = narrow[column] >= 0 && wide[column] >= 0
                                   ? (narrow[column] + wide[column]) / 2
                                   : length + missed * toLength;
            columns[column] = QTextLength(QTextLength::FixedLength, next);
        }
    }
    return {};
}

bool ReportDocument::canCut(qsizetype run, QPagedPaintDevice& device) const
{
    return !columnsOf(run, device).isEmpty();
}

// The place rows rows after place, across runs; a stretch that would stop a few rows before a
// run's end, or in a run that cannot be cut, takes the rest of the run too.
ReportDocument::Place ReportDocument::placeAfter(Place place, qsizetype rows,
                                                 QPagedPaintDevice& device) const
{
    while (rows > 0 && place.run < m_page.runCount()) {
        const qsizetype left = m_page.rowCount(place.run) - place.row;
        if (rows >= left || left - rows <= firstStretchRows || !canCut(place.run, device)) {
            rows -= std::min(rows, left);
            place = Place{place.run + 1, 0};
        } else {
            place.row += rows;
            rows = 0;
        }
    }
    return place;
}

// What a stretch's document begins with, before the rows of its first run: the page's head, or
// empty pages and the run's table.
QString ReportDocument::stretchHead(const Stretch& stretch) const
{
    if (stretch.page == 0)
        return m_page.text(0);
    QString html = bodyStart();
    for (int empty = 0; empty < stretch.page; ++empty)
        html += QLatin1String("<p style=\"page-break-after: always\">&nbsp;</p>");
    return html + tableStart(stretch.start.run);
}

// The rows of a run from one place to another, as its first and the one after its last.
std::pair<qsizetype, qsizetype> ReportDocument::rowsOf(qsizetype run, Place from, Place to) const
{
    return {run == from.run ? from.row : 0, run == to.run ? to.row : m_page.rowCount(run)};
}

// A stretch laid out as a document of its own. The first begins with the page's head; any other
// on a page of its own, after empty pages, with its table's header: the same rows, at the same
// places, as in the whole page, which breaks before the row that does not fit and repeats the
// table's header. A run the stretch cuts is given its columns' widths in the whole page.
std::unique_ptr<QTextDocument> ReportDocument::stretchDocument(const Stretch& stretch,
                                                               QPagedPaintDevice& device) const
{
    QString html = stretchHead(stretch);
    int tables = tablesBegunIn(html);
    TableColumns columns;
    for (qsizetype run = stretch.start.run; Place{run, 0} < stretch.end; ++run) {
        if (run > stretch.start.run) {
            html += m_page.text(run);
            tables += tablesBegunIn(m_page.text(run));
        }
        const auto [first, end] = rowsOf(run, stretch.start, stretch.end);
        html += m_page.rows(run, first, end - first).join(QString());
        if (first > 0 || end < m_page.rowCount(run))
            columns.insert(tables - 1, columnsOf(run, device));
    }
    if (stretch.end.run == m_page.runCount())
        html += m_page.text(m_page.runCount());
    return laidOut(html, device, m_pages.size, columns);
}

namespace {
// The pages a table's row begins and ends on: the first line of its first cell, the last line
// of its longest one. A row of cells of several lines may be cut by a page, and the page after
// it then begins with the rest of the row.
int rowTopPage(const QTextDocument& document, const QTextTable& table, int row, qreal pageHeight)
{
    return int(cellText(document, table.cellAt(row, 0)).top() / pageHeight);
}

int rowEndPage(const QTextDocument& document, const QTextTable& table, int row, qreal pageHeight)
{
    int end = 0;
    for (int column = 0; column < table.columns(); ++column) {
        const QTextBlock last = table.cellAt(row, column).lastCursorPosition().block();
        const qreal bottom = document.documentLayout()->blockBoundingRect(last).bottom();
        end = std::max(end, int((bottom - 0.5) / pageHeight));
    }
    return end;
}

// The page what stands before a table in its frame ends on, -1 where nothing does.
int pageBefore(const QTextDocument& document, const QTextTable& table, qreal pageHeight)
{
    std::optional<QRectF> before;
    for (auto it = table.parentFrame()->begin(); !it.atEnd() && it.currentFrame() != &table; ++it) {
        before = it.currentFrame()
                     ? document.documentLayout()->frameBoundingRect(it.currentFrame())
                     : document.documentLayout()->blockBoundingRect(it.currentBlock());
    }
    return before ? int((before->bottom() - 0.5) / pageHeight) : -1;
}
} // namespace

// The stretch after stretch: from the last page of its document, after its own first, that
// begins with a table or goes on with one, all before it on earlier pages (the pages before it
// are then as in the whole page). Nothing when its document holds none.
std::optional<ReportDocument::Stretch> ReportDocument::nextStretch(const QTextDocument& document,
                                                                   const Stretch& stretch,
                                                                   QPagedPaintDevice& device) const
{
    const QList<QTextTable*> tables = tablesOf(document);
    int table = tablesBegunIn(stretchHead(stretch));
    const qreal pageHeight = m_pages.size.height();
    std::optional<Stretch> next;
    for (qsizetype run = stretch.start.run; Place{run, 0} < stretch.end; ++run) {
        if (run > stretch.start.run)
            table += tablesBegunIn(m_page.text(run));
        const auto [first, end] = rowsOf(run, stretch.start, stretch.end);
        const qsizetype count = end - first;
        if (table - 1 >= tables.size() || tables[table - 1]->rows() < count)
            return std::nullopt;
        const QTextTable& rows = *tables[table - 1];
        const int begins = rowTopPage(document, rows, 0, pageHeight);
        if (begins > stretch.page && pageBefore(document, rows, pageHeight) < begins)
            next = Stretch{begins, Place{run, first}, Place{}};
        // The rows before the run's here: its header.
        const int header = int(rows.rows() - count);
        int previousEnd = header > 0 ? rowEndPage(document, rows, header - 1, pageHeight) : -1;
        for (qsizetype row = 0; row < count; ++row) {
            const int top = rowTopPage(document, rows, int(header + row), pageHeight);
            if (previousEnd >= 0 && top > previousEnd && (first + row == 0 || canCut(run, device)))
                next = Stretch{top, Place{run, first + row}, Place{}};
            previousEnd = rowEndPage(document, rows, int(header + row), pageHeight);
        }
    }
    return next;
}

// Each stretch is found by laying out a few more rows than the one before took, and more again
// while its document holds no page that can begin the next.
int ReportDocument::layOutByPages(QPagedPaintDevice& device, QPainter* painter) const
{
    const Place pageEnd{m_page.runCount(), 0};
    const QList<Stretch> known = m_stretches;
    QList<Stretch> stretches;
    Stretch stretch;
    qsizetype rows = firstStretchRows;
    for (;;) {
        const bool planned = stretches.size() < known.size();
        stretch.end =
            planned ? known[stretches.size()].end : placeAfter(stretch.start, rows, device);
        std::unique_ptr<QTextDocument> document;
        std::optional<Stretch> next;
        for (;;) {
            document = stretchDocument(stretch, device);
            next = nextStretch(*document, stretch, device);
            if (planned || next || stretch.end == pageEnd)
                break;
            rows *= 2;
            stretch.end = placeAfter(stretch.start, rows, device);
        }
        stretches.append(stretch);
        const int pagesEnd = next ? next->page : document->pageCount();
        for (int page = stretch.page; painter && page < pagesEnd; ++page) {
            if (page > 0)
                device.newPage();
            paintPage(*painter, *document, page, m_pages.size);
        }
        if (!next) {
            m_stretches = stretches;
            return pagesEnd;
        }
        // Room for a page a little longer than this one.
        qsizetype taken = 0;
        for (qsizetype run = stretch.start.run; Place{run, 0} < next->start; ++run) {
            const auto [first, end] = rowsOf(run, stretch.start, next->start);
            taken += end - first;
        }
        rows = taken + taken / 16 + 2;
        stretch = *next;
    }
}

QString ReportDocument::title() const
{
    return m_title;
}

int ReportDocument::pageCount() const
{
    if (m_pageCount < 0)
        m_pageCount = layOutByPages(*m_device, nullptr);
    return m_pageCount;
}

bool ReportDocument::paint(QPagedPaintDevice& device)
{
    if (pagesOf(device) != m_pages)
        layOut(device);
    else if (m_document)
        m_document->documentLayout()->setPaintDevice(&device);

    QPainter painter;
    if (!painter.begin(&device))
        return false;
    if (!m_document) {
        m_pageCount = layOutByPages(device, &painter);
        return painter.end();
    }
    for (int page = 0; page < m_pageCount; ++page) {
        if (page > 0)
            device.newPage();
        paintPage(painter, *m_document, page, m_pages.size);
    }
    return painter.end();
}

void writeReportPdf(const PrintPage& page, const QString& pdfPath)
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
    ReportDocument document(page, writer);
    writer.setTitle(document.title());
    if (!document.paint(writer) || !file.flush())
        throw refused(file.errorString());
}

} // namespace quorvane
