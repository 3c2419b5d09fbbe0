#pragma once

#include <QTemporaryDir>
#include <memory>

namespace quorvane {

// Qt's GUI application looks into the user's runtime folder ($XDG_RUNTIME_DIR) while it
// starts, and warns on standard error when the variable is unset, as it is outside a desktop
// session (over ssh, from cron, on a build machine). Made before the application object, this
// gives such a run a private runtime folder of its own (mode 0700, removed at the end); a
// runtime folder the session provides is left as it is.
class RuntimeFolder {
public:
    RuntimeFolder();
    ~RuntimeFolder();
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;

private:
    std::unique_ptr<QTemporaryDir> m_private;
};

} // namespace quorvane
