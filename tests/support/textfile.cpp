/*
 * Reads and writes whole files for the tests: a failed read ends the test program through qFatal,
 * while a failed write is recorded as a test failure.
 */
#include "textfile.h"

#include <QFile>
#include <QTest>

QString readTextFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read %s", qPrintable(path));
    return QString::fromUtf8(file.readAll());
}

QByteArray readFileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

void writeFileBytes(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // On failure the QtTest macros return from this function alone, so the caller runs on with the
    // failure already recorded.
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(content), content.size());
}
