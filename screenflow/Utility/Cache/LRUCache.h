#pragma once
// A most-recently-used list of object references with a size limit. Evicting
// an entry only drops the reference.

#include <algorithm>
#include <stdexcept>
#include <typeinfo>
#include <vector>

namespace Core::Utility::Cache {

template <class T>
class LRUCache {
 public:
  // Throws std::invalid_argument when `size` is below 1.
  explicit LRUCache(int size) { SetSize(size); }

  // The list is not trimmed; the next Access of a new item evicts one entry.
  void SetSize(int size) {
    if (size < 1) throw std::invalid_argument("LRUCache size must be at least 1");
    _maxSize = size;
  }

  // The entry that is the same object as `item` (identity), or null.
  T* Find(const T* item) const {
    for (T* e : _entries)
      if (e == item) return e;
    return nullptr;
  }

  // The most recently used entry whose run-time class is exactly S.
  template <class S>
  S* FindEntryOfType() const {
    for (T* e : _entries)
      if (e && typeid(*e) == typeid(S)) return static_cast<S*>(e);
    return nullptr;
  }

  // The same, looking only at entries for which `usable(entry)` holds; the
  // others are never dereferenced (an owner can skip entries whose objects
  // are gone).
  template <class S, class Usable>
  S* FindEntryOfType(Usable&& usable) const {
    for (T* e : _entries)
      if (e && usable(static_cast<const T*>(e)) && typeid(*e) == typeid(S))
        return static_cast<S*>(e);
    return nullptr;
  }

  bool IsCacheFull() const { return static_cast<int>(_entries.size()) >= _maxSize; }

  // Makes `item` the most recently used entry, evicting the least recently used
  // one when a new item finds the cache full.
  T* Access(T* item) {
    auto it = std::find(_entries.begin(), _entries.end(), item);
    if (it != _entries.end()) {
      _entries.erase(it);
    } else if (static_cast<int>(_entries.size()) >= _maxSize) {
      _entries.pop_back();
    }
    _entries.insert(_entries.begin(), item);
    return item;
  }

  const std::vector<T*>& Entries() const { return _entries; }
  int MaxSize() const { return _maxSize; }

 private:
  std::vector<T*> _entries;
  int _maxSize = 1;
};

}  // namespace Core::Utility::Cache
