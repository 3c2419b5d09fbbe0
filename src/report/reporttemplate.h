#pragma once

#include "printpage.h"

#include <QDateTime>
#include <QString>
#include <QVariantMap>
#include <optional>
#include <string>

namespace quorvane {

// A report definition: an HTML page written as a Mustache template. Every report is given
// printed and week, and note when the built-in layout stands in for a file it could not read;
// the rest of its values come from the side that prints it.
class ReportTemplate {
public:
    // The layout a report is printed with: the report definition at path, or the built-in
    // layout of that name when there is no file there. A binary definition made by older report
    // software is replaced by the built-in layout too, with a note saying so. Throws a
    // DataError naming the file when it is unreadable or not a valid template.
    static ReportTemplate fromFileOrBuiltIn(const QString& path, const QString& layoutName);
    // The layout of that name that ships with the program, as a resource under :/report/.
    static ReportTemplate builtIn(const QString& layoutName);

    // Why the built-in layout stands in for the file that was asked for; empty otherwise.
    const QString& note() const { return m_note; }
    // A page of the given values: texts, true or false, lists and maps of them, and records
    // (reportrecords.h); the marks of a page to print are left out of the texts. Throws a
    // DataError naming the file when the template fails.
    QString render(const QVariantMap& values, const QDateTime& printed,
                   std::optional<int> week) const;
    // The same page to print, its games in runs of rows (printpage.h). Where the page names the
    // games in its sections over them alone, what stands around them depends only on there
    // being some, and the rows are rendered a stretch of games at a time, when they are laid out.
    PrintPage renderToPrint(const QVariantMap& values, const QDateTime& printed,
                            std::optional<int> week) const;

private:
    QString render(const std::string& text, const QVariantMap& values, const QDateTime& printed,
                   std::optional<int> week) const;
    ReportTemplate(QString fileName, std::string text, QString note);

    QString m_fileName;
    std::string m_text;
    QString m_note;
};

} // namespace quorvane
