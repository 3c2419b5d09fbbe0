#pragma once

#include "conversioncache.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QTemporaryDir>
#include <chrono>
#include <memory>

namespace quorvane {

// Turns an Access file into an SQLite copy by running "quorvane-data convert" as a child
// process, so that a damaged file can at worst bring down the child. Copies are kept in the
// conversion cache between runs (or, when there is no usable cache, in a private temporary
// folder for as long as the converter lives); within a run a file is looked at again only when
// its size or time changed.
class AccessConverter {
public:
    explicit AccessConverter(QString toolPath = defaultToolPath(),
                             std::chrono::milliseconds timeLimit = std::chrono::seconds(30),
                             QString cacheFolder = ConversionCache::defaultFolder());
    ~AccessConverter();

    // Returns the path of the SQLite copy. kind names what the file should be ("a week file"),
    // for the message when it cannot be converted.
    QString convert(const QString& accessPath, const QString& kind);

    // quorvane-data beside the running executable, where the build and the install put it.
    static QString defaultToolPath();

private:
    struct Copy {
        qint64 size = -1;
        QDateTime modified;
        QString path;
    };

    // Where a new copy is written: in the cache when it can be used, else in the temporary
    // folder. Empty when neither can.
    QString targetPath();
    void runConverter(const QFileInfo& source, const QString& target, const QString& kind) const;

    QString m_toolPath;
    std::chrono::milliseconds m_timeLimit;
    ConversionCache m_cache;
    std::unique_ptr<QTemporaryDir> m_folder; // made when first needed
    QHash<QString, Copy> m_copies;
    int m_converted = 0;
};

} // namespace quorvane
