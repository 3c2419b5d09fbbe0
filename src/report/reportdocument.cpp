#include "reportdocument.h"

#include "reporttemplate.h"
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

ReportDocument::ReportDocument(const QString& html, QPagedPaintDevice& device) : m_html(html)
{
    splitAtGames();
    layOut(device);
}

ReportDocument::~ReportDocument() = default;

ReportDocument::Pages ReportDocument::pagesOf(const QPaintDevice& device)
{
    return Pages{QSizeF(device.width(), device.height()), device.logicalDpiX(),
                 device.logicalDpiY()};
}

// The games are taken apart only when they are one run of rows of one table, the run at the end
// of the page's part before them; the page is laid out whole otherwise.
void ReportDocument::splitAtGames()
{
    const QString rowMark = QString::fromLatin1(reportRowMark);
    const QString endMark = QString::fromLatin1(reportRowsEndMark);
    const qsizetype firstRow = m_html.indexOf(rowMark);
    const qsizetype end = m_html.indexOf(endMark, firstRow);
    if (firstRow < 0 || end < 0 || m_html.indexOf(rowMark, end) >= 0)
        return;
    const QStringView html(m_html);
    const QStringView head = html.first(firstRow);
    const qsizetype body = head.indexOf(QLatin1String("<body"), 0, Qt::CaseInsensitive);
    const qsizetype bodyEnd = body < 0 ? -1 : head.indexOf(u'>', body);
    const qsizetype table = head.lastIndexOf(QLatin1String("<table"), -1, Qt::CaseInsensitive);
    if (bodyEnd < 0 || table < bodyEnd)
        return;
    for (qsizetype row = firstRow; row >= 0 && row < end;) {
        const qsizetype from = row + rowMark.size();
        const qsizetype next = m_html.indexOf(rowMark, from);
        const qsizetype to = next < 0 || next > end ? end : next;
        m_games.append(html.sliced(from, to - from));
        row = next;
    }
    m_head = head;
    // A page that goes on with the table starts with its header, as the whole table repeats it.
    m_bodyStart = head.first(bodyEnd + 1);
    m_tableStart = head.sliced(table);
    m_tail = html.sliced(end + endMark.size());
}

