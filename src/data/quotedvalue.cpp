/*
 * Builds the quoted text one UTF-16 unit at a time, escaping what would break the line or the
 * quotes, and closes it according to whether the value was cut.
 */
#include "quotedvalue.h"

namespace quorvane {

QString quotedValue(const QString& value)
{
    // Cut before escaping, so the limit counts the value's own characters: 60 quotes still show in
    // full, as 120 characters.
    const QStringView shown = QStringView(value).left(quotedValueShownLength);
    QString text = QStringLiteral("\"");
    for (const QChar c : shown) {
        switch (c.unicode()) {
        case '"':
            text += QLatin1String("\\\"");
            break;
        case '\\':
            text += QLatin1String("\\\\");
            break;
        case '\0':
            text += QLatin1String("\\0");
            break;
        case '\n':
            text += QLatin1String("\\n");
            break;
        case '\r':
            text += QLatin1String("\\r");
            break;
        case '\t':
            text += QLatin1String("\\t");
            break;
        default:
            // Padded to two digits, so 0x01 becomes "\x01".
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                text += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else if ((c.unicode() >= 0x80 && c.unicode() < 0xa0) || c.unicode() == 0x2028 ||
                     c.unicode() == 0x2029) // the other controls and line breaks of Unicode
                text += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                text += c;
        }
    }
    // Equal sizes mean nothing was cut; a value of exactly 60 characters gets no ellipsis.
    if (shown.size() == value.size())
        return text + QLatin1Char('"');
    return text + QStringLiteral("…\" (of %1 characters)").arg(value.size());
}

} // namespace quorvane
