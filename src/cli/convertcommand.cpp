#include "command.h"

namespace quorvane::cli {

// Placeholder until the Access reader lands.
int runConvert(const QStringList&)
{
    return fail(QStringLiteral("convert is not built yet."));
}

} // namespace quorvane::cli
