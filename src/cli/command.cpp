/*
 * Gives the subcommands their common frame: the output streams, the messages, the parsing of
 * arguments and the checked reading of option values. A command builds a CommandLine, adds its
 * options and calls run(), which parses first and calls the body only if there is something to do.
 * The body then asks for values through required(), wholeNumber(), season(), seasons() or
 * choice(), which throw a UsageError for a bad value; run() catches it, prints it and returns the
 * status. Output and messages go through one shared stream each, and printMessage() keeps the two
 * in order.
 */
#include "command.h"

#include "data/dataerror.h"
#include "data/listtext.h"
#include "data/numbertext.h"
#include "download/resultssource.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace quorvane::cli {

// The stream is made at the first call and shared from then on. It keeps a buffer of its own, so
// text appears only when the buffer fills or is flushed, and anything written to stdout by another
// way could come out of order.
QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

void printMessage(const QString& message)
{
    // Output written so far goes out first, so that on a terminal showing both streams the message
    // follows the text it came after.
    out() << Qt::flush;
    // Each line gets the prefix: "a\nb" becomes two prefixed lines. An empty message still gives
    // one line, because split() returns one empty piece.
    for (const QString& line : message.split(QLatin1Char('\n')))
        err() << "quorvane-data: " << line << '\n';
    err() << Qt::flush;
}

void printWarning(const QString& message)
{
    // Only the first line of a longer message carries "warning: "; the lines after it get just the
    // program's prefix.
    printMessage(QStringLiteral("warning: ") + message);
}

namespace {
// 120: the deadline of a download when --deadline is not given.
constexpr int defaultDeadlineSeconds = int(
    std::chrono::duration_cast<std::chrono::seconds>(DownloadSettings::defaultDeadline).count());
} // namespace

DownloadDeadline::DownloadDeadline()
    : m_option(QStringLiteral("deadline"),
               QStringLiteral("How long a download may take in all, in seconds (1 to %1); %2 "
                              "unless given.")
                   .arg(longest)
                   .arg(defaultDeadlineSeconds),
               QStringLiteral("SECONDS"))
{
}

QString DownloadDeadline::resultsFile(const CommandLine& line, const QString& source) const
{
    DownloadSettings settings;
    // Read before the source is looked at, so a --deadline out of range is an error even when the
    // source is a local file.
    settings.deadline =
        std::chrono::seconds(line.wholeNumber(m_option, 1, longest, defaultDeadlineSeconds));
    const FetchedResults fetched = fetchResults(source, settings);
    // A note does not stop the command: it is shown as a warning, and the path that came with it
    // is still used.
    if (!fetched.note.isEmpty())
        printWarning(fetched.note);
    return fetched.path;
}

// The help option is added like any other and kept as a member, since parse() has to ask for it
// later. The positional names serve the usage line of the help; Qt does not check how many
// arguments are given, so parse() counts them itself.
CommandLine::CommandLine(const QStringList& arguments, const QString& description,
                         const QStringList& positionalNames, Positionals positionals)
    : m_arguments(arguments), m_positionalNames(positionalNames), m_positionals(positionals),
      m_help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help."))
{
    m_parser.setApplicationDescription(description);
    m_parser.addOption(m_help);
    for (const QString& name : positionalNames)
        m_parser.addPositionalArgument(name, QString());
}

