#pragma once

#include "simulation.h"

#include <QObject>
#include <atomic>
#include <memory>
#include <thread>

namespace quorvane {

// Plays a simulation out on a thread of its own, so that a window stays responsive; its
// progress and its end come back as signals in the thread the object lives in.
class BackgroundSimulation : public QObject {
    Q_OBJECT

public:
    explicit BackgroundSimulation(QObject* parent = nullptr);
    // Stops a run still going and waits for it.
    ~BackgroundSimulation() override;

    // Starts playing the simulation out, on every core; a run still going is stopped first, and
    // nothing more is heard of it.
    void start(std::shared_ptr<const SeasonSimulation> simulation, int seasons);
    // Asks the run going to stop; cancelled() follows.
    void cancel();

signals:
    // Now and then while the run goes: the seasons played out so far.
    void progressed(int done);
    void finished(const quorvane::Chances& chances);
    void cancelled();

private:
    void stop();

    std::jthread m_thread;
    std::shared_ptr<std::atomic<bool>> m_cancel;
    int m_run = 0; // the number of the latest run: what an earlier run sends back is dropped
};

} // namespace quorvane
