#pragma once
// Base of everything the engine can destroy and find: scene objects, their
// components and data assets. Each object has a name, a process-unique id and a
// life token that weak references (Engine::Ref) watch.

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>

namespace Engine {

class Object;

// Shared between an object and the weak references to it; `object` is cleared
// when the object is really destroyed.
struct LifeToken {
  Object* object = nullptr;
};

class Object {
 public:
  Object();
  explicit Object(std::string name);
  // A copy is a new object: same name, new id, its own life token.
  Object(const Object& other);
  Object& operator=(const Object& other);
  virtual ~Object();

  // A component's name is its object's name.
  virtual const std::string& Name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  std::uint64_t InstanceId() const { return m_instanceId; }
  const std::shared_ptr<LifeToken>& Life() const { return m_life; }

  // Short class name without namespace, used in messages.
  virtual std::string TypeName() const;

  // Scene objects and components are destroyed at the end of the frame; data
  // assets have no frame and are only forgotten. Null is ignored.
  static void Destroy(Object* object);

 protected:
  virtual void RequestDestroy() {}

 private:
  std::string m_name;
  std::uint64_t m_instanceId;
  std::shared_ptr<LifeToken> m_life;
};

// Short class name of a type, without namespaces: "Engine::Transform" -> "Transform".
std::string ShortTypeName(const std::type_info& type);
template <class T>
std::string ShortTypeName() {
  return ShortTypeName(typeid(T));
}

// Maps originals to their copies while a tree is instantiated, so that a copied
// component can point its internal references into the copy.
class CloneMap {
 public:
  void Add(const Object* original, Object* copy) { m_map[original] = copy; }
  // The copy of `original` when it was part of the copied tree, else `original`.
  template <class T>
  T* Remap(T* original) const {
    if (!original) return nullptr;
    auto it = m_map.find(original);
    return it == m_map.end() ? original : dynamic_cast<T*>(it->second);
  }

 private:
  std::unordered_map<const Object*, Object*> m_map;
};

}  // namespace Engine
