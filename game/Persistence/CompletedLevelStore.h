#pragma once
// The best (lowest) winning time of every won level, in seconds. The level
// selection reads it to show and open levels.

#include <cstdint>
#include <map>
#include <vector>

#include "framework/Essentials/Persistence/Interfaces/DataStore.h"
#include "game/Persistence/GameModule.h"

namespace Persistence {

class CompletedLevelStore : public Essentials::Persistence::Interfaces::DataStore {
 public:
  using Json = Essentials::Persistence::Json;
  static constexpr const char* kStoreClassName = "Persistence.CompletedLevelStore";
  static constexpr const char* kStoreModuleName = kGameModuleName;

  explicit CompletedLevelStore(Essentials::Persistence::SaveManager& saveManager)
      : DataStore(saveManager) {}

  // Stores `score` when the level has none yet or `score` is strictly lower;
  // returns whether it did.
  bool UpdateScore(std::int32_t level, float score);

  // {"0": 42.5, "2": 30.0}: one property per level, ascending.
  Json Serialize() override;
  // False (and nothing changes) for null. Otherwise the scores become the
  // object's; property names that are no integers, or values that are no
  // numbers, throw std::invalid_argument and change nothing.
  bool Deserialize(const Json* objectJson) override;

  // The scores in ascending order of level index (the indexes left out).
  std::vector<float> GetListOfScores() const;
  const std::map<std::int32_t, float>& Scores() const { return m_levelsScore; }

 private:
  std::map<std::int32_t, float> m_levelsScore;
};

}  // namespace Persistence
