#include "screenflow/SaveSystem/BinarySaveLoader.h"

#include <stdexcept>

#include "screenflow/SaveSystem/ProfileFile.h"

namespace Core::SaveSystem {

using namespace Serialization;

namespace {
// Object ids as the format's writer numbers them: the root first, then the
// library, then objects in the order they are met.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kNameId = 3;
constexpr std::int32_t kAgeId = 4;
constexpr std::int32_t kFlagsId = 5;

[[noreturn]] void WrongType(const char* member, const char* expected) {
  throw std::runtime_error(std::string("binary player profile member \"") + member + "\" is not " +
                           expected);
}

void ReadBool(const NrbfClass& record, const char* member, bool& into) {
  const NrbfValue* value = record.Find(member);
  if (!value) return;
  auto* p = std::get_if<NrbfPrimitive>(value);
  if (!p || p->type != PrimitiveType::Boolean) WrongType(member, "a boolean");
  into = p->boolean;
}

void ReadString(const NrbfGraph& graph, const NrbfClass& record, const char* member,
                std::string& into) {
  const NrbfValue* value = record.Find(member);
  if (!value) return;
  if (std::holds_alternative<NrbfNull>(*value)) {
    into.clear();
    return;
  }
  const NrbfObject* target = graph.Resolve(*value);
  auto* text = target ? std::get_if<std::string>(target) : nullptr;
  if (!text) WrongType(member, "a string");
  into = *text;
}
}  // namespace

NrbfGraph BinarySaveLoader::ToGraph(const PlayerData& data) {
  NrbfGraph graph;
  graph.rootId = kRootId;
  // Equal strings are one object, as the same string instance would be.
  const std::int32_t ageId = data.playerAge == data.playerName ? kNameId : kAgeId;
  graph.objects[kNameId] = data.playerName;
  graph.objects[ageId] = data.playerAge;

  std::vector<NrbfValue> flags(PlayerData::kTutorialParts);
  for (std::size_t i = 0; i < flags.size(); ++i)
    flags[i].emplace<NrbfPrimitive>(NrbfPrimitive::Boolean(data.tutorialPartsDone[i]));
  graph.objects[kFlagsId] = NrbfArray::OfPrimitives(PrimitiveType::Boolean, std::move(flags));

  NrbfClass record;
  record.name = kClassName;
  record.library = kLibraryName;
  auto add = [&record](const char* name, NrbfValue value) {
    record.members.push_back(NrbfMember{name, std::move(value)});
  };
  add("firstTime", NrbfPrimitive::Boolean(data.firstTime));
  add("playerName", NrbfReference{kNameId});
  add("playerAge", NrbfReference{ageId});
  add("termsAccepted", NrbfPrimitive::Boolean(data.termsAccepted));
  add("_BGMOn", NrbfPrimitive::Boolean(data._BGMOn));
  add("_SFXOn", NrbfPrimitive::Boolean(data._SFXOn));
  add("tutorialPartsDone", NrbfReference{kFlagsId});
  add("spikesCardShown", NrbfPrimitive::Boolean(data.spikesCardShown));
  add("doorsCardShown", NrbfPrimitive::Boolean(data.doorsCardShown));
  add("compoundDebtCardShown", NrbfPrimitive::Boolean(data.compoundDebtCardShown));
  graph.objects[kRootId] = std::move(record);
  return graph;
}

std::optional<PlayerData> BinarySaveLoader::FromGraph(const NrbfGraph& graph) {
  const NrbfObject* root = graph.Root();
  auto* record = root ? std::get_if<NrbfClass>(root) : nullptr;
  if (!record || record->name != kClassName) return std::nullopt;

  PlayerData data;
  ReadBool(*record, "firstTime", data.firstTime);
  ReadString(graph, *record, "playerName", data.playerName);
  ReadString(graph, *record, "playerAge", data.playerAge);
  ReadBool(*record, "termsAccepted", data.termsAccepted);
  ReadBool(*record, "_BGMOn", data._BGMOn);
  ReadBool(*record, "_SFXOn", data._SFXOn);
  ReadBool(*record, "spikesCardShown", data.spikesCardShown);
  ReadBool(*record, "doorsCardShown", data.doorsCardShown);
  ReadBool(*record, "compoundDebtCardShown", data.compoundDebtCardShown);
  if (const NrbfValue* value = record->Find("tutorialPartsDone");
      value && !std::holds_alternative<NrbfNull>(*value)) {
    const NrbfObject* target = graph.Resolve(*value);
    auto* flags = target ? std::get_if<NrbfArray>(target) : nullptr;
    if (!flags || flags->elementType != BinaryType::Primitive ||
        flags->primitiveType != PrimitiveType::Boolean || flags->lengths.size() != 1)
      WrongType("tutorialPartsDone", "an array of booleans");
    if (flags->elements.size() != PlayerData::kTutorialParts)
      throw std::runtime_error("binary player profile member \"tutorialPartsDone\" holds " +
                               std::to_string(flags->elements.size()) + " flags instead of " +
                               std::to_string(PlayerData::kTutorialParts));
    for (std::size_t i = 0; i < PlayerData::kTutorialParts; ++i)
      data.tutorialPartsDone[i] = std::get<NrbfPrimitive>(flags->elements[i]).boolean;
  }
  return data;
}

BinaryFormatter& BinarySaveLoader::GetFormatter() {
  if (!_formatter) _formatter.emplace();
  return *_formatter;
}

void BinarySaveLoader::Save(const PlayerData& data, const std::string& path) {
  ProfileFile::WriteAll(path, GetFormatter().Serialize(ToGraph(data)));
}

std::optional<PlayerData> BinarySaveLoader::Load(const std::string& path) {
  BinaryFormatter& formatter = GetFormatter();
  return FromGraph(formatter.Deserialize(ProfileFile::ReadAll(path)));
}

}  // namespace Core::SaveSystem
