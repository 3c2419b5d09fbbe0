#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <chrono>

// How a program the tests start ended, with everything it wrote.
struct ToolRun {
    bool finished = false; // false when it did not start or was killed at the time limit
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    int exitCode = -1; // -1 unless it exited normally
    QByteArray output;
    QByteArray errors; // on a failed start or a hang, ends with what went wrong

    QString out() const { return QString::fromUtf8(output); }
    QString err() const { return QString::fromUtf8(errors); }
};

// Where and how long a program runs; the defaults suit quorvane-data.
struct RunOptions {
    QString folder = {};   // the working folder; empty for the test's own
    QByteArray input = {}; // written to its standard input, which is then closed
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    std::chrono::milliseconds timeLimit = std::chrono::minutes(1);
};

ToolRun runProgram(const QString& program, const QStringList& arguments,
                   const RunOptions& options = {});

// quorvane-data is built into the same folder as the test programs.
QString quorvaneDataPath();
ToolRun runQuorvaneData(const QStringList& arguments, const RunOptions& options = {});

// What build says on standard error of a results file without the season before: "quorvane-data:
// games.csv holds no 2021 season to learn from, so the 2022 ratings start from the zero prior:
// every club level.\n"
QString zeroPriorNote(const QString& fileName, int season);

// The demo season's week files through the given week, written into folder; an empty format
// leaves the choice to the tool.
ToolRun buildDemoWeek(const QString& folder, int throughWeek, const QString& format = {});

// Every table of the week files of folder as quorvane-data export writes it, each after a line
// naming the file and the table, in the files' order; all but table Build, whose Id names each
// build alone.
QStringList exportedWeekFiles(const QString& folder);
