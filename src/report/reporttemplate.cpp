#include "reporttemplate.h"

#include "reportrecords.h"
#include "templatesections.h"
#include "data/dataerror.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <kainjow/mustache.hpp>

namespace quorvane {

namespace {
namespace mustache = kainjow::mustache;

const QString builtInFolder = QStringLiteral(":/report/");

// Report files of the older report software are OLE compound files.
const QByteArray compoundFileSignature = QByteArray::fromHex("d0cf11e0a1b11ae1");

// kainjow names the place of a template error as a byte offset ("Unclosed section \"games\"
// at 12"); people look for lines.
QString templateErrorMessage(const QString& fileName, const std::string& text,
                             const std::string& error)
{
    static const QRegularExpression offsetAtEnd(QStringLiteral("^(.*) at (\\d+)$"));
    const QString problem = QString::fromStdString(error);
    const QRegularExpressionMatch match = offsetAtEnd.match(problem);
    if (!match.hasMatch())
        return QStringLiteral("%1 has an error: %2.").arg(fileName, problem);
    const auto offset = std::min(match.captured(2).toULongLong(), qulonglong(text.size()));
    const auto line = std::count(text.begin(), text.begin() + qsizetype(offset), '\n') + 1;
    return QStringLiteral("%1 has an error on line %2: %3.")
        .arg(fileName, QString::number(line), match.captured(1));
}

// An absent value is false, so that a template can leave out what goes with it.
QVariant textOrFalse(const QString& text)
{
    return text.isEmpty() ? QVariant(false) : QVariant(text);
}

// A value's text, without the marks a page to print is taken apart at: only the template's
// sections may place them. Being HTML comments, they never showed.
std::string textOf(const QString& value)
{
    QString text = value;
    return text.remove(QLatin1String(reportRowMark.data(), qsizetype(reportRowMark.size())))
        .remove(QLatin1String(reportRowsEndMark.data(), qsizetype(reportRowsEndMark.size())))
        .toStdString();
}

mustache::data mustacheData(const QVariant& value)
{
    if (value.canConvert<ReportRecords>()) {
        const ReportRecords records = value.value<ReportRecords>();
        mustache::data list(mustache::data::type::list);
        for (const QStringList& record : records.records) {
            mustache::data object;
            for (qsizetype field = 0; field < records.names.size(); ++field)
                object.set(records.names[field].toStdString(), textOf(record.value(field)));
            list.push_back(object);
        }
        return list;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        return mustache::data(value.toBool());
    case QMetaType::QVariantList: {
        mustache::data list(mustache::data::type::list);
        for (const QVariant& item : value.toList())
            list.push_back(mustacheData(item));
        return list;
    }
    case QMetaType::QVariantMap: {
        mustache::data object;
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            object.set(it.key().toStdString(), mustacheData(it.value()));
        return object;
    }
    default:
        return mustache::data(textOf(value.toString()));
    }
}

// How many items a list value holds: a list's or records'; 0 for any other value.
qsizetype listSize(const QVariant& value)
{
    if (value.canConvert<ReportRecords>())
        return value.value<ReportRecords>().records.size();
    return value.typeId() == QMetaType::QVariantList ? value.toList().size() : 0;
}

// count of a list value's items from first, as a value of its kind.
QVariant listPart(const QVariant& value, qsizetype first, qsizetype count)
{
    if (!value.canConvert<ReportRecords>())
        return value.toList().mid(first, count);
    const ReportRecords records = value.value<ReportRecords>();
    return QVariant::fromValue(ReportRecords{records.names, records.records.mid(first, count)});
}

// The template with each game's part preceded by reportRowMark and each section over the games
// (and its inverted section) followed by reportRowsEndMark, however their tags are written.
std::string withRowMarks(std::string text)
{
    const GamesSectionTags tags = gamesSectionTags(text);
    std::vector<std::pair<std::size_t, std::string_view>> marks;
    for (const std::size_t open : tags.opens)
        marks.emplace_back(open, reportRowMark);
    for (const std::size_t close : tags.closes)
        marks.emplace_back(close, reportRowsEndMark);
    // From the last, so that each offset still stands where it was found.
    std::sort(marks.begin(), marks.end(),
              [](const auto& one, const auto& other) { return one.first > other.first; });
    for (const auto& [at, mark] : marks)
        text.insert(at, mark);
    return text;
}

QByteArray readAll(const QFileInfo& info)
{
    const QString fileName = info.fileName();
    QFile file(info.filePath());
    // A folder is told apart before the open, so that the message can say what it is.
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        throw DataError(QStringLiteral("%1 could not be read: %2.")
                            .arg(fileName, info.isDir() ? QStringLiteral("it is a folder")
                                                        : file.errorString()));
    }
    return file.readAll();
}
} // namespace