namespace {
// An option as it is typed: "--games", or "-h" for a name of one letter.
QString typedOption(const QString& name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// Qt's words for a call that does not parse ("Unknown option 'bogus'.", "Missing value after
// '--games'."), in the program's own.
QString parseErrorText(const QCommandLineParser& parser, const QString& command)
{
    // Qt gives the unknown names without dashes, and typedOption() puts them back: "draft --bogus"
    // ends in: draft has no option "--bogus" (see --help).
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        QStringList typed;
        for (const QString& name : unknown)
            typed << QLatin1Char('"') + typedOption(name) + QLatin1Char('"');
        return QStringLiteral("%1 has no option%2 %3 (see --help).")
            .arg(command, typed.size() == 1 ? QString() : QStringLiteral("s"), listText(typed));
    }
    // These patterns match Qt's English wording, and the captured part already has its dashes:
    // "Missing value after '--games'." becomes "--games needs a value (see --help)." Any other
    // wording falls through and is shown as Qt gave it.
    static const QRegularExpression missingValue(QStringLiteral("^Missing value after '(.+)'\\.$"));
    static const QRegularExpression unexpectedValue(
        QStringLiteral("^Unexpected value after '(.+)'\\.$"));
    QString error = parser.errorText();
    if (const QRegularExpressionMatch match = missingValue.match(error); match.hasMatch())
        return QStringLiteral("%1 needs a value (see --help).").arg(match.captured(1));
    if (const QRegularExpressionMatch match = unexpectedValue.match(error); match.hasMatch())
        return QStringLiteral("%1 takes no value (see --help).").arg(match.captured(1));
    return error;
}
} // namespace

// The order of the checks matters: arguments that do not parse fail even beside --help, while
// --help comes before the count of positional arguments, so help can be had without giving them.
bool CommandLine::parse()
{
    // QCommandLineParser::process() would print errors and end the program by itself; parse() only
    // reports failure, which leaves the wording and the exit status to run(). It skips the first
    // entry as a program name, which here is the subcommand's name.
    if (!m_parser.parse(m_arguments))
        throw UsageError(parseErrorText(m_parser, m_arguments.value(0)));
    if (m_parser.isSet(m_help)) {
        // Qt names the program as it was started; name the command too.
        const QString started = QStringLiteral("Usage: ") + QCoreApplication::arguments().value(0);
        out() << m_parser.helpText().replace(started, QStringLiteral("Usage: quorvane-data ") +
                                                          m_arguments.value(0))
              << Qt::flush;
        return false;
    }
    const qsizetype given = m_parser.positionalArguments().size();
    if (m_positionalNames.isEmpty() && given > 0) {
        throw UsageError(QStringLiteral("%1 takes no arguments: \"%2\" (see --help).")
                             .arg(m_arguments.value(0), m_parser.positionalArguments().join(' ')));
    }
    // With the names IN and OUT and the arguments a b c, mid(2) leaves c, and the message says
    // that "c" is one too many.
    if (given > m_positionalNames.size()) {
        const QStringList extra = m_parser.positionalArguments().mid(m_positionalNames.size());
        throw UsageError(QStringLiteral("%1 takes %2 only: \"%3\" %4 (see --help).")
                             .arg(m_arguments.value(0), m_positionalNames.join(QLatin1Char(' ')),
                                  extra.join(QLatin1Char(' ')),
                                  extra.size() == 1 ? QStringLiteral("is one too many")
                                                    : QStringLiteral("are too many")));
    }
    // Optional allows none at all, not some: with two names, a single argument is refused in
    // either mode.
    const bool noneAllowed = m_positionals == Positionals::Optional && given == 0;
    if (given != m_positionalNames.size() && !noneAllowed)
        throw needs(m_positionalNames.join(QLatin1Char(' ')));
    return true;
}

// parse() runs inside the try, so its errors are reported like those of the body. After --help the
// body is not called and the status is success. Exceptions that match none of the handlers pass on
// to the caller.
int CommandLine::run(const std::function<int()>& body)
{
    try {
        if (!parse())
            return exitStatus::success;
        return body();
    } catch (const UsageError& error) {
        printMessage(error.message());
        return exitStatus::usageError;
    } catch (const ChoiceNeeded& error) {
        // The call lacks an option the file calls for, which is a usage error too.
        printMessage(error.message());
        return exitStatus::usageError;
    } catch (const DataError& error) {
        printMessage(error.message());
        return exitStatus::dataError;
    }
}

