#pragma once
// A font-size button of the debugger window: each click makes the console and
// logger texts bigger (or smaller, with m_decrease) by m_sizeChange, stores the
// size in the settings, so it persists through the console settings file, and
// shows it on its label in the invariant culture (13.5, 14).

#include <memory>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/Label.h"
#include "framework/Essentials/Debugging/Settings/DebugSettings.h"

namespace Essentials::Debugging::Console {

class FontSizeChanger : public Engine::Component {
 public:
  FontSizeChanger() = default;
  ~FontSizeChanger() override;

  void ChangeSize();

  float SizeChange() const { return m_sizeChange; }
  bool Decrease() const { return m_decrease; }

  // ---- template wiring ----
  void SetDebugSettings(std::shared_ptr<Settings::DebugSettings> settings) {
    m_debugSettings = std::move(settings);
  }
  void SetCurrentSizeText(Engine::Label* label) { m_currentSizeText = label; }
  void AddFontToUpdate(Engine::Label* label) { m_fontsToUpdate.push_back(label); }
  void SetSizeChange(float change) { m_sizeChange = change; }
  void SetDecrease(bool decrease) { m_decrease = decrease; }

  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowCurrentSize();
  void Unbind();

  Engine::Ref<Engine::Label> m_currentSizeText;
  std::vector<Engine::Ref<Engine::Label>> m_fontsToUpdate;
  float m_sizeChange = 0.5f;
  bool m_decrease = false;
  Engine::Ref<Engine::Button> m_button;
  std::shared_ptr<Settings::DebugSettings> m_debugSettings;
};

}  // namespace Essentials::Debugging::Console
