#include "numbertext.h"

#include <algorithm>
#include <charconv>
#include <cmath>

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
        const auto result = std::from_chars(text.constData(), end, number);
        if (text.isEmpty() || result.ec != std::errc() || result.ptr != end)
            return std::nullopt;
        return number;
    }
    default:
        return std::nullopt;
    }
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
    if (text.isEmpty() ||
        !std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QString numberText(const QVariant& value)
{
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return shortestText(value.toDouble());
    return value.toString();
}

} // namespace quorvane
