#pragma once

#include <QString>
#include <QStringList>

namespace quorvane {

// What the desktop program was asked for on its command line: "quorvane [FOLDER]", or only
// its help or its version.
struct ProgramArguments {
    bool help = false;
    bool version = false;
    // The week folder named, absolute; the folder of a file named (a football.drb); empty when
    // none is named or the arguments do not fit.
    QString folder;
    // Why the arguments do not fit; empty when they do.
    QString error;
};

// arguments holds the program's name first, as main's argv does. The options QApplication
// takes for itself ("-platform offscreen", "-style=Fusion", ...) are passed over, so the
// arguments are read whole before there is a QApplication, and so a display.
ProgramArguments parseProgramArguments(const QStringList& arguments);

// What "quorvane --help" prints.
QString programHelpText();

} // namespace quorvane
