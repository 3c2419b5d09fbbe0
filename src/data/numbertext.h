#pragma once

#include <QString>
#include <QStringView>
#include <QVariant>
#include <optional>

namespace quorvane {

// The shortest decimal text that reads back to exactly the same value ("20.666666666666668",
// "7", "-0.5"). Always with "." as the separator, whatever the locale.
QString shortestText(double value);
QString shortestText(float value);

// The value with that many decimals (0 to 6), halves rounded away from zero as the value is
// written in decimals: 11.475, kept in binary a hair below as 459/40 is, gives "11.48". The
// value is first taken to the nearest millionth, which drops such noise. "." as separator.
QString decimalText(double value, int decimals);

// A value from a data file as a number: numbers as they are, texts that read as a number in
// the C locale (spaces around allowed); nothing for NULL, infinities, NaN, other texts and
// other types.
std::optional<double> numberFromValue(const QVariant& value);
// The same, infinities and NaN included.
std::optional<double> anyNumberFromValue(const QVariant& value);

// A text of digits only (no sign, no fraction, no spaces) as a number; nothing for any other
// text or one too large for an int.
std::optional<int> wholeNumber(QStringView text);

// A key value as text: whole numbers without a fraction ("7"), texts as they stand.
QString numberText(const QVariant& value);

} // namespace quorvane
