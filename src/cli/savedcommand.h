#pragma once

#include <memory>

namespace quorvane {
class AccessConverter;
class SavedGamesStore;
} // namespace quorvane

namespace quorvane::cli {

// Opens "output.mdb" of the working folder to read it, as the program opens the folder: under
// its lock, once what a killed process left there is finished or taken back (a change of the
// saved games left unfinished is rolled back). It never writes the saved games: an Access file
// is read as it is (the program converts it when it opens the folder).
std::unique_ptr<SavedGamesStore> openWorkingSavedGames(AccessConverter& converter);

} // namespace quorvane::cli
