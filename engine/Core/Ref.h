#pragma once
// A weak reference to an engine object: it reads as null once the object has
// been destroyed, like a destroyed scene object compares equal to null.

#include <memory>

#include "engine/Core/Object.h"

namespace Engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* object) {        // NOLINT: implicit on purpose
    if (object) {
      m_ptr = object;
      m_life = object->Life();
    }
  }

  T* Get() const { return (m_life && m_life->object) ? m_ptr : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() {
    m_ptr = nullptr;
    m_life.reset();
  }
  // For instantiate: point a copied reference into the copy.
  void Remap(const CloneMap& map) { *this = Ref(map.Remap(Get())); }

 private:
  T* m_ptr = nullptr;
  std::shared_ptr<LifeToken> m_life;
};

// True when `object` is set and not yet destroyed.
inline bool IsAlive(const Object* object) {
  return object && object->Life() && object->Life()->object;
}

}  // namespace Engine
