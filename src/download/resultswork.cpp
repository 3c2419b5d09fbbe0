#include "resultswork.h"

#include "data/dataerror.h"
#include "resultssource.h"

#include <QDir>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>

namespace quorvane {

ResultsWork::ResultsWork(QString source, Read read, DownloadSettings settings, QObject* parent)
    : QObject(parent), m_source(std::move(source)), m_read(std::move(read)),
      m_settings(std::move(settings))
{
    connect(&m_reading, &QFutureWatcher<QString>::finished, this, [this] {
        m_message = m_fetch->namingTheSource(m_reading.result());
        m_succeeded = m_message.isEmpty();
        end();
    });
}

// A reading still running ends in its thread, its result unheeded.
ResultsWork::~ResultsWork() = default;

void ResultsWork::start()
{
    m_running = true;
    m_fetch = std::make_unique<ResultsFetch>(m_source, m_settings);
    connect(m_fetch.get(), &ResultsFetch::progress, this, &ResultsWork::progress);
    connect(m_fetch.get(), &ResultsFetch::finished, this, &ResultsWork::read);
    if (m_fetch->isDownload())
        emit stepStarted(Step::Downloading);
    m_fetch->start();
}

void ResultsWork::read()
{
    m_path = m_fetch->path();
    if (m_path.isEmpty()) {
        m_message = m_fetch->message();
        end();
        return;
    }
    m_note = m_fetch->message();
    emit stepStarted(Step::Reading);
    // Every fault ends here, at the edge of the thread, as a message: one left in the future
    // would be thrown again in the slot that takes its result, and end the program.
    m_reading.setFuture(QtConcurrent::run([read = m_read, path = m_path]() -> QString {
        const auto unread = [&path](const QString& why) {
            return QStringLiteral("The results in %1 could not be read (%2).")
                .arg(QDir::toNativeSeparators(path), why);
        };
        try {
            read(path);
        } catch (const DataError& error) {
            return error.message();
        } catch (const std::exception& error) {
            return unread(QString::fromLocal8Bit(error.what()));
        } catch (...) {
            return unread(QStringLiteral("an unknown fault"));
        }
        return {};
    }));
}

void ResultsWork::cancel()
{
    if (!m_running)
        return;
    m_cancelled = true;
    // Disconnecting comes first, because cancelling a download emits finished() at once, which
    // would run read() and end the work twice.
    m_reading.disconnect(this);
    m_fetch->disconnect(this);
    m_fetch->cancel();
    end();
}

void ResultsWork::end()
{
    m_running = false;
    emit finished();
}

} // namespace quorvane
