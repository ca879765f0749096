#pragma once
// The one way popups are shown and closed. A popup is found by its class: first
// among the most recently used popups (a small cache), else by a search of
// every loaded object, active or not. Shown popups go on a stack; closing pops
// the top one, which must be of the class asked for.
//
// The popups themselves live wherever their objects were built: in a scene, or
// under the manager's own object (the game builds its menu popups there, so
// they outlive scene loads). `popupsBuilder`, when set on the template, builds
// them under the manager when it is created.
//
//   PopupManager::GetInstance()->ShowPopup<ConfirmationPopup>()->SetText("...");

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Core/World.h"
#include "engine/Log/Debug.h"
#include "screenflow/UI/Popups/GenericPopup.h"
#include "screenflow/Utility/Cache/LRUCache.h"
#include "screenflow/Utility/SingletonPattern/Singleton.h"

namespace Core::UI::Popups {

class PopupManager : public Utility::SingletonPattern::Singleton<PopupManager> {
  JUROS_COMPONENT(PopupManager)
 public:
  // Capacity of the cache of recently used popups.
  int cacheSize = 8;
  // Builds popups under the manager's object when the manager is created.
  std::function<void(Engine::GameObject& manager)> popupsBuilder;

  // Finds the popup of class T, puts it on the stack, draws it above its
  // sibling popups and shows it. Null (and "Popup not found!" logged) when
  // there is none.
  template <class T>
  T* ShowPopup();
  // Pops the top popup, which must be a T, and hides it. Null with an empty
  // stack. Throws std::logic_error when the top popup is of another class (the
  // stack is then left as it was).
  template <class T>
  T* ClosePopup();
  // The popup of class T without showing it, or null.
  template <class T>
  T* GetPopup();

  bool AlreadyShownBrightnessPopup() const { return _brightnessShown; }
  void BrightnessPopupShowed() { _brightnessShown = true; }

  // The popups on the stack, the top one last (destroyed ones left out).
  std::vector<GenericPopup*> OpenPopups() const;
  GenericPopup* TopPopup() const;
  // The cache, once made.
  const Utility::Cache::LRUCache<GenericPopup>* Cache() const {
    return lRUCache ? &*lRUCache : nullptr;
  }

  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void Init() override;

 private:
  void EnsureCache();
  bool IsAlive(const GenericPopup* popup) const;
  void Remember(GenericPopup* popup);

  std::vector<Engine::Ref<GenericPopup>> _popups;
  bool _brightnessShown = false;
  std::optional<Utility::Cache::LRUCache<GenericPopup>> lRUCache;
  // Weak references to the cached popups: an entry whose object is gone is
  // never looked at.
  std::unordered_map<const GenericPopup*, Engine::Ref<GenericPopup>> m_cachedRefs;
};

template <class T>
T* PopupManager::GetPopup() {
  EnsureCache();
  T* popup =
      lRUCache->FindEntryOfType<T>([this](const GenericPopup* entry) { return IsAlive(entry); });
  if (!popup) {
    auto found = Engine::World::FindObjectsOfType<T>(true);
    if (found.empty()) {
      Engine::Debug::LogError("Popup not found!");
      return nullptr;
    }
    popup = found.front();
  }
  Remember(popup);
  lRUCache->Access(popup);
  return popup;
}

template <class T>
T* PopupManager::ShowPopup() {
  T* popup = GetPopup<T>();
  if (!popup) return nullptr;
  Engine::Debug::Log(popup->Name());
  _popups.emplace_back(popup);
  popup->transform()->SetAsLastSibling();
  popup->Show();
  return popup;
}

template <class T>
T* PopupManager::ClosePopup() {
  while (!_popups.empty() && !_popups.back()) _popups.pop_back();  // destroyed with a scene
  if (_popups.empty()) return nullptr;
  GenericPopup* top = _popups.back().Get();
  T* popup = dynamic_cast<T*>(top);
  if (!popup)
    throw std::logic_error("ClosePopup<" + Engine::ShortTypeName<T>() + ">: the popup on top is " +
                           top->TypeName());
  _popups.pop_back();
  popup->Hide();
  return popup;
}

}  // namespace Core::UI::Popups
