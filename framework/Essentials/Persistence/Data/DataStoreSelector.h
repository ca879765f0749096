#pragma once
// Three names of a store and a choice index, for editors that pick a store.
// Nothing in the game uses it at run time.

#include <cstdint>
#include <string>

namespace Essentials::Persistence::Data {

class DataStoreSelector {
 public:
  DataStoreSelector() = default;
  DataStoreSelector(std::string fullName, std::string bigName, std::string shortName) {
    SetData(std::move(fullName), std::move(bigName), std::move(shortName));
  }
  void SetData(std::string fullName, std::string bigName, std::string shortName) {
    m_fullName = std::move(fullName);
    m_bigName = std::move(bigName);
    m_shortName = std::move(shortName);
  }
  const std::string& FullName() const { return m_fullName; }
  const std::string& BigName() const { return m_bigName; }
  const std::string& ShortName() const { return m_shortName; }
  std::int32_t ChoiceIndex() const { return m_choiceIndex; }
  void SetChoiceIndex(std::int32_t index) { m_choiceIndex = index; }

 private:
  std::string m_fullName;
  std::string m_bigName;
  std::string m_shortName;
  std::int32_t m_choiceIndex = 0;
};

}  // namespace Essentials::Persistence::Data
