#pragma once

#include <QString>

// The whole of a text file the tests cannot do without, as UTF-8; the test stops when it
// cannot be read.
QString readTextFile(const QString& path);
