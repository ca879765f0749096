/*
 * Keeps one lowest time per level index and converts the table to and from a JSON object keyed by
 * the index as text. Loading replaces the whole table, while UpdateScore changes one entry at a
 * time.
 */
#include "game/Persistence/CompletedLevelStore.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace Persistence {

bool CompletedLevelStore::UpdateScore(std::int32_t level, float score) {
  auto it = m_levelsScore.find(level);
  // An equal time counts as no improvement: with 42.5 stored, 42.5 returns false and 42.4 replaces
  // it.
  if (it != m_levelsScore.end() && it->second <= score) return false;
  m_levelsScore[level] = score;
  return true;
}

CompletedLevelStore::Json CompletedLevelStore::Serialize() {
  Json scores = Json::object();
  for (const auto& [level, score] : m_levelsScore) scores[std::to_string(level)] = score;
  return scores;
}

bool CompletedLevelStore::Deserialize(const Json* objectJson) {
  if (!objectJson) return false;
  std::map<std::int32_t, float> scores;
  for (const auto& [name, value] : objectJson->items()) {
    std::int32_t level = 0;
    const char* end = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(name.data(), end, level);
    // The whole name must be a number that fits: "12a" stops before the end and "99999999999" is
    // out of range, so both throw.
    if (name.empty() || ec != std::errc() || ptr != end)
      throw std::invalid_argument("The score section holds \"" + name +
                                  "\", which is not a level index");
    if (!value.is_number())
      throw std::invalid_argument("The score of level " + name + " is not a number");
    scores[level] = value.get<float>();
  }
  // Reached only when every entry has passed, so a throw above leaves the cache and the scores as
  // they were.
  dataStoreCache = *objectJson;
  m_levelsScore = std::move(scores);
  return true;
}

std::vector<float> CompletedLevelStore::GetListOfScores() const {
  std::vector<float> list;
  list.reserve(m_levelsScore.size());
  for (const auto& [level, score] : m_levelsScore) list.push_back(score);
  return list;
}

}  // namespace Persistence
