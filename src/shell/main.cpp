#include "data/dataerror.h"
#include "data/runtimefolder.h"
#include "data/weekfolder.h"
#include "widgets/messageboxes.h"
#include "prediction/randomsource.h"
#include "widgets/programlook.h"
#include "startup.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[])
{
    quorvane::provideRuntimeFolder();
    QApplication app(argc, argv);
    quorvane::setUpProgramLook();

    quorvane::DialogMessageBoxes boxes;
    std::unique_ptr<quorvane::WeekFolder> week;
    try {
        week = std::make_unique<quorvane::WeekFolder>(QDir::currentPath());
    } catch (const quorvane::DataError& error) {
        boxes.inform(error.message(), QStringLiteral("Quorvane"));
        return 1;
    }

    quorvane::RandomSource random;
    quorvane::StartUp startUp(*week, random, boxes);
    // The program ends when the main window says so, not when the splash goes away.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&startUp, &quorvane::StartUp::failed, &app, [] { QApplication::exit(1); });
    QObject::connect(&startUp, &quorvane::StartUp::programEnding, &app, &QApplication::quit);
    startUp.begin();
    return app.exec();
}
