/*
 * Fills the three version numbers of the build into one text with dots.
 */
#include "versiontext.h"

#include "version.h"

namespace quorvane {

QString versionText()
{
    return QStringLiteral("Version %1.%2.%3")
        .arg(version::major)
        .arg(version::minor)
        .arg(version::revision);
}

} // namespace quorvane
