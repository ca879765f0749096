#include "screenflow/MenuManager.h"

#include "engine/Core/GameObject.h"
#include "engine/Tween/Tweens.h"
#include "screenflow/SceneLoading/SceneLoader.h"

namespace Core {

void MenuManager::PlayGame() {
  SceneLoading::SceneLoader::LoadUsingLoadingScene(gameSceneName);
}

bool MenuManager::IsOpen(Engine::GameObject* area) {
  return area && area->ActiveInHierarchy();
}

void MenuManager::ToggleMenu(Engine::GameObject* area) {
  if (!area) return;
  Engine::Image* panel = menuPanel.Get();
  Engine::Ref<Engine::GameObject> areaRef = area;
  Engine::Ref<Engine::Image> panelRef = panel;
  auto fill = [panel](float to, std::function<void()> done) {
    if (!panel) {
      done();
      return;
    }
    Engine::Tweens::KillTweensOf(panel);
    Engine::Tweens::To([panel] { return panel->FillAmount(); },
                       [panel](float f) { panel->SetFillAmount(f); }, to, 0.5f)
        .SetTarget(panel)
        .OnComplete(std::move(done));
  };
  if (area->ActiveInHierarchy()) {
    area->SetActive(false);
    if (auto* border = m_sidebarBorder.Get()) border->SetActive(true);
    fill(0, [panelRef] {
      if (Engine::Image* p = panelRef.Get()) p->gameObject()->SetActive(false);
    });
  } else {
    if (auto* border = m_sidebarBorder.Get()) border->SetActive(false);
    if (panel) panel->gameObject()->SetActive(true);
    fill(1, [areaRef] {
      if (Engine::GameObject* a = areaRef.Get()) a->SetActive(true);
    });
  }
}

}  // namespace Core
