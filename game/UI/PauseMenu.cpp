#include "game/UI/PauseMenu.h"

#include "engine/Core/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Tween/Tweens.h"
#include "game/Gameplay/Levels/LevelController.h"
#include "game/Managers/LevelManager.h"
#include "screenflow/SceneLoading/SceneLoader.h"

PauseMenu::~PauseMenu() {
  if (m_listening)
    Engine::Application::FocusChanged().Remove(Engine::Bind(this, &PauseMenu::OnFocusChanged));
}

void PauseMenu::Awake() {
  menuCanvas = GetComponent<Engine::CanvasGroup>();
}

void PauseMenu::Start() {
  if (auto* group = menuCanvas.Get()) group->SetBlocksRaycasts(menuOpen);
}

void PauseMenu::OnEnable() {
  if (!m_listening) {
    Engine::Application::FocusChanged().Add(Engine::Bind(this, &PauseMenu::OnFocusChanged));
    m_listening = true;
  }
}

void PauseMenu::OnDisable() {
  if (m_listening) {
    Engine::Application::FocusChanged().Remove(Engine::Bind(this, &PauseMenu::OnFocusChanged));
    m_listening = false;
  }
}

void PauseMenu::OnFocusChanged(bool focused) {
  // A pupil who leaves the game finds it paused on return.
  if (!focused && !menuOpen && m_levelManager && !m_levelManager->LevelEnded()) OpenMenu(false);
}

void PauseMenu::Fill(Engine::Image* image, float to, float time, CallbackFunction done) {
  if (!image) {
    if (done) done();
    return;
  }
  Engine::Tweens::KillTweensOf(image);
  Engine::Tweens::To([image] { return image->FillAmount(); },
                     [image](float f) { image->SetFillAmount(f); }, to, time)
      .SetEase(Engine::Ease::OutQuint)
      .SetUpdate(true)
      .SetTarget(image)
      .OnComplete([done = std::move(done)] {
        if (done) done();
      });
}

void PauseMenu::ToggleMenu(bool DoNotChangeTimeScale) {
  if (!menuOpen) {
    OpenMenu(DoNotChangeTimeScale);
    return;
  }
  if (!DoNotChangeTimeScale) Engine::Time::SetTimeScale(1);
  Engine::Ref<PauseMenu> self = this;
  CloseAlert([self] {
    if (PauseMenu* menu = self.Get()) menu->CloseMenu(nullptr);
  });
}

void PauseMenu::OpenMenu(bool DoNotChangeTimeScale) {
  if (auto* b = pauseButton.Get())
    if (auto* image = b->GetComponent<Engine::Image>()) image->SetSprite(onButtonColor);
  m_menuPhase = Phase::Opening;
  // The dimming comes at once and takes the taps meant for the level beneath:
  // nothing of the level opens while the menu unrolls, only to freeze when the
  // time stops.
  if (auto* group = menuCanvas.Get()) group->SetBlocksRaycasts(true);
  ToggleMask(true);
  Engine::Ref<PauseMenu> self = this;
  Fill(m_menuBg.Get(), 1, m_menuTime, [self, DoNotChangeTimeScale] {
    PauseMenu* menu = self.Get();
    if (!menu) return;
    menu->m_menuPhase = Phase::Open;
    if (auto* content = menu->m_menuContent.Get()) content->SetActive(true);
    menu->menuOpen = true;
    if (!DoNotChangeTimeScale) Engine::Time::SetTimeScale(0);
  });
}

void PauseMenu::CloseMenu(CallbackFunction callback) {
  if (auto* content = m_menuContent.Get()) content->SetActive(false);
  if (auto* b = pauseButton.Get())
    if (auto* image = b->GetComponent<Engine::Image>()) image->SetSprite(offButtonColor);
  m_menuPhase = Phase::Closing;
  Engine::Ref<PauseMenu> self = this;
  Fill(m_menuBg.Get(), 0, m_menuTime, [self, callback = std::move(callback)] {
    PauseMenu* menu = self.Get();
    if (!menu) return;
    menu->m_menuPhase = Phase::Closed;
    if (auto* group = menu->menuCanvas.Get()) group->SetBlocksRaycasts(false);
    menu->menuOpen = false;
    menu->ToggleMask(false);
    if (callback) callback();
  });
}

