/*
 * Picks the subcommand named first on the command line, makes the application object it needs and
 * returns its exit status. The table of commands drives the lookup, the help text and the choice
 * of application alike. That choice comes first, from the raw argv, because a run that draws gets
 * its application from a drawing library while the others need only a QCoreApplication. After that
 * the arguments are read through Qt, help and version are answered, and the rest goes to the
 * command's run function.
 */
#include "command.h"
#include "data/dataerror.h"
#include "data/runtimefolder.h"
#include "drawing.h"
#include "version.h"

#include <QCoreApplication>
#include <cstring>
#include <iterator>
#include <memory>

namespace quorvane::cli {
// Each is defined in its command's own source, as runExport is; a definition with another
// signature would fail at link time, not here.
int runBuild(const QStringList& arguments);
int runPredict(const QStringList& arguments);
int runConvert(const QStringList& arguments);
int runTables(const QStringList& arguments);
int runExport(const QStringList& arguments);
int runSaved(const QStringList& arguments);
int runReport(const QStringList& arguments);
int runStandings(const QStringList& arguments);
int runBacktest(const QStringList& arguments);
int runGraded(const QStringList& arguments);
int runRatings(const QStringList& arguments);
int runSeeds(const QStringList& arguments);
int runSimulate(const QStringList& arguments);
int runClinch(const QStringList& arguments);
int runDraft(const QStringList& arguments);
} // namespace quorvane::cli

namespace {
// One subcommand: arguments holds its name first, then its own options and arguments; the
// return value is the process's exit status. A command that draws names the library it draws
// with (drawing.h), which then makes the run's application; when drawingOption is named, only
// a run given that option draws.
struct Command {
    // Matched exactly and with case, so "Export" is not a command.
    const char* name;
    const char* summary;
    int (*run)(const QStringList& arguments);
    // Null for entries that give only three values: such a command never draws.
    const char* drawingLibrary = nullptr;
    // Written with its dashes, since draws compares it with the raw arguments. Null with a library
    // set means that every run draws.
    const char* drawingOption = nullptr;
};

// The order here is the order of the help text. A new command needs its declaration above and a
// row here.
const Command commands[] = {
    {"build", "Builds the week files from a season's real results.", quorvane::cli::runBuild},
    {"convert", "Copies every table of an Access file into a new SQLite file.",
     quorvane::cli::runConvert},
    {"tables", "Lists the tables of a week file.", quorvane::cli::runTables},
    {"export", "Writes one table of a week file as CSV.", quorvane::cli::runExport},
    {"predict", "Predicts games from the week files, as Calculate does.",
     quorvane::cli::runPredict},
    {"ratings", "Prints the clubs' ratings for the week, best first.", quorvane::cli::runRatings},
    {"saved", "Writes the saved games as CSV.", quorvane::cli::runSaved},
    {"report", "Prints the saved games into a PDF, through output.rpt when there is one.",
     quorvane::cli::runReport, quorvane::cli::drawing::pdfLibrary},
    {"standings", "Prints the standings of one division.", quorvane::cli::runStandings},
    {"backtest", "Checks the predictions against a season's results, week by week.",
     quorvane::cli::runBacktest, quorvane::cli::drawing::chartLibrary, "--plot"},
    {"graded", "Grades the archived weeks against the season's games.", quorvane::cli::runGraded},
    {"seeds", "Prints each conference's playoff seeds if the season ended after a week.",
     quorvane::cli::runSeeds},
    {"simulate", "Plays the rest of the season out many times: each club's playoff chances.",
     quorvane::cli::runSimulate},
    {"clinch", "Tells who has clinched, or is out of, a playoff place, a division, a first seed.",
     quorvane::cli::runClinch},
    {"draft", "Prints the draft order if the season ended after a week.", quorvane::cli::runDraft},
};

// The command named first on the command line, or nothing.
const Command* commandNamed(int argc, char* argv[])
{
    if (argc < 2)
        return nullptr;
    for (const Command& command : commands) {
        if (qstrcmp(argv[1], command.name) == 0)
            return &command;
    }
    return nullptr;
}

// Whether this run of command draws: always for a command that draws, or only when its drawing
// option is among the arguments ("--plot OUT" or "--plot=OUT").
bool draws(const Command& command, int argc, char* argv[])
{
    if (!command.drawingLibrary)
        return false;
    if (!command.drawingOption)
        return true;
    // For "--plot" the length is 6: "--plot=OUT" has '=' at index 6 and matches, while "--plotter"
    // has 't' there and does not. Equal first characters also prove the argument is long enough to
    // read that index.
    const std::size_t length = std::strlen(command.drawingOption);
    // Starts at 2, past the program's name and the command's.
    for (int i = 2; i < argc; ++i) {
        if (std::strncmp(argv[i], command.drawingOption, length) == 0 &&
            (argv[i][length] == '\0' || argv[i][length] == '='))
            return true;
    }
    return false;
}

void printUsage(QTextStream& stream)
{
    stream << "Usage: quorvane-data COMMAND [options] [arguments]\n\n"
              "The command-line companion of Quorvane. Commands:\n";
    // Names are padded to ten columns but not cut, so "standings" keeps one space before its
    // summary; a name of ten letters or more would run into it.
    for (const Command& command : commands)
        stream << "  " << QString::fromLatin1(command.name).leftJustified(10) << command.summary
               << '\n';
    stream << "\nOptions:\n"
              "  -h, --help    Shows this help.\n"
              "  --version     Shows the version.\n"
              "\nquorvane-data COMMAND --help tells more about each.\n"
           << Qt::flush;
}
} // namespace

int main(int argc, char* argv[])
{
    // Null for no argument, an unknown name or an option such as --help; those runs get the plain
    // application below.
    const Command* const command = commandNamed(argc, argv);
    std::unique_ptr<QCoreApplication> app;
    if (command && draws(*command, argc, argv)) {
        // Painting needs fonts, so a GUI application, but never a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        quorvane::provideRuntimeFolder();
        try {
            // A library that cannot give an application ends the run here, before any argument is
            // read.
            app = quorvane::cli::drawing::makeApplication(command->drawingLibrary, argc, argv);
        } catch (const quorvane::DataError& error) {
            quorvane::cli::printMessage(error.message());
            return quorvane::cli::exitStatus::dataError;
        }
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("quorvane-data"));
    // Drops the program's name, so the command's name comes first, as the run functions expect.
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    namespace exitStatus = quorvane::cli::exitStatus;
    // A missing command is a usage error, so the help goes to the error stream; asked for with
    // --help, it goes to standard output with success.
    if (arguments.isEmpty()) {
        printUsage(quorvane::cli::err());
        return exitStatus::usageError;
    }
    if (arguments.first() == QLatin1String("--help") || arguments.first() == QLatin1String("-h")) {
        printUsage(quorvane::cli::out());
        return exitStatus::success;
    }
    if (arguments.first() == QLatin1String("--version")) {
        quorvane::cli::out() << "quorvane-data " << quorvane::version::text() << Qt::endl;
        return exitStatus::success;
    }

    if (command)
        return command->run(arguments);
    quorvane::cli::printMessage(
        QStringLiteral("unknown command \"%1\" (see --help).").arg(arguments.first()));
    return exitStatus::usageError;
}
