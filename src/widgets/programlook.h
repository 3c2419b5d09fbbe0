#pragma once

namespace quorvane {

// The program's name, icon and look: the Fusion style and an 8-point Arial, the font the
// windows are laid out for (Liberation Sans stands in on Linux). Call once the QApplication
// exists.
void setUpProgramLook();

} // namespace quorvane
