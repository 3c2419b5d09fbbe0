#pragma once

#include <QByteArray>
#include <QString>

// The whole of a text file the tests cannot do without, as UTF-8; the test stops when it
// cannot be read.
QString readTextFile(const QString& path);

// The bytes of a file; the test stops when it cannot be read.
QByteArray readFileBytes(const QString& path);
// Writes the bytes into the file, in place of what it held; the test fails when it cannot.
void writeFileBytes(const QString& path, const QByteArray& content);
