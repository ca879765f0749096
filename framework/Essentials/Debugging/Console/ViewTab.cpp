#include "framework/Essentials/Debugging/Console/ViewTab.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Label.h"
#include "framework/Essentials/Debugging/Console/DebuggerView.h"

namespace Essentials::Debugging::Console {

ViewTab::~ViewTab() {
  Unbind();
}

void ViewTab::SetDebuggerView(DebuggerView* view) {
  m_debuggerView = view;
}

void ViewTab::InitializeTab() {
  if (!m_settings) m_settings = Settings::DebugSettings::GetDebugSettings();
  if (m_button) return;
  m_button = GetComponent<Engine::Button>();
  if (auto* button = m_button.Get()) button->OnClick().Add(Engine::Bind(this, &ViewTab::OnClicked));
}

void ViewTab::OnDestroy() {
  Unbind();
}

void ViewTab::Unbind() {
  if (auto* button = m_button.Get()) {
    button->OnClick().Remove(Engine::Bind(this, &ViewTab::OnClicked));
  }
  m_button.Reset();
}

void ViewTab::OnClicked() {
  if (auto* debuggerView = m_debuggerView.Get()) debuggerView->FocusTab(this);
}

void ViewTab::SelectTab() {
  m_selected = true;
  if (auto* field = m_targetTextField.Get()) field->gameObject()->SetActive(true);
  if (auto* label = m_buttonText.Get(); label && m_settings) {
    label->SetColor(m_settings->SelectedColor());
  }
}

void ViewTab::DeselectTab() {
  m_selected = false;
  if (auto* field = m_targetTextField.Get()) field->gameObject()->SetActive(false);
  if (auto* label = m_buttonText.Get(); label && m_settings) {
    label->SetColor(m_settings->UnselectedColor());
  }
}

}  // namespace Essentials::Debugging::Console
