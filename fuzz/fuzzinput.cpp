/*
 * Hands a fuzzer's bytes to a reader as a file on disk, once the application object exists.
 */
#include "fuzzinput.h"

#include "data/dataerror.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace quorvane::fuzz {

void startUp(int* argc, char*** argv)
{
    // Made on the first call only; it keeps a reference to argc, which must outlive it.
    static const auto application = std::make_unique<QCoreApplication>(*argc, *argv);
}

void readAsFile(const std::uint8_t* data, std::size_t size,
                const std::function<void(const QString& path)>& read)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("input"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("The fuzz input could not be written to %s.", qPrintable(path));
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    // Closing flushes the buffered bytes, so read finds the whole input.
    file.close();
    try {
        read(path);
    } catch (const DataError&) {
    }
}

} // namespace quorvane::fuzz
