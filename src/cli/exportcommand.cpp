#include "command.h"

namespace quorvane::cli {

// Placeholder until the Access reader lands.
int runExport(const QStringList&)
{
    return fail(QStringLiteral("export is not built yet."));
}

} // namespace quorvane::cli
