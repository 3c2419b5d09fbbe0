#pragma once

#include <QCommandLineParser>
#include <QStringList>
#include <QTextStream>

namespace quorvane::cli {

// One subcommand of quorvane-data. arguments holds the subcommand's name first, then its own
// options and arguments; the return value is the process's exit status.
struct Command {
    const char* name;
    const char* summary;
    int (*run)(const QStringList& arguments);
};

QTextStream& out();
QTextStream& err();

// Sets up parser with --help and the given summary, parses arguments and checks that exactly
// the named positional arguments were given (or none at all, when they are optional). Returns
// false after printing help or an error; exitCode then holds the status to return.
enum class Positionals { Required, Optional };
bool parseArguments(QCommandLineParser& parser, const QStringList& arguments,
                    const QString& description, const QStringList& positionalNames, int& exitCode,
                    Positionals positionals = Positionals::Required);

// Prints "quorvane-data: message" on standard error and returns 1.
int fail(const QString& message);

} // namespace quorvane::cli
