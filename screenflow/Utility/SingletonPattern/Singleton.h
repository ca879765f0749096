#pragma once
// Base of the application-wide managers. Each manager is a component on a
// template at "Singletons/<ClassName>" in the game's resources; the first
// GetInstance() copies the template into the current scene, keeps it across
// scene loads and calls Init() once. A destroyed instance is made again on the
// next request.

#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Resources.h"
#include "engine/Core/SceneManager.h"
#include "engine/Log/Debug.h"

namespace Core::Utility::SingletonPattern {

template <class T>
class Singleton : public Engine::Component {
 public:
  static T* Instance() { return s_instance.Get(); }

  static T* GetInstance() {
    if (T* live = s_instance.Get()) return live;
    const std::string name = Engine::ShortTypeName<T>();
    Engine::GameObject* prefab = Engine::Resources::LoadTemplate("Singletons/" + name);
    if (!prefab) {
      Engine::Debug::LogError("Missing Singleton at Resources/Singletons\n Prefab: " + name);
      return nullptr;
    }
    if (!prefab->GetComponent<T>())
      Engine::Debug::LogError("Prefab does not contain script " + name);
    Engine::GameObject* copy = Engine::Instantiate(prefab);
    s_instance = copy->GetComponent<T>();
    if (T* created = s_instance.Get()) {
      static_cast<Singleton*>(created)->Init();
    } else {
      Engine::Debug::LogError("No singleton found on resources folder at: Singletons/" + name +
                              ".asset");
    }
    return s_instance.Get();
  }

 protected:
  // Keeps the instance across scene loads and says so; overrides call this first.
  virtual void Init() {
    Engine::SceneManager::DontDestroyOnLoad(gameObject());
    Engine::Debug::Log("running");
  }

 private:
  static inline Engine::Ref<T> s_instance;
};

}  // namespace Core::Utility::SingletonPattern
