#include "command.h"

namespace quorvane::cli {

// Placeholder until the Access reader lands.
int runTables(const QStringList&)
{
    return fail(QStringLiteral("tables is not built yet."));
}

} // namespace quorvane::cli
