#pragma once

#include <QStringList>
#include <QWidget>

// The names of the first count controls that Tab reaches from first, in order; hidden controls
// are passed over, as Tab passes over them.
inline QStringList tabStops(QWidget* first, qsizetype count)
{
    QStringList names;
    QWidget* widget = first;
    while (names.size() < count) {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(first->window()) &&
            !widget->objectName().startsWith("qt_"))
            names << widget->objectName();
        widget = widget->nextInFocusChain();
        if (widget == first)
            break;
    }
    return names;
}
