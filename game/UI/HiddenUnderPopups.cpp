#include "game/UI/HiddenUnderPopups.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "screenflow/UI/Popups/GenericPopup.h"
#include "screenflow/UI/Popups/Manager/PopupManager.h"

namespace UI {

bool HiddenUnderPopups::Covered() const {
  if (auto* manager = Core::UI::Popups::PopupManager::Instance()) {
    auto* top = manager->TopPopup();
    if (top && top->gameObject()->ActiveInHierarchy()) return true;
  }
  return !m_coveringScene.empty() && Engine::SceneManager::GetSceneByName(m_coveringScene);
}

void HiddenUnderPopups::Awake() {
  m_group = gameObject()->GetComponent<Engine::CanvasGroup>();
  if (!m_group) m_group = gameObject()->AddComponent<Engine::CanvasGroup>();
}

void HiddenUnderPopups::LateUpdate() {
  const bool covered = Covered();
  if (covered == m_hidden || !m_group) return;
  m_hidden = covered;
  m_group->SetAlpha(covered ? 0.0f : 1.0f);
  m_group->SetInteractable(!covered);
  m_group->SetBlocksRaycasts(!covered);
}

void HiddenUnderPopups::RemapReferences(const Engine::CloneMap& map) {
  m_group = map.Remap(m_group);
}

}  // namespace UI
