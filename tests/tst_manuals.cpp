/*
 * Compares three descriptions of the quorvane-data command line, taking the live output of --help
 * as the reference. Helpers run the tool and reduce its help, the manual's roff source and the
 * completion script's table to plain lists, which the tests then compare, order included. Other
 * tests run the completion in a real bash inside a folder that initTestCase fills, look for fixed
 * phrases in quorvane's manual, and pass the built pages through groff. The parsing leans on exact
 * layout, so a change in headings or indentation shows up as a failed comparison.
 */
#include "textfile.h"
#include "toolrun.h"
#include "version.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

// The manual pages and the bash completion of quorvane-data say what the commands really take:
// every command and option its --help lists, and nothing else.

namespace {
const QString manualSource = QStringLiteral(QUORVANE_SOURCE_DIR "/docs/man/quorvane-data.1.in");
const QString completionScript =
    QStringLiteral(QUORVANE_SOURCE_DIR "/resources/bash-completion/quorvane-data");
// These are the pages generated in the build folder, so they must be built before the test runs;
// manualSource is the template they are parsed from.
const QStringList manuals{QStringLiteral(QUORVANE_BINARY_DIR "/docs/man/quorvane.1"),
                          QStringLiteral(QUORVANE_BINARY_DIR "/docs/man/quorvane-data.1")};

// An option as --help shows it: "--games" with "GAMES.csv", or "--csv" with nothing.
struct Option {
    QString name;
    QString value;
    bool operator==(const Option&) const = default;
};

// What one command takes, as its --help says.
struct Usage {
    QList<Option> options; // without --help, which every command has
    QStringList arguments;
};
} // namespace

namespace QTest {
// QCOMPARE calls this to print differing elements of an option list. Qt Test frees the result with
// delete[], hence qstrdup.
template <> char* toString(const Option& option)
{
    return qstrdup(qPrintable(option.name + QLatin1Char(' ') + option.value));
}
} // namespace QTest

