#pragma once

#include <QString>

namespace quorvane {

// A value from a file as a message shows it: in double quotes and on one line, however long it
// is and whatever it holds. A quote, a backslash and the control characters are escaped as in
// C ("\"", "\\", "\0", "\n", "\r", "\t", "\x1b"; Unicode's own as "\u2028"); a value longer
// than quotedValueShownLength characters is cut there, and its length is given:
// "Kansas City Chi…" (of 5242880 characters).
QString quotedValue(const QString& value);

inline constexpr qsizetype quotedValueShownLength = 60;

} // namespace quorvane
