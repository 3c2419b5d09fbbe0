#pragma once

class QWidget;

namespace quorvane {

// Places a window in the middle of its screen, outer frame included, keeping its size; a
// minimised or maximised window stays where it is. Every window calls it when it loads.
void CenterForm(QWidget* window);

// Shrinks a resizable window that is larger than the screen it opens on to what the screen can
// show, its frame and title bar included; a window that fits keeps its size.
void fitToScreen(QWidget* window);

} // namespace quorvane
