#pragma once
// The console's commands: each id with its signatures in registration order, the
// ids in the order they were first registered. Ids are compared exactly.

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/Essentials/Debugging/Console/ConsoleCommand.h"

namespace Essentials::Debugging::Console {

class CommandTable {
 public:
  using Entry = std::pair<std::string, std::vector<ConsoleCommand>>;

  // The signatures of `id`, or null.
  const std::vector<ConsoleCommand>* Find(const std::string& id) const {
    auto it = m_index.find(id);
    return it == m_index.end() ? nullptr : &m_entries[it->second].second;
  }
  bool Contains(const std::string& id) const { return m_index.count(id) != 0; }

  // The signatures of `id`, created empty at the end when the id is new.
  std::vector<ConsoleCommand>& Signatures(const std::string& id) {
    auto [it, added] = m_index.try_emplace(id, m_entries.size());
    if (added) m_entries.emplace_back(id, std::vector<ConsoleCommand>{});
    return m_entries[it->second].second;
  }

  const std::vector<Entry>& Entries() const { return m_entries; }
  std::size_t Count() const { return m_entries.size(); }

 private:
  std::vector<Entry> m_entries;
  std::unordered_map<std::string, std::size_t> m_index;
};

}  // namespace Essentials::Debugging::Console
