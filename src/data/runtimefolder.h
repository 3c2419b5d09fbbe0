#pragma once

namespace quorvane {

// Qt's GUI application looks into the user's runtime folder ($XDG_RUNTIME_DIR) while it
// starts, and warns on standard error when the variable is unset, as it is outside a desktop
// session (over ssh, from cron, on a build machine). Called before the application object is
// made, this points such a run at a runtime folder of the user's own in the temporary folder,
// made readable by its owner only and kept for the next run. A runtime folder the session
// provides is left as it is, and so is a folder of that name that belongs to someone else or is
// a link: then Qt falls back and says so.
void provideRuntimeFolder();

} // namespace quorvane
