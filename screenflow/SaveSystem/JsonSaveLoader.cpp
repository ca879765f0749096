#include "screenflow/SaveSystem/JsonSaveLoader.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "screenflow/SaveSystem/ProfileFile.h"

namespace Core::SaveSystem {

namespace {
using Json = nlohmann::ordered_json;

const Json* Field(const Json& object, const char* name, Json::value_t type, const char* typeName) {
  auto it = object.find(name);
  if (it == object.end()) return nullptr;
  // Integers and floats are never accepted for booleans or strings.
  if (it->type() != type)
    throw std::runtime_error(std::string("player profile field \"") + name + "\" is not " +
                             typeName);
  return &*it;
}

void ReadBool(const Json& object, const char* name, bool& into) {
  if (auto* v = Field(object, name, Json::value_t::boolean, "a boolean")) into = v->get<bool>();
}
void ReadString(const Json& object, const char* name, std::string& into) {
  if (auto* v = Field(object, name, Json::value_t::string, "a string"))
    into = v->get<std::string>();
}
}  // namespace

std::string JsonSaveLoader::ToJson(const PlayerData& data) {
  Json flags = Json::array();
  for (bool done : data.tutorialPartsDone) flags.push_back(done);
  Json json = Json::object();
  json["firstTime"] = data.firstTime;
  json["playerName"] = data.playerName;
  json["playerAge"] = data.playerAge;
  json["termsAccepted"] = data.termsAccepted;
  json["_BGMOn"] = data._BGMOn;
  json["_SFXOn"] = data._SFXOn;
  json["tutorialPartsDone"] = std::move(flags);
  json["spikesCardShown"] = data.spikesCardShown;
  json["doorsCardShown"] = data.doorsCardShown;
  json["compoundDebtCardShown"] = data.compoundDebtCardShown;
  // A name typed with broken UTF-8 is written with replacement characters
  // rather than failing the save.
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

PlayerData JsonSaveLoader::FromJson(const std::string& text) {
  Json json;
  try {
    json = Json::parse(text);
  } catch (const Json::exception& e) {
    throw std::runtime_error(std::string("player profile is not JSON: ") + e.what());
  }
  if (!json.is_object()) throw std::runtime_error("player profile is not a JSON object");

  PlayerData data;
  ReadBool(json, "firstTime", data.firstTime);
  ReadString(json, "playerName", data.playerName);
  ReadString(json, "playerAge", data.playerAge);
  ReadBool(json, "termsAccepted", data.termsAccepted);
  ReadBool(json, "_BGMOn", data._BGMOn);
  ReadBool(json, "_SFXOn", data._SFXOn);
  ReadBool(json, "spikesCardShown", data.spikesCardShown);
  ReadBool(json, "doorsCardShown", data.doorsCardShown);
  ReadBool(json, "compoundDebtCardShown", data.compoundDebtCardShown);
  if (auto* flags = Field(json, "tutorialPartsDone", Json::value_t::array, "an array")) {
    if (flags->size() != PlayerData::kTutorialParts)
      throw std::runtime_error("player profile field \"tutorialPartsDone\" holds " +
                               std::to_string(flags->size()) + " flags instead of " +
                               std::to_string(PlayerData::kTutorialParts));
    for (std::size_t i = 0; i < PlayerData::kTutorialParts; ++i) {
      if (!(*flags)[i].is_boolean())
        throw std::runtime_error("player profile field \"tutorialPartsDone\" holds a non-boolean");
      data.tutorialPartsDone[i] = (*flags)[i].get<bool>();
    }
  }
  return data;
}

Encryption::Encryptor& JsonSaveLoader::GetEncryptor() {
  if (!_encryptor) _encryptor.emplace();
  return *_encryptor;
}

void JsonSaveLoader::Save(const PlayerData& data, const std::string& path) {
  Encryption::Encryptor& encryptor = GetEncryptor();
  std::string text = ToJson(data);
  if (useEncryption) text = encryptor.Encrypt(text);
  ProfileFile::WriteAll(path, text);
}

std::optional<PlayerData> JsonSaveLoader::Load(const std::string& path) {
  Encryption::Encryptor& encryptor = GetEncryptor();
  std::string text = ProfileFile::ReadAll(path);
  if (useEncryption) text = encryptor.Decrypt(text);
  return FromJson(text);
}

}  // namespace Core::SaveSystem
