/*
 * Turns numbers into text and loosely typed values into numbers, without regard to the locale. The
 * readers return nothing for input they cannot take, so a caller can tell that from a real 0.
 * numberFromValue narrows anyNumberFromValue to finite numbers, and numberText sends
 * floating-point values through shortestText.
 */
#include "numbertext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace quorvane {

namespace {
template <typename Number> QString shortest(Number value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, static_cast<qsizetype>(result.ptr - buffer));
}
} // namespace

QString shortestText(double value)
{
    return shortest(value);
}

// A float keeps its own overload: 0.1f gives "0.1", but widened to double it would give
// "0.10000000149011612".
QString shortestText(float value)
{
    return shortest(value);
}

std::optional<double> anyNumberFromValue(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
        return value.toDouble();
    case QMetaType::QString: {
        const QByteArray text = value.toString().trimmed().toLatin1();
        double number = 0;
        const char* end = text.constData() + text.size();
        // from_chars also reads "inf" and "nan"; a stop before the end, as in "12x", refuses the
        // text.
        const auto result = std::from_chars(text.constData(), end, number);
        if (text.isEmpty() || result.ec != std::errc() || result.ptr != end)
            return std::nullopt;
        return number;
    }
    default:
        return std::nullopt;
    }
}

QString decimalText(double value, int decimals)
{
    // Rounding to millionths first lifts a half that binary stores just below: 1.005 with 2
    // decimals becomes 1005000, then 100.5, 101 and "1.01".
    const double millionths = std::round(value * 1e6);
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(millionths / (1e6 / scale)) / scale;
    return QString::number(rounded, 'f', decimals);
}

std::optional<double> numberFromValue(const QVariant& value)
{
    const std::optional<double> number = anyNumberFromValue(value);
    if (number && !std::isfinite(*number))
        return std::nullopt;
    return number;
}

std::optional<int> wholeNumber(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        // Checked after each digit, so the 64-bit value cannot overflow however long the text is.
        if (value > std::numeric_limits<int>::max())
            return std::nullopt;
    }
    return int(value);
}

QString numberText(const QVariant& value)
{
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return shortestText(value.toDouble());
    return value.toString();
}

} // namespace quorvane
