#include "faultinjection.h"

#include <QCoreApplication>
#include <QDir>

QProcessEnvironment withFaults(const QHash<QString, QString>& settings,
                               QProcessEnvironment environment)
{
    environment.insert(QStringLiteral("LD_PRELOAD"),
                       QDir(QCoreApplication::applicationDirPath())
                           .filePath(QStringLiteral("libquorvane-faults.so")));
    // The library comes before AddressSanitizer's own in a sanitized build, which it would take
    // for a mistake.
    const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       asan + (asan.isEmpty() ? "" : ":") + "verify_asan_link_order=0");
    for (auto setting = settings.cbegin(); setting != settings.cend(); ++setting)
        environment.insert(setting.key(), setting.value());
    return environment;
}
