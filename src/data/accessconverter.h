#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QTemporaryDir>
#include <chrono>

namespace quorvane {

// The hidden quorvane-data command that does the libmdb work of a conversion in a process of
// its own: "quorvane-data convert-child IN OUT" writes OUT, a new SQLite file, and leaves a
// half-written OUT behind when it fails; whoever ran it removes that.
inline const QString conversionChildCommand = QStringLiteral("convert-child");

// How a run of the conversion child ended.
enum class ConversionEnd {
    Converted,  // OUT is complete
    Refused,    // the child reported a data error (on its standard error) and exited with 1
    Crashed,    // it crashed, exited otherwise, or ran past the time limit and was killed
    NotStarted, // the tool could not be started
};

enum class ChildErrors { Discarded, Forwarded };

// Runs the conversion child of the tool at toolPath and waits for it at most timeLimit.
ConversionEnd runConversionChild(const QString& toolPath, const QString& accessPath,
                                 const QString& sqlitePath, std::chrono::milliseconds timeLimit,
                                 ChildErrors errors);

// Turns an Access file into an SQLite copy by running the conversion child, so that a damaged file
// can at worst bring down the child. Copies live in a private temporary folder for as long as the
// converter does and are reused while the file's size and time stay the same.
class AccessConverter {
public:
    explicit AccessConverter(QString toolPath = defaultToolPath(),
                             std::chrono::milliseconds timeLimit = std::chrono::seconds(30));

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

    QString m_toolPath;
    std::chrono::milliseconds m_timeLimit;
    QTemporaryDir m_folder;
    QHash<QString, Copy> m_copies;
    int m_converted = 0;
};

} // namespace quorvane
