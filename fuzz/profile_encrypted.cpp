// The player profile as AES-encrypted, Base64-encoded JSON: the input is the
// file's text, decrypted with the build's key and read as the game does.

#include <exception>

#include "fuzz/FuzzSupport.h"
#include "screenflow/SaveSystem/Encryption/Encryptor.h"
#include "screenflow/SaveSystem/JsonSaveLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::Quiet();
  static Core::SaveSystem::Encryption::Encryptor s_encryptor;
  try {
    Core::SaveSystem::JsonSaveLoader::FromJson(s_encryptor.Decrypt(Fuzz::Text(data, size)));
  } catch (const std::exception&) {
    // What the profile manager catches: the file is kept aside, a new profile starts.
  }
  return 0;
}
