#include "engine/UI/InputField.h"

#include <SDL.h>

#include <cmath>
#include <stdexcept>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Utf8.h"
#include "engine/UI/WebTextEntry.h"

namespace Engine {

namespace {
std::size_t Limit(int limit) {
  return limit > 0 ? static_cast<std::size_t>(limit) : std::string::npos;
}
}  // namespace

void InputField::Assign(std::string_view text, bool notify) {
  std::string clean = Utf8::Sanitize(text, Limit(m_characterLimit));
  if (clean == m_text) return;
  m_text = std::move(clean);
  m_caret = m_text.size();
  UpdateDisplay();
  if (notify) m_onValueChanged.Invoke(m_text);
}

void InputField::SetTextComponent(Label* label) {
  m_textComponent = label;
  if (label) label->SetRichText(false);
  UpdateDisplay();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
  m_placeholder = placeholder;
  UpdateDisplay();
}

void InputField::SetCharacterLimit(int limit) {
  if (limit < 0) throw std::invalid_argument("InputField: the character limit cannot be negative");
  m_characterLimit = limit;
  if (limit > 0 && Utf8::CodePointCount(m_text) > static_cast<std::size_t>(limit))
    Assign(m_text, true);
}

void InputField::SetCaretPosition(std::size_t position) {
  position = std::min(position, m_text.size());
  // Never inside a character: back to the start of the one it points into.
  while (position > 0 && position < m_text.size() &&
         (static_cast<unsigned char>(m_text[position]) & 0xC0) == 0x80)
    --position;
  m_caret = position;
  m_blinkStart = Time::UnscaledTime();
}

void InputField::Focus() {
  if (m_focused) return;
  m_focused = true;
  m_caret = m_text.size();
  m_blinkStart = Time::UnscaledTime();
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
  EnsureCaret();
  UpdateDisplay();
  WebTextEntry::Focused(*this);
}

void InputField::ActivateInputField() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  if (EventSystem::CurrentSelectedGameObject() != gameObject()) Select();
  Focus();
}

void InputField::DeactivateInputField() {
  if (!m_focused) return;
  m_focused = false;
  WebTextEntry::Ended(*this);
  UpdateDisplay();
  m_onEndEdit.Invoke(m_text);
}

void InputField::Submit() {
  // Editing ends before the submit listeners run, so one of them may
  // activate the field again (a console keeps its prompt this way).
  std::string submitted = m_text;
  DeactivateInputField();
  m_onSubmit.Invoke(submitted);
}

void InputField::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (IsInteractable()) Focus();
}

void InputField::OnSelect() {
  Selectable::OnSelect();
  m_onSelected.Invoke(m_text);
  if (IsInteractable()) Focus();
}

void InputField::OnDeselect() {
  DeactivateInputField();
  Selectable::OnDeselect();
  m_onDeselected.Invoke(m_text);
}

void InputField::Insert(std::string_view typed) {
  std::size_t room = std::string::npos;
  if (m_characterLimit > 0) {
    std::size_t have = Utf8::CodePointCount(m_text);
    std::size_t limit = static_cast<std::size_t>(m_characterLimit);
    room = have >= limit ? 0 : limit - have;
  }
  std::string clean = Utf8::Sanitize(typed, room);
  if (clean.empty()) return;
  m_text.insert(m_caret, clean);
  m_caret += clean.size();
  m_blinkStart = Time::UnscaledTime();
  UpdateDisplay();
  m_onValueChanged.Invoke(m_text);
}

void InputField::Erase(std::size_t from, std::size_t to) {
  if (from >= to) return;
  m_text.erase(from, to - from);
  m_caret = from;
  m_blinkStart = Time::UnscaledTime();
  UpdateDisplay();
  m_onValueChanged.Invoke(m_text);
}

void InputField::OnKeyboard(const KeyboardInput& input) {
  if (!m_focused || !IsInteractable()) return;
  if (input.kind == KeyboardInput::Kind::Text) {
    Insert(input.Text());
    return;
  }
  if (input.kind != KeyboardInput::Kind::KeyDown) return;
  switch (input.key) {
    case KeyCode::Backspace:
      Erase(Utf8::Previous(m_text, m_caret), m_caret);
      break;
    case KeyCode::Delete:
      Erase(m_caret, Utf8::Next(m_text, m_caret));
      break;
    case KeyCode::LeftArrow:
      SetCaretPosition(Utf8::Previous(m_text, m_caret));
      break;
    case KeyCode::RightArrow:
      SetCaretPosition(Utf8::Next(m_text, m_caret));
      break;
    case KeyCode::Home:
      SetCaretPosition(0);
      break;
    case KeyCode::End:
      SetCaretPosition(m_text.size());
      break;
    case KeyCode::Return:
    case KeyCode::KeypadEnter: {
      if (input.repeat) break;
      Submit();
      break;
    }
    case KeyCode::Escape:
      DeactivateInputField();
      break;
    default:
      break;
  }
}

void InputField::EnsureCaret() {
  if (m_caretImage) return;
  Label* label = m_textComponent.Get();
  if (!label || !dynamic_cast<RectTransform*>(label->transform())) return;
  RectTransform* rt = RectTransform::Create("Caret", label->transform());
  auto* image = rt->gameObject()->AddComponent<Image>();
  image->SetRaycastTarget(false);
  image->SetEnabled(false);
  m_caretImage = image;
}

void InputField::UpdateDisplay() {
  if (Label* label = m_textComponent.Get())
    if (label->Text() != m_text) label->SetText(m_text);
  if (Graphic* placeholder = m_placeholder.Get())
    if (placeholder->Enabled() != m_text.empty()) placeholder->SetEnabled(m_text.empty());
}

void InputField::LateUpdate() {
  Selectable::LateUpdate();
  UpdateDisplay();
  WebTextEntry::Track(*this);
  Image* caret = m_caretImage.Get();
  Label* label = m_textComponent.Get();
  if (!caret || !label) return;
  float period = 1.0f / kCaretBlinkRate;
  float phase = std::fmod(Time::UnscaledTime() - m_blinkStart, period);
  bool show = m_focused && IsInteractable() && phase < period / 2;
  if (caret->Enabled() != show) caret->SetEnabled(show);
  if (!show) return;
  auto* rt = dynamic_cast<RectTransform*>(caret->transform());
  auto* labelRect = dynamic_cast<RectTransform*>(label->transform());
  if (!rt || !labelRect) return;
  // The plain text equals the typed text: rich text is off in the field.
  float before = label->MeasurePrefix(m_caret);
  float total = label->MeasurePrefix(m_text.size());
  float width = labelRect->Size().x;
  float x = before;
  if (label->Alignment() == TextAlignment::Center) x += (width - total) / 2;
  if (label->Alignment() == TextAlignment::Right) x += width - total;
  rt->SetAnchors({0, 0.5f}, {0, 0.5f});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta({2, label->DrawnFontSize() * 1.15f});
  rt->SetAnchoredPosition({x, 0});
  caret->SetColor(label->GetColor());
}

void InputField::OnDisable() {
  m_focused = false;
  WebTextEntry::Forget(*this);
  if (Image* caret = m_caretImage.Get()) caret->SetEnabled(false);
  Selectable::OnDisable();
}

void InputField::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  m_textComponent.Remap(map);
  m_placeholder.Remap(map);
  m_caretImage.Remap(map);
  m_focused = false;
}

}  // namespace Engine
