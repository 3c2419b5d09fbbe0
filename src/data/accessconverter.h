#pragma once

#include "conversioncache.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <memory>

namespace quorvane {

// Turns Access files into SQLite copies by running quorvane-convert as a child process, so that
// a damaged file can at worst bring down the child. Copies are kept in the conversion cache between
// runs (or, when there is no usable cache, in a private temporary folder for as long as the
// converter lives). Within a run each file is looked at once, and again only when its size or time
// changed; so is a file that could not be converted.
class AccessConverter {
public:
    explicit AccessConverter(QString converterPath = defaultConverterPath(),
                             std::chrono::milliseconds timeLimit = std::chrono::seconds(30),
                             QString cacheFolder = ConversionCache::defaultFolder());
    ~AccessConverter();

    // Converts the Access files that have no copy yet, all at the same time, so that the
    // convert() calls that follow find them ready. What goes wrong is told by convert().
    void convertAll(const QStringList& accessPaths);

    // Returns the path of the SQLite copy. kind names what the file should be ("a week file"),
    // for the message when it cannot be converted.
    QString convert(const QString& accessPath, const QString& kind);

    // quorvane-convert, "quorvane-convert IN OUT" (src/convert), in the helpers' folder beside
    // the running executable's, where the build and the install put it.
    static QString defaultConverterPath();

private:
    enum class Outcome { Converted, NoFolder, NotStarted, Damaged };
    struct Copy {
        qint64 size = -1;
        QDateTime modified;
        Outcome outcome = Outcome::Converted;
        QString path; // when converted
    };
    struct Conversion;

    bool isKnown(const QFileInfo& source) const;
    void remember(const QFileInfo& source, Outcome outcome, const QString& path = {});
    // Where a new copy is written: in the cache when it can be used, else in the temporary
    // folder. Empty when neither can.
    QString targetPath();
    void finish(Conversion& conversion, const QDeadlineTimer& deadline);

    QString m_converterPath;
    std::chrono::milliseconds m_timeLimit;
    ConversionCache m_cache;
    std::unique_ptr<QTemporaryDir> m_folder; // made when first needed
    QHash<QString, Copy> m_copies;
    int m_converted = 0;
};

} // namespace quorvane
