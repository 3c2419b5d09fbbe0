#pragma once

#include "downloadsettings.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace quorvane {

class ResultsFetch;

// A results source fetched (downloaded when it is a web address), then read in a thread of
// its own, so that the window waiting for it stays responsive. Cancelling gives a download up,
// or leaves a reading to end unheeded: finished() comes at once, and whatever the reading
// makes is not to be used.
class ResultsWork : public QObject {
    Q_OBJECT

public:
    enum class Step { Downloading, Reading };
    Q_ENUM(Step)

    // Runs in another thread on the file fetched, touching nothing but what it owns; throws a
    // DataError when the file cannot be used.
    using Read = std::function<void(const QString& path)>;

    ResultsWork(QString source, Read read, DownloadSettings settings = {},
                QObject* parent = nullptr);
    ~ResultsWork() override;

    // Begins with the fetching; finished() follows, from the event loop.
    void start();
    void cancel();

    const QString& source() const { return m_source; }
    // After finished(): whether the reading ran to its end, or why not (the message; empty
    // when cancelled); the file read; a note on a last good copy read in place of a download.
    bool succeeded() const { return m_succeeded; }
    bool cancelled() const { return m_cancelled; }
    const QString& message() const { return m_message; }
    const QString& path() const { return m_path; }
    const QString& note() const { return m_note; }

signals:
    void stepStarted(ResultsWork::Step step);
    // Bytes downloaded so far, of total (-1 when not known).
    void progress(qint64 received, qint64 total);
    void finished();

private:
    void read();
    void end();

    QString m_source;
    Read m_read;
    DownloadSettings m_settings;
    std::unique_ptr<ResultsFetch> m_fetch;
    QFutureWatcher<QString> m_reading; // the reading's DataError message, empty when none
    bool m_running = false;
    bool m_succeeded = false;
    bool m_cancelled = false;
    QString m_message;
    QString m_path;
    QString m_note;
};

} // namespace quorvane