namespace {
QString helpText(const QStringList& arguments)
{
    const ToolRun run = runQuorvaneData(arguments);
    // QVERIFY expands to a bare return and cannot be used in a function that returns a value, so
    // the helpers abort the whole run through qFatal.
    if (run.exitCode != 0)
        qFatal("quorvane-data %s failed: %s", qPrintable(arguments.join(' ')),
               qPrintable(run.err()));
    return run.out();
}

// "  build     Builds the week files ..." under "Commands:" in quorvane-data --help.
QStringList commandNames()
{
    // Exactly two spaces must precede the name, so a wrapped description, indented further, is not
    // taken for a command.
    static const QRegularExpression line(QStringLiteral("^  ([a-z]+) +\\S"),
                                         QRegularExpression::MultilineOption);
    const QString help = helpText({"--help"});
    // The first section drops everything up to the heading, the second stops at the next blank
    // line. Without the heading the result is empty and no names are found.
    const QString commands = help.section(QStringLiteral("Commands:\n"), 1).section("\n\n", 0, 0);
    QStringList names;
    for (const QRegularExpressionMatch& match : line.globalMatch(commands))
        names << match.captured(1);
    return names;
}

Usage commandUsage(const QString& command)
{
    // "  --games <GAMES.csv>  Text" gives "--games" and "GAMES.csv"; a short form such as "-h, "
    // is passed over. The name or value must be followed by two spaces or the end of the line.
    static const QRegularExpression optionLine(
        QStringLiteral("^  (?:-\\w, )?(--[\\w-]+)(?: <([^>]+)>)?(?:  |$)"),
        QRegularExpression::MultilineOption);
    // An argument counts only when its name stands alone on the line: a second word after it
    // prevents the match.
    static const QRegularExpression argumentLine(QStringLiteral("^  (\\S+)$"),
                                                 QRegularExpression::MultilineOption);
    const QString help = helpText({command, "--help"});
    Usage usage;
    const QString options = help.section(QStringLiteral("Options:\n"), 1).section("\n\n", 0, 0);
    for (const QRegularExpressionMatch& match : optionLine.globalMatch(options)) {
        // Without a <value>, captured(2) is a null string, which equals the empty value that
        // manualCommands() stores for such an option.
        if (match.captured(1) != QLatin1String("--help"))
            usage.options << Option{match.captured(1), match.captured(2)};
    }
    const QString arguments = help.section(QStringLiteral("Arguments:\n"), 1);
    for (const QRegularExpressionMatch& match : argumentLine.globalMatch(arguments))
        usage.arguments << match.captured(1);
    return usage;
}

// The subsections of the manual page's COMMANDS, each with its .OPT lines.
QList<std::pair<QString, QList<Option>>> manualCommands()
{
    // The value may not begin with a quote, so in .OPT \-\-csv "Text" the description is not
    // mistaken for one and the value stays empty.
    static const QRegularExpression optLine(
        QStringLiteral("^\\.OPT (\\S+)(?: ([^\"\\s]\\S*))? \""));
    QList<std::pair<QString, QList<Option>>> commands;
    bool inCommands = false;
    for (const QString& line : readTextFile(manualSource).split(QLatin1Char('\n'))) {
        // Each .SH line switches the state anew, so .SS subsections of other sections are not
        // counted as commands.
        if (line.startsWith(QLatin1String(".SH ")))
            inCommands = line == QLatin1String(".SH COMMANDS");
        else if (inCommands && line.startsWith(QLatin1String(".SS ")))
            commands.append({line.mid(4), {}});
        const QRegularExpressionMatch match = optLine.match(line);
        if (match.hasMatch()) {
            // Checked before last(), which needs a non-empty list: an option has to belong to the
            // command whose .SS came before it.
            if (!inCommands || commands.isEmpty())
                qFatal("an option outside a command's subsection: %s", qPrintable(line));
            // Roff writes the name as \-\-games; dropping the backslashes gives the --games of the
            // help. The value is kept as written, so it must match the help without escapes.
            commands.last().second
                << Option{QString(match.captured(1)).remove(QLatin1Char('\\')), match.captured(2)};
        }
    }
    return commands;
}

// The completion's table: command, then an option or argument, then what it takes.
QList<QStringList> completionTable()
{
    const QString script = readTextFile(completionScript);
    // The table is a single-quoted shell string: it starts on the line after the opening quote and
    // ends before a line holding only the closing one.
    const QString table = script.section(QStringLiteral("_quorvane_data_arguments='\n"), 1)
                              .section(QStringLiteral("\n'\n"), 0, 0);
    QList<QStringList> rows;
    // Columns may be padded with several spaces. A blank line becomes an empty row, which is why
    // callers read the first field with value(0).
    for (const QString& line : table.split(QLatin1Char('\n')))
        rows << line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return rows;
}

// Runs the completion as bash would for the given words (the last is the one completed), in
// folder, and returns what it offers.
QStringList complete(const QStringList& words, const QString& folder)
{
    // Words go between single quotes, so they must not contain one. For "quorvane-data", "st" the
    // script sets COMP_WORDS=('quorvane-data' 'st' ) and COMP_CWORD=1.
    QString line = QStringLiteral("source \"$1\"; COMP_WORDS=(");
    for (const QString& word : words)
        line += QLatin1Char('\'') + word + QStringLiteral("' ");
    line += QStringLiteral("); COMP_CWORD=%1; _quorvane_data; printf '%s\\n' \"${COMPREPLY[@]}\"")
                .arg(words.size() - 1);
    RunOptions options{.folder = folder};
    // Puts the test program's own folder first, so a quorvane-data there is found ahead of an
    // installed one.
    options.environment.insert("PATH", QCoreApplication::applicationDirPath() + ':' +
                                           options.environment.value("PATH"));
    // After -c and its script, "bash" becomes $0 and the path of the completion becomes the $1
    // that the script sources.
    const ToolRun run =
        runProgram("bash", {"--norc", "-c", line, "bash", completionScript}, options);
    // The exit code is that of the closing printf, which succeeds even if sourcing or the function
    // failed; the error output has to be empty too.
    if (run.exitCode != 0 || !run.errors.isEmpty())
        qFatal("the completion failed: %s", qPrintable(run.err()));
    // With an empty COMPREPLY printf still prints one newline, and skipping empty parts turns that
    // into an empty list.
    QStringList offered = run.out().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Makes the order of COMPREPLY irrelevant. Expected lists must therefore be written in sorted
    // order, with capitals before small letters.
    offered.sort();
    return offered;
}
} // namespace

