#include "backgroundsimulation.h"

#include <QMetaObject>

namespace quorvane {

namespace {
// A progress bar moves smoothly enough with a report each hundredth of the run.
constexpr int progressSteps = 100;
} // namespace

BackgroundSimulation::BackgroundSimulation(QObject* parent) : QObject(parent) {}

BackgroundSimulation::~BackgroundSimulation()
{
    stop();
}

void BackgroundSimulation::start(std::shared_ptr<const SeasonSimulation> simulation, int seasons)
{
    stop();
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    const int run = ++m_run;
    SeasonSimulation::Options options{seasons, 1,
                                      int(std::max(1u, std::thread::hardware_concurrency()))};
    // Playoff Chances shows the games that matter to a club from the same seasons.
    options.gamesThatMatter = true;
    m_thread =
        std::jthread([this, simulation = std::move(simulation), options, run, cancel = m_cancel] {
            std::atomic<int> reported = 0;
            const int step = std::max(1, options.seasons / progressSteps);
            const auto progress = [&](int done) {
                int last = reported.load();
                // The threads of the run report as they finish blocks; one of them passes it on.
                if (done - last < step || !reported.compare_exchange_strong(last, done))
                    return;
                QMetaObject::invokeMethod(
                    this,
                    [this, done, run] {
                        if (run == m_run)
                            emit progressed(done);
                    },
                    Qt::QueuedConnection);
            };
            std::optional<Chances> chances = simulation->run(options, progress, cancel.get());
            QMetaObject::invokeMethod(
                this,
                [this, chances = std::move(chances), run] {
                    if (run != m_run)
                        return;
                    if (chances)
                        emit finished(*chances);
                    else
                        emit cancelled();
                },
                Qt::QueuedConnection);
        });
}

void BackgroundSimulation::cancel()
{
    if (m_cancel)
        m_cancel->store(true);
}

void BackgroundSimulation::stop()
{
    cancel();
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace quorvane
