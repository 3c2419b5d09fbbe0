/*
 * Runs programs, quorvane-data above all, as child processes and gathers how they ended and what
 * they wrote. runProgram does the starting and waiting; the other runners go through
 * runQuorvaneData, which supplies the tool's path. Failures come back in the ToolRun and stop
 * nothing, so callers check it themselves.
 */
#include "toolrun.h"

#include <QCoreApplication>
#include <QDir>

ToolRun runProgram(const QString& program, const QStringList& arguments, const RunOptions& options)
{
    QProcess process;
    process.setWorkingDirectory(options.folder);
    process.setProcessEnvironment(options.environment);
    process.start(program, arguments);
    if (process.waitForStarted()) {
        process.write(options.input);
        // Closing the channel gives the program its end of input; one that reads standard input to
        // the end would otherwise wait until the time limit.
        process.closeWriteChannel();
    }
    ToolRun run;
    // This is false for a program that never started as well as for one still running at the time
    // limit.
    run.finished = process.waitForFinished(int(options.timeLimit.count()));
    // Taken before the kill, which would replace a timeout's message with that of a crash.
    const QString problem = process.errorString();
    if (!run.finished) {
        process.kill();
        // Waits for the killed process to be gone, so that its last output can be read and
        // QProcess is not destroyed while it runs.
        process.waitForFinished();
    }
    run.exitStatus = process.exitStatus();
    if (run.finished && run.exitStatus == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    run.output = process.readAllStandardOutput();
    run.errors = process.readAllStandardError();
    if (!run.finished)
        run.errors += (program + QStringLiteral(": ") + problem + QLatin1Char('\n')).toUtf8();
    return run;
}

QString quorvaneDataPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("quorvane-data"));
}

ToolRun runQuorvaneData(const QStringList& arguments, const RunOptions& options)
{
    return runProgram(quorvaneDataPath(), arguments, options);
}

QString zeroPriorNote(const QString& fileName, int season)
{
    // For season 2022 the note names 2021 and then 2022. The three texts go in with one arg call,
    // so a % in the file name is not taken for a place marker.
    return QStringLiteral("quorvane-data: %1 holds no %2 season to learn from, so the %3 ratings "
                          "start from the zero prior: every club level.\n")
        .arg(fileName, QString::number(season - 1), QString::number(season));
}

ToolRun buildDemoWeek(const QString& folder, int throughWeek, const QString& format)
{
    QStringList arguments{"build",
                          "--games",
                          QStringLiteral(QUORVANE_SOURCE_DIR "/demo/games-2000.csv"),
                          "--teams",
                          QStringLiteral(QUORVANE_SOURCE_DIR "/demo/teams-2000.csv"),
                          "--through-week",
                          QString::number(throughWeek),
                          "--out",
                          folder};
    if (!format.isEmpty())
        arguments << "--format" << format;
    return runQuorvaneData(arguments);
}

QStringList exportedWeekFiles(const QString& folder)
{
    QStringList exported;
    for (const QString name : {"football.drb", "list.drb"}) {
        const QString file = QDir(folder).filePath(name);
        const ToolRun tables = runQuorvaneData({"tables", file});
        // A failed listing replaces everything gathered so far with one entry, the file's name and
        // the tool's error, so a comparison shows the cause.
        if (tables.exitCode != 0)
            return {name + QStringLiteral(": ") + tables.err()};
        for (const QString& table : tables.out().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (table != QLatin1String("Build"))
                exported << name + QLatin1Char(' ') + table
                         << runQuorvaneData({"export", file, table}).out();
        }
    }
    return exported;
}
