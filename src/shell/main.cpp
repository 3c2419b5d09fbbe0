/*
 * Starts the program: it settles the command line first, then builds the application and hands
 * over to StartUp, whose signals end the event loop. Help is answered before the version, and both
 * before a complaint about the arguments. The exit status is 0 for an ordinary end, 1 when
 * starting up fails and 2 for a wrong command line.
 */
#include "data/runtimefolder.h"
#include "prediction/randomsource.h"
#include "programarguments.h"
#include "startup.h"
#include "version.h"
#include "widgets/folderchooser.h"
#include "widgets/messageboxes.h"
#include "widgets/programlook.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

namespace {
void print(std::FILE* stream, const QString& text)
{
    // The text is written as it stands, so a percent sign in it is not taken for a format.
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

QStringList argumentsOf(int argc, char* argv[])
{
    // The arguments are decoded by hand because they are needed before a QApplication exists to
    // supply them. The program's own name stays at index 0.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}
} // namespace

int main(int argc, char* argv[])
{
    // The help, the version and a wrong command line need no window, and so no display.
    const quorvane::ProgramArguments arguments =
        quorvane::parseProgramArguments(argumentsOf(argc, argv));
    if (arguments.help) {
        print(stdout, quorvane::programHelpText());
        return 0;
    }
    if (arguments.version) {
        print(stdout, QStringLiteral("quorvane %1\n").arg(quorvane::version::text()));
        return 0;
    }
    if (!arguments.error.isEmpty()) {
        print(stderr, QStringLiteral("quorvane: %1 See quorvane --help.\n").arg(arguments.error));
        return 2;
    }

    quorvane::provideRuntimeFolder();
    QApplication app(argc, argv);
    quorvane::setUpProgramLook();

    // Declared before startUp, which is given them, and so destroyed after it.
    quorvane::DialogMessageBoxes boxes;
    quorvane::DialogFolderChooser folders;
    quorvane::RandomSource random;
    const bool named = !arguments.folder.isEmpty();
    quorvane::StartUp startUp(named ? arguments.folder : QDir::currentPath(),
                              named ? quorvane::StartUp::Origin::CommandLine
                                    : quorvane::StartUp::Origin::WorkingFolder,
                              random, boxes, folders);
    // The program ends when the main window says so, not when the splash goes away.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&startUp, &quorvane::StartUp::failed, &app, [] { QApplication::exit(1); });
    QObject::connect(&startUp, &quorvane::StartUp::programEnding, &app, &QApplication::quit);
    startUp.begin();
    return app.exec();
}
