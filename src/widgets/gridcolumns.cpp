#include "gridcolumns.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <cmath>

namespace quorvane {

int columnWidthForTexts(const QTableView& grid, const QStringList& texts, int minimum, int maximum)
{
    // The style keeps this margin on either side of a cell's text, and the grid line takes a
    // pixel of the column.
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    const int gridLine = grid.showGrid() ? 1 : 0;
    // Text is laid out in fractions of a pixel; the cell needs the whole pixel that holds them.
    const QFontMetricsF metrics(grid.font());
    int width = minimum;
    for (const QString& text : texts) {
        const int textWidth = static_cast<int>(std::ceil(metrics.horizontalAdvance(text)));
        width = std::max(width, textWidth + 2 * margin + gridLine);
    }
    return std::max(minimum, std::min(width, maximum));
}

int widthLeftOnScreen(const QWidget& window, int width)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return 0;
    // The frame is not known before the window is shown; this leaves room for a usual one.
    constexpr int frameAllowance = 16;
    return std::max(0, screen->availableGeometry().width() - frameAllowance - width);
}

} // namespace quorvane
