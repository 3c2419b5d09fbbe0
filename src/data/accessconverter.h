#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QTemporaryDir>
#include <chrono>

namespace quorvane {

// Turns an Access file into an SQLite copy by running "quorvane-data convert" as a child
// process, so that a damaged file can at worst bring down the child. Copies live in a private
// temporary folder for as long as the converter does and are reused while the file's size and
// time stay the same.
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
