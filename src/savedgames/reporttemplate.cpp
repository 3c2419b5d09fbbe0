/*
 * Loads a Mustache report template from a file or from the program's resources and renders it to
 * HTML. The constructor parses the text once, so a malformed template fails on loading, and
 * render() parses it again to fill it. A note set while loading travels with the template and
 * reaches the page as one of its values.
 */
#include "reporttemplate.h"

#include "reportfields.h"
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

const QString builtInPath = QStringLiteral(":/report/output.rpt");

// Report files of the older report software are OLE compound files.
const QByteArray compoundFileSignature = QByteArray::fromHex("d0cf11e0a1b11ae1");

// kainjow names the place of a template error as a byte offset ("Unclosed section \"games\"
// at 12"); people look for lines.
QString templateErrorMessage(const QString& fileName, const std::string& text,
                             const std::string& error)
{
    // The greedy first group leaves only the last " at " and its digits to be taken as the offset,
    // even if the message holds an earlier one.
    static const QRegularExpression offsetAtEnd(QStringLiteral("^(.*) at (\\d+)$"));
    const QString problem = QString::fromStdString(error);
    const QRegularExpressionMatch match = offsetAtEnd.match(problem);
    if (!match.hasMatch())
        return QStringLiteral("%1 has an error: %2.").arg(fileName, problem);
    // Held to the length of the text, so that the iterator below cannot run past its end.
    const auto offset = std::min(match.captured(2).toULongLong(), qulonglong(text.size()));
    const auto line = std::count(text.begin(), text.begin() + qsizetype(offset), '\n') + 1;
    // One arg() call with all three texts fills the places in a single pass, so a "%1" within a
    // file name is left as it is.
    return QStringLiteral("%1 has an error on line %2: %3.")
        .arg(fileName, QString::number(line), match.captured(1));
}

// Pairs names and texts by index, so both lists must have the same length and order.
mustache::data gameEntry(const SavedGame& game)
{
    mustache::data entry;
    const QStringList& names = savedGameFieldNames();
    const QStringList texts = savedGameFieldTexts(game);
    for (qsizetype i = 0; i < names.size(); ++i)
        entry.set(names[i].toStdString(), texts[i].toStdString());
    return entry;
}

// An absent value is false, so that a template can leave out what goes with it.
mustache::data textOrFalse(const QString& text)
{
    return text.isEmpty() ? mustache::data(false) : mustache::data(text.toStdString());
}

QByteArray readAll(const QFileInfo& info)
{
    const QString fileName = info.fileName();
    QFile file(info.filePath());
    // A folder passes the exists() check in fromFileOrBuiltIn(), so it is caught here and given
    // its own wording.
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
    // Parsed only as a check and then dropped. It reads the members, since the parameters have
    // been moved from by now.
    const mustache::mustache parsed(m_text);
    if (!parsed.is_valid())
        throw DataError(templateErrorMessage(m_fileName, m_text, parsed.error_message()));
}

ReportTemplate ReportTemplate::fromFileOrBuiltIn(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return builtIn();
    const QByteArray content = readAll(info);
    const QString fileName = info.fileName();
    // Tested on the raw bytes before any parsing, so that a binary file leads to the built-in
    // layout and not to a template error.
    if (content.startsWith(compoundFileSignature)) {
        ReportTemplate layout = builtIn();
        layout.m_note = QStringLiteral("%1 was made by older report software and cannot be "
                                       "read, so the built-in layout was used.")
                            .arg(fileName);
        return layout;
    }
    return ReportTemplate(fileName, content.toStdString(), QString());
}

ReportTemplate ReportTemplate::builtIn()
{
    QFile file(builtInPath);
    // qFatal() ends the program, so the read below has an open file.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("The built-in report layout is missing from the program.");
    return ReportTemplate(QStringLiteral("The built-in report layout"),
                          file.readAll().toStdString(), QString());
}

QString ReportTemplate::render(const ReportData& data) const
{
    mustache::data games(mustache::data::type::list);
    for (const SavedGame& game : data.games)
        games.push_back(gameEntry(game));

    mustache::data context;
    context.set("games", games);
    context.set("count", std::to_string(data.games.size()));
    context.set("printed", QLocale().toString(data.printed, QLocale::ShortFormat).toStdString());
    // The optional is tested, not the number: week 0 would show as "0", and only an absent week
    // becomes false.
    context.set("week", textOrFalse(data.week ? QString::number(*data.week) : QString()));
    context.set("note", textOrFalse(m_note));

    mustache::mustache page(m_text);
    const std::string html = page.render(context);
    // Checked again after rendering, because the constructor's check covers parsing only.
    if (!page.is_valid())
        throw DataError(templateErrorMessage(m_fileName, m_text, page.error_message()));
    return QString::fromStdString(html);
}

} // namespace quorvane
