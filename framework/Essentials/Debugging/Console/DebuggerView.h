#pragma once
// The debugger window: one per run, hidden at start, opened and closed with F3
// (or the "close" command), with a console tab and a logger tab. It wires its
// parts together when it wakes: the tabs, the size, position and font size from
// the settings, and the console view, which builds the console model; then it
// hides the window. Its parts must have woken before it (the logger tab listens
// from its own wake-up), so in the window's tree the view comes after them. The
// object above it stays alive across scene loads; a second window removes
// itself, so commands and entries always reach the first one.

#include <memory>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Input/KeyCode.h"
#include "engine/UI/ContentSizeFitter.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"
#include "framework/Essentials/Debugging/Console/IDebuggerView.h"
#include "framework/Essentials/Debugging/Settings/DebugSettings.h"

namespace Essentials::Debugging::Console {

class ConsoleView;
class LoggerView;
class ViewTab;

class DebuggerView : public Engine::Component, public IDebuggerView {
 public:
  static constexpr Engine::KeyCode OPEN_CONSOLE_KEY = Engine::KeyCode::F3;

  DebuggerView() = default;
  ~DebuggerView() override;

  // The live window, or null.
  static DebuggerView* Instance() { return s_instance.Get(); }
  // Whether OPEN_CONSOLE_KEY opens the window (on unless switched off; an open
  // window still closes with it).
  static void SetOpenKeyEnabled(bool enabled) { s_openKeyEnabled = enabled; }
  static bool OpenKeyEnabled() { return s_openKeyEnabled; }

  void OpenDebugger();
  void CloseDebugger() override;
  void ClearLoggerView() override;
  bool IsOpen() const { return m_debuggerIsOpen; }

  // Shows `tab`'s text and hides the others'; nothing when `tab` is not one of
  // this window's tabs.
  void FocusTab(ViewTab* tab);
  // Shows the newest lines. The layout work is done once, at the end of the
  // frame and only while the window is open, however many lines came in.
  void ScrollToBottom();
  // Size, position and font size from the settings.
  void UpdateViewFromSettings();

  Essentials::Debugging::Console::LoggerView* LoggerView() const { return m_loggerView.Get(); }
  Essentials::Debugging::Console::ConsoleView* ConsoleView() const { return m_consoleView.Get(); }
  const std::vector<Engine::Ref<ViewTab>>& ViewTabs() const { return m_viewTabs; }
  Engine::RectTransform* Content() const { return m_content.Get(); }
  Settings::DebugSettings* DebugSettings() const { return m_debugSettings.get(); }

  // ---- template wiring (before the window wakes) ----
  void SetDebugSettings(std::shared_ptr<Settings::DebugSettings> settings) {
    m_debugSettings = std::move(settings);
  }
  void SetLoggerView(Essentials::Debugging::Console::LoggerView* view);
  void SetConsoleView(Essentials::Debugging::Console::ConsoleView* view);
  void AddViewTabObject(Engine::GameObject* tabObject) { m_viewTabObjects.push_back(tabObject); }
  void SetConsoleLogText(Engine::Label* field, Engine::ContentSizeFitter* fitter);
  void SetTesselLogText(Engine::Label* field, Engine::ContentSizeFitter* fitter);
  void SetLogList(Engine::ContentSizeFitter* listFitter, Engine::ScrollRect* scrollRect);
  void SetContent(Engine::RectTransform* content) { m_content = content; }

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  bool OpenKeyPressedThisFrame() const;
  void ScrollToBottomNow();

  static inline Engine::Ref<DebuggerView> s_instance;
  static inline bool s_openKeyEnabled = true;

  Engine::Ref<Essentials::Debugging::Console::LoggerView> m_loggerView;
  Engine::Ref<Essentials::Debugging::Console::ConsoleView> m_consoleView;
  std::vector<Engine::Ref<Engine::GameObject>> m_viewTabObjects;
  Engine::Ref<Engine::Label> m_consoleLogTextField;
  Engine::Ref<Engine::ContentSizeFitter> m_consoleLogTextFitter;
  Engine::Ref<Engine::Label> m_tesselLogTextField;
  Engine::Ref<Engine::ContentSizeFitter> m_tesselLogTextFitter;
  Engine::Ref<Engine::ContentSizeFitter> m_logListFitter;
  Engine::Ref<Engine::ScrollRect> m_scrollRect;
  Engine::Ref<Engine::RectTransform> m_content;

  std::vector<Engine::Ref<ViewTab>> m_viewTabs;
  std::shared_ptr<Settings::DebugSettings> m_debugSettings;
  bool m_debuggerIsOpen = false;
  bool m_scrollPending = false;
  bool m_removed = false;  // a duplicate window that is going away
};

}  // namespace Essentials::Debugging::Console