namespace {
// The table the games are rows of: the one with the most rows.
QTextTable* gamesTable(const QTextDocument& document)
{
    QTextTable* games = nullptr;
    QList<QTextFrame*> frames = document.rootFrame()->childFrames();
    while (!frames.isEmpty()) {
        QTextFrame* frame = frames.takeFirst();
        frames += frame->childFrames();
        auto* table = qobject_cast<QTextTable*>(frame);
        if (table && (!games || table->rows() > games->rows()))
            games = table;
    }
    return games;
}

// The page size and the device come before the content: set afterwards, each of them would lay
// the whole document out again. The content then comes in as one insertion, the way
// QTextDocument::clone() copies a document, and is laid out at once. Given by setHtml(), it would
// be laid out lazily, a step at a time, and a long table, which the first step lays out whole,
// would be laid out whole again by the next. Only one copy of the page is held at a time: the
// document read from the HTML goes once its fragment is taken, and the laid-out document keeps
// no undo history of its one insertion. columns, when given, are the widths of the games' table.
std::unique_ptr<QTextDocument> laidOut(const QString& html, QPagedPaintDevice& device,
                                       const QSizeF& pageSize, const QList<QTextLength>& columns)
{
    auto page = std::make_unique<QTextDocument>();
    page->setHtml(html);
    if (QTextTable* table = columns.isEmpty() ? nullptr : gamesTable(*page)) {
        QTextTableFormat format = table->format();
        format.setColumnWidthConstraints(columns);
        table->setFormat(format);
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

// The rows of the games, the last games rows of their table.
qsizetype firstGameRow(const QTextTable& table, qsizetype games)
{
    return table.rows() - games;
}

QRectF cellText(const QTextDocument& document, const QTextTableCell& cell)
{
    return document.documentLayout()->blockBoundingRect(cell.firstCursorPosition().block());
}

// Where the text of each column of a game's row lies.
QList<QRectF> columnGeometry(const QTextDocument& document, qsizetype games)
{
    QList<QRectF> columns;
    const QTextTable* table = gamesTable(document);
    if (!table || firstGameRow(*table, games) < 0)
        return columns;
    const int row = int(firstGameRow(*table, games));
    for (int column = 0; column < table->columns(); ++column)
        columns.append(cellText(document, table->cellAt(row, column)));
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

// How many of a page's games are above pageBottom.
qsizetype gamesOnPage(const QTextDocument& document, qsizetype games, qreal pageBottom)
{
    const QTextTable* table = gamesTable(document);
    const qsizetype first = firstGameRow(*table, games);
    qsizetype shown = 0;
    while (shown < games &&
           cellText(document, table->cellAt(int(first + shown), 0)).top() < pageBottom)
        ++shown;
    return shown;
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

const qsizetype measuredGames = 256; // games read at once for their widths
const int widestKept = 3;            // games kept a column, for texts of nearly one width
} // namespace

// The table of the games on a page of its own, after page empty pages: a page that goes on
// with the table starts with its header, as the whole table repeats it.
QString ReportDocument::continuedHead(int page) const
{
    QString html = m_bodyStart.toString();
    for (int empty = 0; empty < page; ++empty)
        html += QLatin1String("<p style=\"page-break-after: always\">&nbsp;</p>");
    return html + m_tableStart.toString();
}

void ReportDocument::layOut(QPagedPaintDevice& device)
{
    m_pages = pagesOf(device);
    m_document.reset();
    m_pageStarts.clear();
    if (!m_games.isEmpty() && fixColumnWidths(device)) {
        QTextDocument head;
        head.setHtml(m_head.toString());
        m_title = head.metaInformation(QTextDocument::DocumentTitle);
        // Counted when asked, or when painted: a PDF file is laid out once.
        m_device = &device;
        m_pageCount = -1;
        return;
    }
    m_columns.clear();
    m_document = laidOut(m_html, device, m_pages.size, m_columns);
    m_title = m_document->metaInformation(QTextDocument::DocumentTitle);
    m_pageCount = m_document->pageCount();
}

// Qt makes each column as wide as its widest cell in every row. The games with the widest text
// in each column, read a few hundred at a time, are laid out with the table's header, and their
// columns fixed for every page; false, and the page is laid out whole, when fixed widths do not
// come out the same.
bool ReportDocument::fixColumnWidths(QPagedPaintDevice& device)
{
    m_columns.clear();
    QList<QList<std::pair<qreal, qsizetype>>> widest; // a column's widest texts, the widest first
    for (qsizetype first = 0; first < m_games.size(); first += measuredGames) {
        const qsizetype count = std::min(measuredGames, m_games.size() - first);
        QString html = continuedHead(0);
        for (const QStringView game : m_games.sliced(first, count))
            html += game;
        QTextDocument read;
        read.setHtml(html);
        const QTextTable* table = gamesTable(read);
        if (!table || firstGameRow(*table, count) < 0)
            return false;
        widest.resize(table->columns());
        for (qsizetype game = 0; game < count; ++game) {
            for (int column = 0; column < table->columns(); ++column) {
                const qreal width = textWidth(
                    table->cellAt(int(firstGameRow(*table, count) + game), column), device);
                auto& kept = widest[column];
                const auto at = std::find_if(kept.begin(), kept.end(), [&](const auto& other) {
                    return width > other.first;
                });
                kept.insert(at, {width, first + game});
                if (kept.size() > widestKept)
                    kept.removeLast();
            }
        }
    }
    QList<qsizetype> chosen;
    for (const auto& kept : widest) {
        for (const auto& [width, game] : kept)
            chosen.append(game);
    }
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    QString html = continuedHead(0);
    for (const qsizetype game : chosen)
        html += m_games.at(game);

    const QList<QRectF> wanted =
        columnGeometry(*laidOut(html, device, m_pages.size, {}), chosen.size());
    if (wanted.size() < 2)
        return false;
    // A fixed length is in pixels of 96 dpi, and counts the cell's padding and borders.
    const qreal toLength = 96.0 / m_pages.dpiX;
    const qreal edges = wanted[1].left() - wanted[0].left() - wanted[0].width();
    for (const QRectF& column : wanted)
        m_columns.append(
            QTextLength(QTextLength::FixedLength, (column.width() + edges) * toLength));
    // A column's width grows with its length, in steps: each length is corrected by what its
    // width missed, then halved between the lengths found too narrow and too wide.
    QList<qreal> narrow(wanted.size(), -1);
    QList<qreal> wide(wanted.size(), -1);
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QList<QRectF> fixed =
            columnGeometry(*laidOut(html, device, m_pages.size, m_columns), chosen.size());
        if (fixed.size() != wanted.size())
            return false;
        if (fixed == wanted)
            return true;
        for (qsizetype column = 0; column < wanted.size(); ++column) {
            const qreal length = m_columns[column].rawValue();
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
            m_columns[column] = QTextLength(QTextLength::FixedLength, next);
        }
    }
    return false;
}

// The page of games that is page number page of the report, laid out on that page of its
// document, so that it is painted there with the same numbers as the whole list would be.
std::unique_ptr<QTextDocument> ReportDocument::gamesPage(qsizetype first, qsizetype count, int page,
                                                         QPagedPaintDevice& device) const
{
    QString html = page == 0 ? m_head.toString() : continuedHead(page);
    for (const QStringView game : m_games.sliced(first, count))
        html += game;
    if (first + count == m_games.size())
        html += m_tail;
    return laidOut(html, device, m_pages.size, m_columns);
}

// A page of games takes the games that fit it, the page after it the next ones: the same
// games, at the same places, as on the pages of the whole list, which break before the game
// that does not fit and repeat the table's header. The games of a page are found by laying out
// a few more than the page before took, and more again while they all fit.
int ReportDocument::layOutByPages(QPagedPaintDevice& device, QPainter* painter) const
{
    const qsizetype games = m_games.size();
    const QList<qsizetype> known = m_pageStarts;
    QList<qsizetype> starts;
    int pages = 0;
    qsizetype first = 0;
    qsizetype guess = 64;
    for (;;) {
        const qsizetype page = starts.size();
        const bool planned = page < known.size();
        // One game more than a page takes, so that its table goes on past the page as the
        // whole list's does.
        qsizetype count =
            std::min(games - first,
                     planned && page + 1 < known.size() ? known[page + 1] - first + 1 : guess);
        std::unique_ptr<QTextDocument> document;
        qsizetype shown = 0;
        for (;;) {
            document = gamesPage(first, count, pages, device);
            shown = gamesOnPage(*document, count, (pages + 1) * m_pages.size.height());
            if (planned || shown < count || first + count == games)
                break;
            count = std::min(games - first, count * 2);
        }
        starts.append(first);
        const bool last = first + count == games && shown == count;
        const int painted = last ? document->pageCount() - pages : 1;
        for (int part = pages; painter && part < pages + painted; ++part) {
            if (part > 0)
                device.newPage();
            paintPage(*painter, *document, part, m_pages.size);
        }
        pages += painted;
        if (last)
            break;
        // A game taller than a page goes on, cut, rather than being laid out for ever.
        if (shown == 0 && page > 0)
            shown = 1;
        first += shown;
        guess = shown + 1;
    }
    m_pageStarts = starts;
    return pages;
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