// Qt Test runs initTestCase first. A slot ending in _data supplies the rows for the slot of the
// same name, which then runs once per row.
class ManualsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyCommandIsDocumented();
    void optionsAreThoseOfHelp_data();
    void optionsAreThoseOfHelp();
    void completion_data();
    void completion();
    void theCommandsThatReadAddressesAreNamed();
    void theProgramsManualNamesWhatItHas_data();
    void theProgramsManualNamesWhatItHas();
    void manualPagesFormatCleanly_data();
    void manualPagesFormatCleanly();

private:
    QTemporaryDir m_weekFolder; // for the completion of files and tables
};

void ManualsTest::initTestCase()
{
    // If a check here fails, Qt Test runs none of the test functions.
    const ToolRun build = buildDemoWeek(m_weekFolder.path(), 8);
    QVERIFY2(build.exitCode == 0, qPrintable(build.err()));
    // The report file and the subfolder give the completion something to offer besides databases;
    // completion_data() names both, so the two functions must change together.
    QVERIFY(QFile::copy(QUORVANE_SOURCE_DIR "/resources/output.rpt",
                        m_weekFolder.filePath("output.rpt")));
    QVERIFY(QDir(m_weekFolder.path()).mkdir("week9"));
}

void ManualsTest::everyCommandIsDocumented()
{
    const QStringList commands = commandNames();
    // Guards against a help text that could not be parsed: two empty lists would otherwise compare
    // equal.
    QVERIFY(commands.contains("build"));
    QStringList documented;
    for (const auto& [command, options] : manualCommands())
        documented << command;
    QCOMPARE(documented, commands);

    QStringList completed;
    for (const QStringList& row : completionTable()) {
        // A command may have many rows; only its first appearance counts, which keeps the table's
        // order for the comparison.
        if (!completed.contains(row.value(0)))
            completed << row.value(0);
    }
    QCOMPARE(completed, commands);
}

void ManualsTest::optionsAreThoseOfHelp_data()
{
    QTest::addColumn<QString>("command");
    // Rows come from the tool itself, so a new command is tested without a change here.
    for (const QString& command : commandNames())
        QTest::newRow(qPrintable(command)) << command;
}

// The manual lists the options in the order of --help; the completion holds the options and
// the arguments in their order.
void ManualsTest::optionsAreThoseOfHelp()
{
    QFETCH(QString, command);
    const Usage usage = commandUsage(command);

    // Stays empty if the manual lacks the command, which would pass for one without options;
    // everyCommandIsDocumented() catches that case.
    QList<Option> documented;
    for (const auto& [name, options] : manualCommands()) {
        if (name == command)
            documented = options;
    }
    QCOMPARE(documented, usage.options);

    QStringList completedOptions;
    QStringList completedArguments;
    for (const QStringList& row : completionTable()) {
        // A row with the command alone belongs to one that has nothing to complete.
        if (row.value(0) != command || row.size() == 1)
            continue;
        // Comes before row[1] and row[2] are read, as indexing past the end is not allowed.
        QCOMPARE(row.size(), 3);
        (row[1].startsWith("--") ? completedOptions : completedArguments) << row[1];
        // Remains null for arguments, and for options the help does not list; the latter fail the
        // comparison of names below. A "-" in the third field stands for no value.
        const Option* option = nullptr;
        for (const Option& candidate : usage.options) {
            if (candidate.name == row[1])
                option = &candidate;
        }
        // An option without a value completes nothing after it, and one with a value does.
        if (option)
            QCOMPARE(row[2] == "-", option->value.isEmpty());
    }
    QStringList helpOptions;
    for (const Option& option : usage.options)
        helpOptions << option.name;
    QCOMPARE(completedOptions, helpOptions);
    QCOMPARE(completedArguments, usage.arguments);
}