void PauseMenu::OpenAlert() {
  // Only from the open menu's buttons; the level's time stays as the menu set it.
  if (m_menuPhase != Phase::Open) return;
  m_alertPhase = Phase::Opening;
  Engine::Ref<PauseMenu> self = this;
  Fill(m_alertBg.Get(), 1, m_alertTime, [self] {
    PauseMenu* menu = self.Get();
    if (!menu || menu->m_alertPhase != Phase::Opening) return;
    menu->m_alertPhase = Phase::Open;
    if (auto* content = menu->m_alertContent.Get()) content->SetActive(true);
  });
}

bool PauseMenu::AlertShown() const {
  auto* content = m_alertContent.Get();
  return content && content->ActiveSelf();
}

void PauseMenu::CloseAlert(CallbackFunction callback) {
  if (m_alertPhase == Phase::Closed) {
    if (callback) callback();
    return;
  }
  // Shown, or still unrolling, or already folding: it folds from where it is.
  if (auto* content = m_alertContent.Get()) content->SetActive(false);
  m_alertPhase = Phase::Closing;
  Engine::Ref<PauseMenu> self = this;
  Fill(m_alertBg.Get(), 0, m_alertTime, [self, callback = std::move(callback)] {
    PauseMenu* menu = self.Get();
    if (!menu) return;
    menu->m_alertPhase = Phase::Closed;
    if (callback) callback();
  });
}

void PauseMenu::BackMenu() {
  if (auto* msg = m_alertMsg.Get()) msg->SetText("Tem certeza que deseja sair desta fase?");
  if (auto* accept = m_alertAcceptBtn.Get()) {
    accept->OnClick().Clear();
    accept->OnClick().Add(Engine::Bind(this, &PauseMenu::BackToMenu));
  }
  OpenAlert();
}

void PauseMenu::ReloadLevel() {
  if (auto* msg = m_alertMsg.Get()) msg->SetText("Tem certeza que deseja reiniciar esta fase?");
  if (auto* accept = m_alertAcceptBtn.Get()) {
    accept->OnClick().Clear();
    accept->OnClick().Add(Engine::Bind(this, &PauseMenu::ReloadScene));
  }
  OpenAlert();
}

void PauseMenu::BackToMenu() {
  if (m_levelManager)
    if (auto* controller = m_levelManager->LevelController()) controller->ControllerDestroy();
  // The main menu's time runs.
  Engine::Time::SetTimeScale(1);
  Core::SceneLoading::SceneLoader::LoadUsingLoadingScene(m_menuScene);
}

void PauseMenu::DeclineAlert() {
  CloseAlert(nullptr);
}

void PauseMenu::ReloadScene() {
  if (m_levelManager) m_levelManager->RestartLevel();
}

void PauseMenu::ToggleMusic() {
  if (auto* s = m_switches.Get()) s->ToggleMusic();
}

void PauseMenu::ToggleSound() {
  if (auto* s = m_switches.Get()) s->ToggleSound();
}

void PauseMenu::ToggleMask(bool active) {
  if (auto* mask = _maskBg.Get()) mask->SetActive(active);
  if (auto* over = m_pauseOverMask.Get()) over->SetActive(active);
}

void PauseMenu::Back() {
  // One step back: an alert, shown or on its way, says no; else the menu.
  if (m_alertPhase == Phase::Open || m_alertPhase == Phase::Opening) {
    DeclineAlert();
  } else {
    ToggleMenu();
  }
}

void PauseMenu::RemapReferences(const Engine::CloneMap& map) {
  m_menuBg.Remap(map);
  m_alertBg.Remap(map);
  m_menuContent.Remap(map);
  m_alertContent.Remap(map);
  m_alertMsg.Remap(map);
  m_alertAcceptBtn.Remap(map);
  pauseButton.Remap(map);
  _maskBg.Remap(map);
  m_pauseOverMask.Remap(map);
  m_switches.Remap(map);
  menuCanvas.Remap(map);
}
