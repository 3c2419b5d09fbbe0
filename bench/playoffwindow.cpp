// Opens Playoff Chances on the week folder named and prints, in milliseconds, how long it took
// from the choice of the command (the season read from the week files, the window made and
// shown) to the first chances shown: what the program's user waits for.

#include "data/weekfolder.h"
#include "playoffs/playoffchanceswindow.h"
#include "widgets/programlook.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench-playoff-window WEEK-FOLDER\n");
        return 2;
    }
    quorvane::setUpProgramLook();
    quorvane::WeekFolder week(QString::fromLocal8Bit(argv[1]));

    QElapsedTimer clock;
    clock.start();
    const auto window = quorvane::PlayoffChancesWindow::ofWeek(
        week.football(), week.teams(), quorvane::PredictionModel::Ratings, nullptr);
    window->show();
    auto* cancel = window->findChild<QPushButton*>("cmdCancel");
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (cancel->isEnabled())
            return;
        poll.stop();
        std::printf("%.1f\n", double(clock.nsecsElapsed()) / 1e6);
        app.quit();
    });
    poll.start(0);
    return app.exec();
}
