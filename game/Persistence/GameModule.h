#pragma once

namespace Persistence {

// The game's code module: the second half of the game stores' keys in the save
// file ("Persistence.LevelStore, Juros.Game"). Files are only exchanged between
// builds that use the same name.
inline constexpr const char* kGameModuleName = "Juros.Game";

}  // namespace Persistence
