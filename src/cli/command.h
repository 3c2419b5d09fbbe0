#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <optional>
#include <stdexcept>

namespace quorvane::cli {

QTextStream& out();
QTextStream& err();

// A command called the wrong way: an unknown option, a missing argument, a value out of
// range. Reported like a DataError, but with exit status 2, as command-line tools do.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

namespace exitStatus {
inline constexpr int success = 0;
inline constexpr int dataError = 1;
inline constexpr int usageError = 2;
} // namespace exitStatus

// The one way a subcommand of quorvane-data runs: its options and positional arguments are
// declared, then run() parses the arguments (printing --help), checks the positional
// arguments and runs the command's body, turning a UsageError (or a ChoiceNeeded: an option the
// file calls for) into status 2 and a DataError into status 1, each as "quorvane-data: message"
// on standard error.
class CommandLine {
public:
    enum class Positionals { Required, Optional };

    // arguments holds the subcommand's name first, then its own options and arguments.
    CommandLine(const QStringList& arguments, const QString& description,
                const QStringList& positionalNames = {},
                Positionals positionals = Positionals::Required);

    void addOption(const QCommandLineOption& option) { m_parser.addOption(option); }
    void addOptions(const QList<QCommandLineOption>& options) { m_parser.addOptions(options); }

    // The body returns the exit status; it may throw a UsageError or a DataError.
    int run(const std::function<int()>& body);

    bool isSet(const QCommandLineOption& option) const { return m_parser.isSet(option); }
    QString value(const QCommandLineOption& option) const { return m_parser.value(option); }
    QStringList positionalArguments() const { return m_parser.positionalArguments(); }
    // The value of an option the command cannot do without; a UsageError when it is not given.
    QString required(const QCommandLineOption& option) const;
    // An option's value as a whole number from minimum to maximum (digits only), or
    // fallback when the option is not given; a UsageError naming the option otherwise.
    int wholeNumber(const QCommandLineOption& option, int minimum, int maximum,
                    int fallback = 0) const;
    // The --season option's value, a year such as 2022, or nothing when it is not given; a
    // UsageError otherwise.
    std::optional<int> season(const QCommandLineOption& option) const;
    // The same, or a range of seasons such as 2016-2024 (the first no later than the last).
    std::optional<std::pair<int, int>> seasons(const QCommandLineOption& option) const;
    // An option's value that must be one of choices; a UsageError listing them otherwise.
    QString choice(const QCommandLineOption& option, const QStringList& choices) const;
    // "build needs --games (see --help).": the words for a call that lacks something.
    UsageError needs(const QString& what) const;

private:
    // False after --help; a UsageError for arguments that do not parse or do not fit.
    bool parse();

    QStringList m_arguments;
    QStringList m_positionalNames;
    Positionals m_positionals;
    QCommandLineParser m_parser;
    QCommandLineOption m_help;
};

// The --deadline option that every command reading a results source (--games, --schedule)
// takes beside it: how long a download may take in all, however steadily the server sends.
class DownloadDeadline {
public:
    // The most seconds --deadline takes: an hour.
    static constexpr int longest = 3600;

    DownloadDeadline();

    const QCommandLineOption& option() const { return m_option; }

    // The file to read for a results source given on the command line: the path itself, or
    // for an http:// or https:// address the copy downloaded within the deadline. When the
    // server cannot be reached and the last good copy is read instead, a warning says so and
    // how old the copy is. A UsageError for a --deadline that is no number of seconds from 1
    // to longest; a DataError says why there is nothing to read.
    QString resultsFile(const CommandLine& line, const QString& source) const;

private:
    QCommandLineOption m_option;
};

// Prints "quorvane-data: message" on standard error, each line of the message so.
void printMessage(const QString& message);
// Prints "quorvane-data: warning: message" on standard error.
void printWarning(const QString& message);

} // namespace quorvane::cli
