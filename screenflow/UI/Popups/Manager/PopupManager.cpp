#include "screenflow/UI/Popups/Manager/PopupManager.h"

namespace Core::UI::Popups {

void PopupManager::Init() {
  Singleton::Init();
  EnsureCache();
  if (popupsBuilder) popupsBuilder(*gameObject());
}

void PopupManager::EnsureCache() {
  if (!lRUCache) lRUCache.emplace(cacheSize);
}

bool PopupManager::IsAlive(const GenericPopup* popup) const {
  auto it = m_cachedRefs.find(popup);
  return it != m_cachedRefs.end() && it->second.Get() == popup;
}

void PopupManager::Remember(GenericPopup* popup) {
  // Forget references to popups that are gone, so the table stays small.
  for (auto it = m_cachedRefs.begin(); it != m_cachedRefs.end();) {
    if (!it->second) {
      it = m_cachedRefs.erase(it);
    } else {
      ++it;
    }
  }
  m_cachedRefs[popup] = Engine::Ref<GenericPopup>(popup);
}

std::vector<GenericPopup*> PopupManager::OpenPopups() const {
  std::vector<GenericPopup*> out;
  for (const auto& ref : _popups)
    if (GenericPopup* p = ref.Get()) out.push_back(p);
  return out;
}

GenericPopup* PopupManager::TopPopup() const {
  for (auto it = _popups.rbegin(); it != _popups.rend(); ++it)
    if (GenericPopup* p = it->Get()) return p;
  return nullptr;
}

void PopupManager::RemapReferences(const Engine::CloneMap&) {
  // A copy starts with an empty stack and cache of its own.
  _popups.clear();
  lRUCache.reset();
  m_cachedRefs.clear();
}

}  // namespace Core::UI::Popups
