#pragma once

#include "data/records.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <string>

namespace quorvane {

// What a report is given: the saved games in table order, the week and when it was printed.
struct ReportData {
    QList<SavedGame> games;
    std::optional<int> week;
    QDateTime printed;
};

// A report definition ("output.rpt"): an HTML page written as a Mustache template. It is given
// games (each with the fields of OutPut), count, printed and week; the built-in layout also
// shows note when it stands in for a file it could not read.
class ReportTemplate {
public:
    // The layout the saved games are printed with: the report definition at path, or the
    // built-in layout when there is no file there. A binary definition made by older report
    // software is replaced by the built-in layout too, with a note saying so. Throws a
    // DataError naming the file when it is unreadable or not a valid template.
    static ReportTemplate fromFileOrBuiltIn(const QString& path);
    // The layout that ships with the program.
    static ReportTemplate builtIn();

    // Why the built-in layout stands in for the file that was asked for; empty otherwise.
    const QString& note() const { return m_note; }
    // The HTML page for data. Throws a DataError naming the file when the template fails.
    QString render(const ReportData& data) const;

private:
    ReportTemplate(QString fileName, std::string text, QString note);

    QString m_fileName;
    std::string m_text;
    QString m_note;
};

} // namespace quorvane
