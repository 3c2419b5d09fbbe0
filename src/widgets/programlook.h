#pragma once

#include <QIcon>

namespace quorvane {

// The program's icon, one picture for every window, in the sizes a window shows it.
QIcon programIcon();
// The program's logo, for a box of that size on a screen of that pixel density.
QPixmap programLogo(QSize box, qreal devicePixelRatio);

// The program's name, icon and look: the Fusion style and an 8-point Arial, the font the
// windows are laid out for (Liberation Sans stands in on Linux). Call once the QApplication
// exists.
void setUpProgramLook();

} // namespace quorvane
