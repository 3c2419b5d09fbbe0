#pragma once

#include <QRect>

namespace quorvane {

// Window layouts are drawn in twips, 1/1440 inch: 15 to a device-independent pixel.
constexpr int twips(int value)
{
    return value / 15;
}

constexpr QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

} // namespace quorvane
