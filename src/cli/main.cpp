#include "command.h"
#include "data/runtimefolder.h"
#include "version.h"

#include "data/accessconverter.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <iterator>
#include <memory>

namespace quorvane::cli {
int runBuild(const QStringList& arguments);
int runPredict(const QStringList& arguments);
int runConvert(const QStringList& arguments);
int runConvertChild(const QStringList& arguments);
int runTables(const QStringList& arguments);
int runExport(const QStringList& arguments);
int runSaved(const QStringList& arguments);
int runReport(const QStringList& arguments);
int runStandings(const QStringList& arguments);
int runBacktest(const QStringList& arguments);
int runGraded(const QStringList& arguments);
int runRatings(const QStringList& arguments);
int runSeeds(const QStringList& arguments);
} // namespace quorvane::cli

namespace {
// What a command needs to run: Qt's core alone, fonts to paint with (a GUI application), or
// widgets to draw charts with; the last two never need a display.
enum class Application { Core, Gui, Widgets };

// One subcommand: arguments holds its name first, then its own options and arguments; the
// return value is the process's exit status.
struct Command {
    const char* name;
    const char* summary;
    int (*run)(const QStringList& arguments);
    Application application = Application::Core;
};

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
     quorvane::cli::runReport, Application::Gui},
    {"standings", "Prints the standings of one division.", quorvane::cli::runStandings},
    {"backtest", "Checks the predictions against a season's results, week by week.",
     quorvane::cli::runBacktest, Application::Widgets},
    {"graded", "Grades the archived weeks against the season's games.", quorvane::cli::runGraded},
    {"seeds", "Prints each conference's playoff seeds if the season ended after a week.",
     quorvane::cli::runSeeds},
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

void printUsage(QTextStream& stream)
{
    stream << "Usage: quorvane-data COMMAND [options] [arguments]\n\n"
              "The command-line companion of Quorvane. Commands:\n";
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
    const Command* const command = commandNamed(argc, argv);
    const Application application = command ? command->application : Application::Core;
    std::unique_ptr<QCoreApplication> app;
    if (application == Application::Core) {
        app = std::make_unique<QCoreApplication>(argc, argv);
    } else {
        // Painting needs fonts, so a GUI application, but never a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        quorvane::provideRuntimeFolder();
        if (application == Application::Widgets)
            app = std::make_unique<QApplication>(argc, argv);
        else
            app = std::make_unique<QGuiApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("quorvane-data"));
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    namespace exitStatus = quorvane::cli::exitStatus;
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
    // Not listed: the program and convert run it, people never need to.
    if (arguments.first() == quorvane::conversionChildCommand)
        return quorvane::cli::runConvertChild(arguments);
    quorvane::cli::printMessage(
        QStringLiteral("unknown command \"%1\" (see --help).").arg(arguments.first()));
    return exitStatus::usageError;
}
