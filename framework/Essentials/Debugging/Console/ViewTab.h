#pragma once
// One tab of the debugger window, on the tab's button: a click focuses it, which
// shows its text field and colours its label with the selected colour; the
// other tabs hide theirs and take the unselected colour.

#include <memory>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/Label.h"
#include "framework/Essentials/Debugging/Settings/DebugSettings.h"

namespace Essentials::Debugging::Console {

class DebuggerView;

class ViewTab : public Engine::Component {
 public:
  ViewTab() = default;
  ~ViewTab() override;

  // Reads the settings and makes a click on the button focus this tab.
  void InitializeTab();
  void SelectTab();
  void DeselectTab();
  bool IsSelected() const { return m_selected; }

  Engine::Label* TargetTextField() const { return m_targetTextField.Get(); }
  Engine::Label* ButtonText() const { return m_buttonText.Get(); }

  // ---- template wiring ----
  void SetDebugSettings(std::shared_ptr<Settings::DebugSettings> settings) {
    m_settings = std::move(settings);
  }
  void SetDebuggerView(DebuggerView* view);
  void SetTargetTextField(Engine::Label* field) { m_targetTextField = field; }
  void SetButtonText(Engine::Label* label) { m_buttonText = label; }

  void OnDestroy() override;

 private:
  void OnClicked();
  void Unbind();

  Engine::Ref<DebuggerView> m_debuggerView;
  Engine::Ref<Engine::Label> m_targetTextField;
  Engine::Ref<Engine::Label> m_buttonText;
  Engine::Ref<Engine::Button> m_button;
  std::shared_ptr<Settings::DebugSettings> m_settings;
  bool m_selected = false;
};

}  // namespace Essentials::Debugging::Console