ReportTemplate::ReportTemplate(QString fileName, std::string text, QString note)
    : m_fileName(std::move(fileName)), m_text(std::move(text)), m_note(std::move(note))
{
    // Has to come before the engine gets the text, so that nesting refused here is never parsed or
    // rendered. The problem ends in "at OFFSET" like the engine's own, so templateErrorMessage
    // reads both.
    if (const std::optional<std::string> problem = templateSectionProblem(m_text))
        throw DataError(templateErrorMessage(m_fileName, m_text, *problem));
    const mustache::mustache parsed(m_text);
    if (!parsed.is_valid())
        throw DataError(templateErrorMessage(m_fileName, m_text, parsed.error_message()));
}

ReportTemplate ReportTemplate::fromFileOrBuiltIn(const QString& path, const QString& layoutName)
{
    const QFileInfo info(path);
    // A missing file gives the built-in layout without a note; one that exists but cannot be read
    // throws instead.
    if (!info.exists())
        return builtIn(layoutName);
    const QByteArray content = readAll(info);
    const QString fileName = info.fileName();
    // Tested on the raw bytes, before they are taken for template text.
    if (content.startsWith(compoundFileSignature)) {
        ReportTemplate layout = builtIn(layoutName);
        layout.m_note = QStringLiteral("%1 was made by older report software and cannot be "
                                       "read, so the built-in layout was used.")
                            .arg(fileName);
        return layout;
    }
    return ReportTemplate(fileName, content.toStdString(), QString());
}

ReportTemplate ReportTemplate::builtIn(const QString& layoutName)
{
    // Nothing is added to layoutName, so it must be the whole resource name, with any extension.
    QFile file(builtInFolder + layoutName);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("The built-in report layout %s is missing from the program.",
               qPrintable(layoutName));
    return ReportTemplate(QStringLiteral("The built-in report layout"),
                          file.readAll().toStdString(), QString());
}

QString ReportTemplate::render(const QVariantMap& values, const QDateTime& printed,
                               std::optional<int> week) const
{
    return render(m_text, values, printed, week);
}

PrintPage ReportTemplate::renderToPrint(const QVariantMap& values, const QDateTime& printed,
                                        std::optional<int> week) const
{
    const std::string marked = withRowMarks(m_text);
    const auto whole = [&] { return PrintPage(render(marked, values, printed, week)); };
    const QVariant games = values.value(QStringLiteral("games"));
    const qsizetype gameCount = listSize(games);
    if (gameCount == 0 || !namesGamesInSectionsAlone(m_text))
        return whole();

    // The page is rendered with a stretch of its games at a time: the same page, but for the
    // rows of those games. The template is kept with the values, since a page to print may
    // outlive the layout it was rendered through.
    const auto renderStretch = [layout = *this, marked, values, games, printed,
                                week](qsizetype first, qsizetype count) {
        QVariantMap stretch = values;
        stretch.insert(QStringLiteral("games"), listPart(games, first, count));
        return layout.render(marked, stretch, printed, week);
    };
    const qsizetype firstStretch = std::min(gameCount, qsizetype(64));
    const QString firstPage = renderStretch(0, firstStretch);
    const MarkedParts parts = splitAtMarks(firstPage);
    for (const QList<QStringView>& run : parts.runs) {
        if (run.size() != firstStretch)
            return whole();
    }
    const QList<qsizetype> rowCounts(parts.runs.size(), gameCount);
    return PrintPage(parts.texts, rowCounts,
                     [renderStretch](qsizetype run, qsizetype first, qsizetype count) {
                         const QString page = renderStretch(first, count);
                         const MarkedParts stretch = splitAtMarks(page);
                         QStringList rows;
                         for (const QStringView row : stretch.runs.value(run))
                             rows.append(row.toString());
                         return rows;
                     });
}

QString ReportTemplate::render(const std::string& text, const QVariantMap& values,
                               const QDateTime& printed, std::optional<int> week) const
{
    QVariantMap page = values;
    page.insert(QStringLiteral("printed"), QLocale().toString(printed, QLocale::ShortFormat));
    page.insert(QStringLiteral("week"), textOrFalse(week ? QString::number(*week) : QString()));
    page.insert(QStringLiteral("note"), textOrFalse(m_note));

    mustache::mustache engine(text);
    const std::string html = engine.render(mustacheData(page));
    if (!engine.is_valid())
        throw DataError(templateErrorMessage(m_fileName, m_text, engine.error_message()));
    return QString::fromStdString(html);
}

} // namespace quorvane
