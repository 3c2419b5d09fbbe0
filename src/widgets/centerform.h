#pragma once

class QWidget;

namespace quorvane {

// Places a window in the middle of its screen, outer frame included, keeping its size; a
// minimised or maximised window stays where it is. Every window calls it when it loads.
void CenterForm(QWidget* window);

} // namespace quorvane
