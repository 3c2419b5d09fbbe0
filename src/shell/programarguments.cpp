/*
 * Turns the raw command line into a ProgramArguments before any application object exists. A
 * QCommandLineParser learns the program's own options and Qt's, reads the list once, and its
 * findings are copied out: help and version flags, then either an error text or the week folder as
 * an absolute path. Nothing is printed and nothing exits here; acting on the result is left to the
 * caller.
 */
#include "programarguments.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

namespace quorvane {

namespace {
// The options QApplication takes for itself (for the platform, the look, the X display),
// written with one dash or two. They are known here so that the command line can be read
// before QApplication exists: without a display, making it ends the program.
void addQtOptions(QCommandLineParser& parser)
{
    // These options take a value. The value name makes the parser consume the next argument too:
    // in "-platform offscreen", "offscreen" would otherwise count as a positional argument and be
    // taken for FOLDER.
    for (const char* name :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
          "geometry", "qwindowicon", "icon", "qwindowtitle", "title", "session", "style",
          "stylesheet", "qmljsdebugger", "display", "name", "visual"}) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    // Plain switches: without a value name, a folder that follows one stays positional.
    for (const char* name :
         {"reverse", "testability", "widgetcount", "nograb", "dograb", "qdevel", "qdebug"}) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}
} // namespace

ProgramArguments parseProgramArguments(const QStringList& arguments)
{
    QCommandLineParser parser;
    // Qt's options are single words after a single dash, as in "-platform offscreen".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help."));
    const QCommandLineOption version(QStringLiteral("version"),
                                     QStringLiteral("Shows the version."));
    parser.addOptions({help, version});
    addQtOptions(parser);
    parser.addPositionalArgument(QStringLiteral("FOLDER"), QString());

    ProgramArguments result;
    // parse records a failure and returns, whereas process would end the program itself on an
    // unknown option.
    const bool parsed = parser.parse(arguments);
    result.help = parser.isSet(help);
    result.version = parser.isSet(version);
    const QStringList positional = parser.positionalArguments();
    // A parse error takes precedence over the count of folders, so one reason is reported.
    if (!parsed)
        result.error = parser.errorText();
    else if (positional.size() > 1)
        result.error =
            QStringLiteral("Only one week folder can be opened, not %1.").arg(positional.size());
    if (result.error.isEmpty() && positional.size() == 1) {
        // A file gives way to its directory: "week14/football.drb" becomes the absolute path of
        // "week14". A path that does not exist is not a file, so it is kept whole and can be named
        // in a later message.
        const QFileInfo named(QDir::cleanPath(positional.first()));
        result.folder = named.isFile() ? named.absolutePath() : named.absoluteFilePath();
    }
    return result;
}

// The order described for a start without FOLDER is the one StartUp::startFolder follows, so the
// two must change together.
QString programHelpText()
{
    return QStringLiteral(
        "Usage: quorvane [options] [FOLDER]\n"
        "\n"
        "Predicts the scores of American professional football games from the week files of\n"
        "a week folder (football.drb, list.drb and output.mdb), keeps the predictions with\n"
        "their lines, prints them and shows the standings.\n"
        "\n"
        "FOLDER is the week folder to open; a football.drb may be named instead, for the\n"
        "folder that holds it. Without FOLDER the program opens the folder it is started in\n"
        "when that holds a football.drb, else the week folder opened last, else it asks for\n"
        "one. \"File\" > \"Open Week Folder...\" opens another week later on.\n"
        "\n"
        "Options:\n"
        "  -h, --help    Shows this help.\n"
        "  --version     Shows the version.\n");
}

} // namespace quorvane
