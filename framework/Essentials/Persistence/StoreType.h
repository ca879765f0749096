#pragma once
// A store class as a value: its store key, its type and how to make one. C++
// has no class objects, so the registry and the save manager hold these.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "framework/Essentials/Persistence/Interfaces/DataStore.h"

namespace Essentials::Persistence {

class StoreType {
 public:
  using Factory = std::function<std::unique_ptr<Interfaces::DataStore>(SaveManager&)>;

  // The one StoreType of the store class S (see DataStore for what S declares).
  template <class S>
  static const StoreType& Of() {
    static const StoreType s_type(S::kStoreClassName, S::kStoreModuleName, typeid(S),
                                  [](SaveManager& manager) -> std::unique_ptr<Interfaces::DataStore> {
                                    return std::make_unique<S>(manager);
                                  });
    return s_type;
  }

  // "Namespace.Class, Module": the store's name in the manager and in the file.
  const std::string& Key() const { return m_key; }
  // "Namespace.Class".
  const std::string& FullName() const { return m_fullName; }
  std::type_index Type() const { return m_type; }
  std::unique_ptr<Interfaces::DataStore> Create(SaveManager& manager) const {
    return m_factory(manager);
  }
  bool operator==(const StoreType& other) const { return m_type == other.m_type; }

 private:
  StoreType(std::string fullName, const std::string& module, std::type_index type, Factory factory)
      : m_key(fullName + ", " + module),
        m_fullName(std::move(fullName)),
        m_type(type),
        m_factory(std::move(factory)) {}

  std::string m_key;
  std::string m_fullName;
  std::type_index m_type;
  Factory m_factory;
};

}  // namespace Essentials::Persistence
