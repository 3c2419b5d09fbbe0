#include "runtimefolder.h"

#include <QDir>

namespace quorvane {

namespace {
const char variable[] = "XDG_RUNTIME_DIR";
}

RuntimeFolder::RuntimeFolder()
{
    if (!qEnvironmentVariableIsEmpty(variable))
        return;
    // QTemporaryDir makes the folder readable by its owner only, as a runtime folder must be.
    auto folder =
        std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/quorvane-run-XXXXXX"));
    if (!folder->isValid())
        return; // Qt falls back to a folder of its own, with its warning.
    qputenv(variable, QFile::encodeName(folder->path()));
    m_private = std::move(folder);
}

RuntimeFolder::~RuntimeFolder()
{
    if (m_private)
        qunsetenv(variable);
}

} // namespace quorvane
