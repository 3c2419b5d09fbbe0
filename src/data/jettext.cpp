#include "jettext.h"

namespace quorvane {

namespace {
constexpr char modeSwitch = '\0';

bool isOneByte(char16_t unit)
{
    return unit < 0x100;
}

void appendWide(QByteArray& bytes, char16_t unit)
{
    bytes.append(static_cast<char>(unit & 0xFF));
    bytes.append(static_cast<char>(unit >> 8));
}

// A 00 byte is the mode switch, so a unit whose low byte is 0 cannot appear in either mode.
bool isCompressible(const QString& text)
{
    for (const QChar ch : text) {
        if ((ch.unicode() & 0xFF) == 0)
            return false;
    }
    return true;
}

// The compressed form with the fewest bytes. The string starts in one-byte mode. A run of
// one-byte characters after a two-byte one is worth switching for when that saves bytes: a
// switch there and back costs 2, so the run must be longer than 2 (longer than 1 at the end,
// where no switch back is needed).
QByteArray compressed(const QString& text)
{
    QByteArray bytes("\xFF\xFE", 2);
    bool oneByteMode = true;
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype end = i;
        const bool oneByteRun = isOneByte(text[i].unicode());
        while (end < text.size() && isOneByte(text[end].unicode()) == oneByteRun)
            ++end;
        const qsizetype length = end - i;
        if (oneByteRun && !oneByteMode) {
            const bool atEnd = end == text.size();
            if (length > 2 || (atEnd && length > 1)) {
                bytes.append(modeSwitch);
                oneByteMode = true;
            }
        } else if (!oneByteRun && oneByteMode) {
            bytes.append(modeSwitch);
            oneByteMode = false;
        }
        for (; i < end; ++i) {
            const char16_t unit = text[i].unicode();
            if (oneByteMode)
                bytes.append(static_cast<char>(unit));
            else
                appendWide(bytes, unit);
        }
    }
    return bytes;
}
} // namespace

std::optional<QByteArray> jetTextBytes(const QString& text, bool allowCompression)
{
    QByteArray plain;
    plain.reserve(text.size() * 2);
    for (const QChar ch : text)
        appendWide(plain, ch.unicode());
    const bool plainLooksCompressed = plain.startsWith("\xFF\xFE");
    if (!allowCompression || !isCompressible(text)) {
        if (plainLooksCompressed)
            return std::nullopt;
        return plain;
    }
    QByteArray packed = compressed(text);
    if (packed.size() < plain.size() || plainLooksCompressed)
        return packed;
    return plain;
}

} // namespace quorvane