void ManualsTest::completion_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("offered");

    const QStringList weekFolder{"football.drb", "list.drb", "output.rpt", "week9"};
    // Written out by hand, so a new command must be added here as well.
    QTest::newRow("commands") << QStringList{"quorvane-data", ""}
                              << QStringList{"--help", "--version", "backtest", "build",
                                             "clinch", "convert",   "draft",    "export",
                                             "graded", "predict",   "ratings",  "report",
                                             "saved",  "seeds",     "simulate", "standings",
                                             "tables"};
    QTest::newRow("a command begun")
        << QStringList{"quorvane-data", "st"} << QStringList{"standings"};
    QTest::newRow("options") << QStringList{"quorvane-data", "build", "--"}
                             << QStringList{"--deadline", "--format", "--games", "--help",
                                            "--out",      "--season", "--teams", "--through-week"};
    QTest::newRow("a command without options")
        << QStringList{"quorvane-data", "saved", "-"} << QStringList{"--help"};
    QTest::newRow("words of an option")
        << QStringList{"quorvane-data", "build", "--format", ""} << QStringList{"access", "sqlite"};
    // Bash treats "=" as a word break, so --format=s reaches the completion as three words.
    QTest::newRow("after option=")
        << QStringList{"quorvane-data", "build", "--format", "=", "s"} << QStringList{"sqlite"};
    QTest::newRow("a file") << QStringList{"quorvane-data", "build", "--games", "f"}
                            << QStringList{"football.drb"};
    QTest::newRow("a file, not results")
        << QStringList{"quorvane-data", "build", "--teams", "f"} << QStringList{"football.drb"};
    QTest::newRow("results: the address of nflverse's")
        << QStringList{"quorvane-data", "build", "--games", "htt"}
        << QStringList{"https://github.com/nflverse/nfldata/raw/master/data/games.csv"};
    QTest::newRow("simulate's results: the address too")
        << QStringList{"quorvane-data", "simulate", "--games", "htt"}
        << QStringList{"https://github.com/nflverse/nfldata/raw/master/data/games.csv"};
    QTest::newRow("folders only") << QStringList{"quorvane-data", "build", "--out", ""}
                                  << QStringList{"week9"};
    QTest::newRow("a number") << QStringList{"quorvane-data", "report", "--week", ""}
                              << QStringList{};
    QTest::newRow("first argument")
        << QStringList{"quorvane-data", "standings", ""} << QStringList{"AFC", "NFC"};
    // The option must not be counted as an argument: "NFC" is the first, so "W" completes the
    // second.
    QTest::newRow("second argument, past an option")
        << QStringList{"quorvane-data", "standings", "--csv", "NFC", "W"} << QStringList{"West"};
    QTest::newRow("past the last argument")
        << QStringList{"quorvane-data", "standings", "AFC", "East", ""} << QStringList{};
    QTest::newRow("files as arguments")
        << QStringList{"quorvane-data", "convert", "list.drb", ""} << weekFolder;
    // These names are those in the file built by initTestCase(), and change with its tables.
    QTest::newRow("the tables of the file")
        << QStringList{"quorvane-data", "export", "football.drb", ""}
        << QStringList{"Build",     "Games", "PredictionStats", "PriorLeague", "PriorRatings",
                       "Standings", "Week"};
    QTest::newRow("a table begun")
        << QStringList{"quorvane-data", "export", "football.drb", "S"} << QStringList{"Standings"};
    // Must offer nothing and also stay silent, since complete() treats any error output as fatal.
    QTest::newRow("the tables of a file that is not there")
        << QStringList{"quorvane-data", "export", "none.drb", ""} << QStringList{};
}

