#include "currentweek.h"
#include "data/dataerror.h"
#include "data/weekfolder.h"
#include "mainwindow.h"
#include "messageboxes.h"
#include "prediction/randomsource.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QStyleFactory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    QApplication::setDesktopFileName(QStringLiteral("org.example.Quorvane"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // The windows are laid out for an 8-point Arial; Liberation Sans stands in on Linux.
    QApplication::setFont(QFont(QStringLiteral("Arial"), 8));

    quorvane::DialogMessageBoxes boxes;
    std::unique_ptr<quorvane::WeekFolder> week;
    try {
        week = std::make_unique<quorvane::WeekFolder>(QDir::currentPath());
    } catch (const quorvane::DataError& error) {
        boxes.inform(error.message(), QStringLiteral("Quorvane"));
        return 1;
    }

    quorvane::RandomSource random;
    quorvane::MainWindow window(*week, random, boxes);
    QObject::connect(&window, &quorvane::MainWindow::programEnding, &app, &QApplication::quit);
    window.show();
    return app.exec();
}
