#pragma once

#include <memory>

namespace quorvane {
class AccessConverter;
class SavedGamesStore;
} // namespace quorvane

namespace quorvane::cli {

// Opens "output.mdb" of the working folder the way the program does, so an Access file is
// converted here if nothing has converted it yet; says so on standard error when that happens.
std::unique_ptr<SavedGamesStore> openWorkingSavedGames(AccessConverter& converter);

} // namespace quorvane::cli
