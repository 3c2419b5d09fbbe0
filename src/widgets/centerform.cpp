/*
 * Places and sizes windows against the screen they are on, or the primary one if they have none;
 * with no screen at all a window is left alone.
 */
#include "centerform.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace quorvane {

void CenterForm(QWidget* window)
{
    if (window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
        return;
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->geometry();
    const QSize outer = window->frameGeometry().size();
    // The screen's own origin counts: on a screen starting at x = 1920 and 1280 wide, a window 800
    // wide goes to 2160.
    window->move(available.x() + (available.width() - outer.width()) / 2,
                 available.y() + (available.height() - outer.height()) / 2);
}

void fitToScreen(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame is not known before the window is shown: room for a usual one and its title.
    const int frame = 8;
    const int titleBar = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    const QSize room = screen->availableGeometry().size() - QSize(2 * frame, 2 * frame + titleBar);
    // Width and height are bounded separately, so only a side that is too long shrinks.
    window->resize(window->size().boundedTo(room));
}

} // namespace quorvane