void ManualsTest::completion()
{
    QFETCH(QStringList, words);
    QFETCH(QStringList, offered);

    QCOMPARE(complete(words, m_weekFolder.path()), offered);
}

// The manual's paragraph on web addresses names every command whose completion offers one.
void ManualsTest::theCommandsThatReadAddressesAreNamed()
{
    QStringList offering;
    // For predict the second field is kept as well, so the manual has to name the command together
    // with that option or argument. Repeated entries are not merged.
    for (const QStringList& row : completionTable()) {
        if (row.value(2) == QLatin1String("results"))
            offering << (row[0] == QLatin1String("predict") ? row[0] + ' ' + row[1] : row[0]);
    }
    const QString manual = readTextFile(manualSource);
    // Depends on the manual's exact wording: if the opening phrase changes, the paragraph is empty
    // and the comparison fails.
    const QString paragraph = manual.section(QStringLiteral("\n.PP\nThe results that\n"), 1)
                                  .section(QStringLiteral("\nread may be a file"), 0, 0);
    // Takes the names from .B and .BR lines; the lazy group leaves the separating comma out, so
    // ".BR build ," gives "build".
    static const QRegularExpression named(QStringLiteral("^\\.BR? (.+?)(?: ,)?$"),
                                          QRegularExpression::MultilineOption);
    QStringList listed;
    for (const QRegularExpressionMatch& match : named.globalMatch(paragraph))
        listed << match.captured(1).remove(QLatin1Char('\\'));
    listed.sort();
    offering.sort();
    // Keeps two empty lists from passing as a match.
    QVERIFY(offering.contains(QStringLiteral("simulate")));
    QCOMPARE(listed, offering);
}

void ManualsTest::theProgramsManualNamesWhatItHas_data()
{
    QTest::addColumn<QString>("named");
    // Searched for in the roff source, so the menu arrow is written as its escape, \(->. Each
    // phrase must stand unbroken on one line of the manual.
    for (const char* named :
         {"View \\(-> Model", "Season Averages", "Ratings", "View \\(-> Ratings",
          "View \\(-> Season So Far", "View \\(-> Playoff Chances", "What if",
          "File \\(-> New Week from Results", "File \\(-> Update from Results",
          "~/.config/Orvexa/Orvexa.ini", "~/.cache/Quorvane/conversions",
          "$XDG_CACHE_HOME/Quorvane/downloads"})
        QTest::newRow(named) << QString::fromUtf8(named);
}

// quorvane(1) tells of the program as it is: both models, each window of the View and File
// menus, and where the settings and the cache live.
void ManualsTest::theProgramsManualNamesWhatItHas()
{
    QFETCH(QString, named);
    const QString manual = readTextFile(QUORVANE_SOURCE_DIR "/docs/man/quorvane.1.in");
    QVERIFY2(manual.contains(named), qPrintable(named));
}

void ManualsTest::manualPagesFormatCleanly_data()
{
    QTest::addColumn<QString>("manual");
    for (const QString& manual : manuals)
        QTest::newRow(qPrintable(QFileInfo(manual).fileName())) << manual;
}

// groff warns about unknown macros, bad escapes and lines that do not fit.
void ManualsTest::manualPagesFormatCleanly()
{
    QFETCH(QString, manual);
    // -ww turns on all warnings and -z suppresses the formatted page, leaving only messages. They
    // are compared before the exit code, so a failure shows their text.
    const ToolRun groff = runProgram("groff", {"-man", "-ww", "-z", "-Tutf8", manual});
    QCOMPARE(groff.err(), QString());
    QCOMPARE(groff.exitCode, 0);
    // The generated page must carry the version compiled into the program, in quotes after the
    // name.
    QVERIFY(readTextFile(manual).contains("\"Quorvane " + quorvane::version::text() + '"'));
}

// Creates a QCoreApplication, so no display is needed, while applicationDirPath() in complete()
// still works.
QTEST_GUILESS_MAIN(ManualsTest)
#include "tst_manuals.moc"