QString CommandLine::required(const QCommandLineOption& option) const
{
    // Only presence is tested: an option given with an empty value counts as set, and the empty
    // text is returned.
    if (!m_parser.isSet(option))
        throw needs(QStringLiteral("--") + option.names().constFirst());
    return m_parser.value(option);
}

int CommandLine::wholeNumber(const QCommandLineOption& option, int minimum, int maximum,
                             int fallback) const
{
    // The fallback is not held against the bounds, so a caller can pass one outside them, such as
    // 0 with a minimum of 1, to recognize an option that was not given.
    if (!m_parser.isSet(option))
        return fallback;
    const QString text = m_parser.value(option);
    // The qualified name is needed, as the member of the same name would hide the free function.
    const std::optional<int> number = quorvane::wholeNumber(text.trimmed());
    if (!number || *number < minimum || *number > maximum) {
        throw UsageError(QStringLiteral("--%1 \"%2\" is not a number from %3 to %4.")
                             .arg(option.names().constFirst(), text, QString::number(minimum),
                                  QString::number(maximum)));
    }
    return *number;
}

std::optional<int> CommandLine::season(const QCommandLineOption& option) const
{
    if (!m_parser.isSet(option))
        return std::nullopt;
    const QString text = m_parser.value(option);
    const std::optional<int> year = quorvane::wholeNumber(text.trimmed());
    // The length is tested besides the number, so 22 and 02022 are both refused. Whether there was
    // a season in that year is not checked here.
    if (!year || text.trimmed().size() != 4)
        throw UsageError(QStringLiteral("--%1 \"%2\" is not a year such as 2022.")
                             .arg(option.names().constFirst(), text));
    return year;
}

std::optional<std::pair<int, int>> CommandLine::seasons(const QCommandLineOption& option) const
{
    if (!m_parser.isSet(option))
        return std::nullopt;
    const QString text = m_parser.value(option).trimmed();
    const QStringList years = text.split(QLatin1Char('-'));
    const auto yearOf = [](const QString& year) {
        return year.size() == 4 ? quorvane::wholeNumber(year) : std::nullopt;
    };
    // A single year splits into one piece, which is both first and last, so 2022 gives the pair
    // 2022, 2022. The pieces are not trimmed, so "2016 - 2024" fails on the length of "2016 ".
    const std::optional<int> first = yearOf(years.constFirst());
    const std::optional<int> last = yearOf(years.constLast());
    // The count catches 2016-2018-2020, whose first and last pieces would pass by themselves. The
    // years are compared only once both are known to be there.
    if (years.size() > 2 || !first || !last || *first > *last) {
        throw UsageError(QStringLiteral("--%1 \"%2\" is neither a year such as 2022 nor a range "
                                        "of years such as 2016-2024.")
                             .arg(option.names().constFirst(), m_parser.value(option)));
    }
    return std::pair{*first, *last};
}

QString CommandLine::choice(const QCommandLineOption& option, const QStringList& choices) const
{
    // There is no test for a missing option: its default value is used, or an empty text, which is
    // refused unless choices has it. The match is exact, including case.
    QString text = m_parser.value(option);
    if (choices.contains(text))
        return text;
    // Builds "a or b" from two choices and "a, b, or c" from three.
    QString listed = choices.mid(0, choices.size() - 1).join(QStringLiteral(", "));
    listed +=
        (choices.size() > 2 ? QStringLiteral(", or ") : QStringLiteral(" or ")) + choices.last();
    throw UsageError(
        QStringLiteral("the %1 \"%2\" is not %3.").arg(option.names().constFirst(), text, listed));
}

// Returns the error instead of throwing it, so the caller writes the throw and the end of its path
// is plain to see.
UsageError CommandLine::needs(const QString& what) const
{
    return UsageError(QStringLiteral("%1 needs %2 (see --help).").arg(m_arguments.value(0), what));
}

} // namespace quorvane::cli
