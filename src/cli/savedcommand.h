#pragma once

#include <memory>

namespace quorvane {
class AccessConverter;
class SavedGamesStore;
} // namespace quorvane

namespace quorvane::cli {

// Opens "output.mdb" of the working folder to read it, and never writes it: an Access file is
// read as it is (the program converts it when it opens the folder).
std::unique_ptr<SavedGamesStore> openWorkingSavedGames(AccessConverter& converter);

} // namespace quorvane::cli
