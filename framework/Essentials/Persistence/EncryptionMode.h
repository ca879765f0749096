#pragma once

namespace Essentials::Persistence {

// How the save file's JSON text is stored: as it is, or as Base64 of it.
enum class EncryptionMode { NoEncryption = 0, Binarize = 1 };

}  // namespace Essentials::Persistence
