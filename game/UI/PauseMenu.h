#pragma once
// The play scene's pause menu. The display's pause button (and Escape, the
// phone's back key, and the window losing focus) unrolls the menu and stops
// the level's time; the menu holds the music and sound switches, restarting
// the level and leaving to the main menu, the last two after a confirmation in
// a second unrolling panel, the alert. Both unroll by the fill of their
// backgrounds on unscaled time, so they move while the level is paused.
//
// The level stays paused while the alert unrolls and folds, and an alert still
// unrolling folds away with the menu: it never shows over a closed menu.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Render/Sprite.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "game/UI/AudioSwitches.h"

namespace Managers {
class LevelManager;
}

class PauseMenu : public Engine::Component {
  JUROS_COMPONENT(PauseMenu)
 public:
  using CallbackFunction = std::function<void()>;
  // Where each panel is: at rest folded or unrolled, or moving towards one.
  enum class Phase { Closed, Opening, Open, Closing };

  PauseMenu() = default;
  PauseMenu(const PauseMenu& other) = default;
  ~PauseMenu() override;

  Engine::Ref<Engine::Image> m_menuBg;
  Engine::Ref<Engine::Image> m_alertBg;
  Engine::Ref<Engine::GameObject> m_menuContent;
  Engine::Ref<Engine::GameObject> m_alertContent;
  Engine::Ref<Engine::Label> m_alertMsg;
  Engine::Ref<Engine::Button> m_alertAcceptBtn;
  Managers::LevelManager* m_levelManager = nullptr;
  Engine::Ref<Engine::Button> pauseButton;
  std::shared_ptr<Engine::Sprite> offButtonColor;
  std::shared_ptr<Engine::Sprite> onButtonColor;
  Engine::Ref<Engine::GameObject> _maskBg;
  // The pause button drawn over the mask, shown with it.
  Engine::Ref<Engine::GameObject> m_pauseOverMask;
  std::string m_menuScene = "MainMenu";
  float m_menuTime = 0.5f;
  float m_alertTime = 0.5f;
  // The music and sound switches (their buttons and pictures).
  Engine::Ref<UI::AudioSwitches> m_switches;
  bool menuOpen = false;
  Engine::Ref<Engine::CanvasGroup> menuCanvas;

  void ToggleMenu() { ToggleMenu(false); }
  void ToggleMenu(bool DoNotChangeTimeScale);
  void BackMenu();
  void ReloadLevel();
  void ToggleSound();
  void ToggleMusic();
  void DeclineAlert();
  void ToggleMask(bool active);
  void ReloadScene();
  // Escape and the back key: the alert says no, else the menu opens or closes.
  void Back();
  bool AlertShown() const;
  Phase MenuPhase() const { return m_menuPhase; }
  Phase AlertPhase() const { return m_alertPhase; }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void OpenMenu(bool DoNotChangeTimeScale);
  void CloseMenu(CallbackFunction callback);
  void OpenAlert();
  void CloseAlert(CallbackFunction callback);
  void BackToMenu();
  void OnFocusChanged(bool focused);
  void Fill(Engine::Image* image, float to, float time, CallbackFunction done);
  bool m_listening = false;
  Phase m_menuPhase = Phase::Closed;
  Phase m_alertPhase = Phase::Closed;
};
