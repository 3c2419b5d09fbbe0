#pragma once

#include <QString>

namespace quorvane {

// "Version 1.2.1": major, minor and revision of the build, each as a plain decimal number.
QString versionText();

} // namespace quorvane
