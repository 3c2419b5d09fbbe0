#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace quorvane {

// A text as a Jet 4 file stores it: UTF-16LE, or, when allowCompression is set and it is
// shorter, the compressed form (FF FE, then one byte per character below U+0100, with 00
// bytes switching to and from two-byte characters). Nothing when the text has no faithful
// encoding: plain UTF-16 that begins with FF FE (a leading U+FEFF) reads as compressed, so
// such a text must be compressed, which a character with a zero low byte rules out.
std::optional<QByteArray> jetTextBytes(const QString& text, bool allowCompression);

} // namespace quorvane
