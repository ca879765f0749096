/*
 * Ties a click on the button of the same object to a change of the shared font size and passes the
 * outcome to the listed labels. Awake binds the handler and shows the size, ChangeSize does the
 * work of a click, and Unbind takes the handler off.
 */
#include "framework/Essentials/Debugging/Console/FontSizeChanger.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Label.h"
#include "framework/Essentials/Debugging/Console/InvariantNumber.h"

namespace Essentials::Debugging::Console {

FontSizeChanger::~FontSizeChanger() {
  Unbind();
}

void FontSizeChanger::Awake() {
  if (!m_debugSettings) m_debugSettings = Settings::DebugSettings::GetDebugSettings();
  if (!m_button) {
    m_button = GetComponent<Engine::Button>();
    if (auto* button = m_button.Get()) {
      button->OnClick().Add(Engine::Bind(this, &FontSizeChanger::ChangeSize));
    }
  }
  ShowCurrentSize();
}

void FontSizeChanger::OnDestroy() {
  Unbind();
}

void FontSizeChanger::Unbind() {
  if (auto* button = m_button.Get()) {
    button->OnClick().Remove(Engine::Bind(this, &FontSizeChanger::ChangeSize));
  }
  // Forgetting the button makes a second call do nothing, as when the destructor follows
  // OnDestroy.
  m_button.Reset();
}

void FontSizeChanger::ChangeSize() {
  if (!m_debugSettings) return;
  // The settings keep the size within what the window can show.
  m_debugSettings->SetFontSize(m_debugSettings->FontSize() +
                               (m_decrease ? -m_sizeChange : m_sizeChange));
  // Read back because the setter may have limited it: the labels get the stored size, not the sum.
  const float size = m_debugSettings->FontSize();
  for (const Engine::Ref<Engine::Label>& font : m_fontsToUpdate) {
    if (auto* label = font.Get()) label->SetFontSize(size);
  }
  ShowCurrentSize();
}

void FontSizeChanger::ShowCurrentSize() {
  if (auto* label = m_currentSizeText.Get(); label && m_debugSettings) {
    label->SetText(InvariantNumber::ShortestFloat(m_debugSettings->FontSize()));
  }
}

}  // namespace Essentials::Debugging::Console
