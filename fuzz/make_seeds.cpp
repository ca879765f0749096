// Writes the seeds that come from the game's own writers into the folder
// given: a player profile in each of its three forms (plain JSON, encrypted
// with the build's key, binary), so every run starts from files the game
// really writes. `scripts/fuzz.sh` runs it before fuzzing.

#include <filesystem>
#include <fstream>
#include <iostream>

#include "screenflow/SaveSystem/BinarySaveLoader.h"
#include "screenflow/SaveSystem/Encryption/Encryptor.h"
#include "screenflow/SaveSystem/JsonSaveLoader.h"
#include "screenflow/SaveSystem/Serialization/BinaryFormatter.h"

namespace fs = std::filesystem;
using namespace Core::SaveSystem;

namespace {

void Put(const fs::path& folder, const std::string& name, const std::string& bytes) {
  fs::create_directories(folder);
  std::ofstream(folder / name, std::ios::binary) << bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: fuzz_make_seeds FOLDER\n";
    return 2;
  }
  const fs::path root = argv[1];
  PlayerData fresh;
  PlayerData played;
  played.firstTime = false;
  played.playerName = "João Conceição";
  played.playerAge = "11";
  played.termsAccepted = true;
  played._BGMOn = false;
  played.tutorialPartsDone = {true, true, true, false, true, false, false};
  Encryption::Encryptor encryptor;
  Serialization::BinaryFormatter formatter;
  int k = 0;
  for (const PlayerData& profile : {fresh, played}) {
    const std::string json = JsonSaveLoader::ToJson(profile);
    const std::string name = "written-" + std::to_string(k++);
    Put(root / "profile_json", name, json);
    Put(root / "profile_encrypted", name, encryptor.Encrypt(json));
    Put(root / "profile_binary", name, formatter.Serialize(BinarySaveLoader::ToGraph(profile)));
  }
  return 0;
}
