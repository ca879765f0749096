#include "framework/Essentials/Debugging/Console/DebuggerView.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "engine/Input/Input.h"
#include "engine/Log/Debug.h"
#include "engine/UI/ContentSizeFitter.h"
#include "engine/UI/Label.h"
#include "engine/UI/LayoutRebuilder.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"
#include "framework/Essentials/Debugging/Console/ConsoleView.h"
#include "framework/Essentials/Debugging/Console/LoggerView.h"
#include "framework/Essentials/Debugging/Console/ViewTab.h"

namespace Essentials::Debugging::Console {
namespace {

// The object the window lives under: its parent, or itself at the root.
Engine::GameObject* WindowRoot(const Engine::Component& view) {
  Engine::Transform* parent = view.transform()->Parent();
  return parent ? parent->gameObject() : view.gameObject();
}

void RebuildLayout(Engine::ContentSizeFitter* fitter) {
  if (auto* rect = dynamic_cast<Engine::RectTransform*>(fitter->transform())) {
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
  }
}

}  // namespace

DebuggerView::~DebuggerView() {
  if (s_instance.Get() == this) s_instance.Reset();
}

void DebuggerView::SetLoggerView(Essentials::Debugging::Console::LoggerView* view) {
  m_loggerView = view;
}

void DebuggerView::SetConsoleView(Essentials::Debugging::Console::ConsoleView* view) {
  m_consoleView = view;
}

void DebuggerView::SetConsoleLogText(Engine::Label* field, Engine::ContentSizeFitter* fitter) {
  m_consoleLogTextField = field;
  m_consoleLogTextFitter = fitter;
}

void DebuggerView::SetTesselLogText(Engine::Label* field, Engine::ContentSizeFitter* fitter) {
  m_tesselLogTextField = field;
  m_tesselLogTextFitter = fitter;
}

void DebuggerView::SetLogList(Engine::ContentSizeFitter* listFitter,
                              Engine::ScrollRect* scrollRect) {
  m_logListFitter = listFitter;
  m_scrollRect = scrollRect;
}

void DebuggerView::Awake() {
  if (DebuggerView* first = s_instance.Get(); first && first != this) {
    m_removed = true;
    Engine::Object::Destroy(WindowRoot(*this));
    return;
  }
  s_instance = this;
  if (!m_debugSettings) m_debugSettings = Settings::DebugSettings::GetDebugSettings();

  m_viewTabs.clear();
  for (const Engine::Ref<Engine::GameObject>& tabObject : m_viewTabObjects) {
    Engine::GameObject* object = tabObject.Get();
    ViewTab* tab = object ? object->GetComponent<ViewTab>() : nullptr;
    if (!tab) continue;
    tab->InitializeTab();
    m_viewTabs.push_back(tab);
  }

  UpdateViewFromSettings();

  if (m_viewTabs.empty()) {
    Engine::Debug::LogWarning("Debugger View Tabs couldn't be initialized for some reason");
  } else {
    FocusTab(m_viewTabs.front().Get());
  }

  if (auto* consoleView = m_consoleView.Get()) consoleView->InitializeConsoleView();

  CloseDebugger();
  Engine::SceneManager::DontDestroyOnLoad(WindowRoot(*this));
}

void DebuggerView::OnDestroy() {
  if (s_instance.Get() == this) s_instance.Reset();
}

bool DebuggerView::OpenKeyPressedThisFrame() const {
  if (Engine::Input::KeyboardEnabled()) return Engine::Input::GetKeyDown(OPEN_CONSOLE_KEY);
  // The console's own field turns the keyboard off for the game while it is
  // typed in; the window's key still has to close the window then.
  for (const Engine::KeyboardInput& key : Engine::Input::KeyboardEvents()) {
    if (key.kind == Engine::KeyboardInput::Kind::KeyDown && key.key == OPEN_CONSOLE_KEY &&
        !key.repeat) {
      return true;
    }
  }
  return false;
}

void DebuggerView::Update() {
  if (m_removed || (!s_openKeyEnabled && !m_debuggerIsOpen) || !OpenKeyPressedThisFrame()) return;
  if (m_debuggerIsOpen) {
    CloseDebugger();
  } else {
    OpenDebugger();
  }
}

void DebuggerView::LateUpdate() {
  if (m_scrollPending && m_debuggerIsOpen) ScrollToBottomNow();
}

void DebuggerView::OpenDebugger() {
  if (auto* content = m_content.Get()) content->gameObject()->SetActive(true);
  m_debuggerIsOpen = true;
  // Lines that came in while hidden were not laid out.
  m_scrollPending = true;
}

void DebuggerView::CloseDebugger() {
  if (auto* content = m_content.Get()) content->gameObject()->SetActive(false);
  m_debuggerIsOpen = false;
}

void DebuggerView::ClearLoggerView() {
  if (auto* loggerView = m_loggerView.Get()) loggerView->ClearLog();
}

void DebuggerView::FocusTab(ViewTab* tab) {
  if (!tab) return;
  bool known = false;
  for (const Engine::Ref<ViewTab>& candidate : m_viewTabs) known = known || candidate == tab;
  if (!known) return;
  for (const Engine::Ref<ViewTab>& candidate : m_viewTabs) {
    ViewTab* each = candidate.Get();
    if (!each) continue;
    if (each == tab) {
      each->SelectTab();
    } else {
      each->DeselectTab();
    }
  }
  ScrollToBottom();
}

void DebuggerView::ScrollToBottom() {
  m_scrollPending = true;
}

void DebuggerView::ScrollToBottomNow() {
  m_scrollPending = false;
  Engine::ContentSizeFitter* consoleFitter = m_consoleLogTextFitter.Get();
  Engine::ContentSizeFitter* loggerFitter = m_tesselLogTextFitter.Get();
  Engine::ContentSizeFitter* listFitter = m_logListFitter.Get();
  if (!consoleFitter || !loggerFitter || !listFitter) return;
  // The texts first, then the list that holds them, so the list's height is
  // that of the text it shows now.
  RebuildLayout(consoleFitter);
  RebuildLayout(loggerFitter);
  RebuildLayout(listFitter);
  if (auto* scrollRect = m_scrollRect.Get()) scrollRect->SetNormalizedPosition({0, 0});
}

void DebuggerView::UpdateViewFromSettings() {
  if (!m_debugSettings) return;
  if (auto* content = m_content.Get()) {
    content->SetSizeDelta(m_debugSettings->ConsoleSize());
    content->SetAnchoredPosition(m_debugSettings->ConsolePosition());
  }
  const float fontSize = m_debugSettings->FontSize();
  if (auto* field = m_consoleLogTextField.Get()) field->SetFontSize(fontSize);
  if (auto* field = m_tesselLogTextField.Get()) field->SetFontSize(fontSize);
}

}  // namespace Essentials::Debugging::Console
