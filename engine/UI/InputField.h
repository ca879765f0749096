#pragma once
// A single-line text box. Selecting it (a press on it, Select, or
// ActivateInputField) starts editing: typed text (UTF-8, accented letters
// included) goes in at the caret, Backspace and Delete remove one character
// (code point), the arrows, Home and End move the caret, Enter ends editing
// and submits, Escape ends editing. Every change calls the value-changed
// listeners; ending the edit (Enter, Escape, deselection) calls the end-edit
// listeners; Enter then calls the submit listeners. A character limit (0 for
// none) caps the length in characters; control characters never enter.
//
// The text shows in the text component (rich text off, so typed tags show as
// typed); the placeholder shows while the text is empty; a blinking caret shows
// while editing. The keyboard type asks a phone for the right on-screen
// keyboard (in the browser build, WebTextEntry); it filters nothing.

#include <string>
#include <string_view>

#include "engine/Core/CallbackList.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Selectable.h"

namespace Engine {

class Graphic;
class Image;
class Label;

class InputField : public Selectable, public IKeyboardHandler {
  JUROS_COMPONENT(InputField)
 public:
  enum class KeyboardType { Default, NumberPad };

  const std::string& Text() const { return m_text; }
  // Broken UTF-8 and control characters are dropped and the limit applies;
  // value-changed listeners are called when the text changes.
  void SetText(std::string_view text) { Assign(text, true); }
  void SetTextWithoutNotify(std::string_view text) { Assign(text, false); }

  Label* TextComponent() const { return m_textComponent.Get(); }
  void SetTextComponent(Label* label);
  Graphic* Placeholder() const { return m_placeholder.Get(); }
  void SetPlaceholder(Graphic* placeholder);
  KeyboardType GetKeyboardType() const { return m_keyboardType; }
  void SetKeyboardType(KeyboardType type) { m_keyboardType = type; }
  int CharacterLimit() const { return m_characterLimit; }
  // 0 for no limit; a shorter limit cuts the current text. Throws
  // std::invalid_argument when negative.
  void SetCharacterLimit(int limit);

  // Byte index into Text() where typing goes.
  std::size_t CaretPosition() const { return m_caret; }
  void SetCaretPosition(std::size_t position);
  bool IsFocused() const { return m_focused; }
  // Selects the field and starts editing.
  void ActivateInputField();
  // Stops editing (end-edit listeners); the field stays selected.
  void DeactivateInputField();
  // What Enter does: stops editing, then calls the submit listeners.
  void Submit();

  CallbackList<void(const std::string&)>& OnValueChanged() { return m_onValueChanged; }
  CallbackList<void(const std::string&)>& OnEndEdit() { return m_onEndEdit; }
  CallbackList<void(const std::string&)>& OnSubmit() { return m_onSubmit; }
  CallbackList<void(const std::string&)>& Selected() { return m_onSelected; }
  CallbackList<void(const std::string&)>& Deselected() { return m_onDeselected; }

  void OnPointerDown(PointerEventData& data) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnKeyboard(const KeyboardInput& input) override;
  void LateUpdate() override;
  void OnDisable() override;
  void RemapReferences(const CloneMap& map) override;

  static constexpr float kCaretBlinkRate = 0.85f;  // blinks per second

 private:
  void Assign(std::string_view text, bool notify);
  void Insert(std::string_view typed);
  void Erase(std::size_t from, std::size_t to);
  void Focus();
  void UpdateDisplay();
  void EnsureCaret();

  std::string m_text;
  Ref<Label> m_textComponent;
  Ref<Graphic> m_placeholder;
  Ref<Image> m_caretImage;
  int m_characterLimit = 0;
  KeyboardType m_keyboardType = KeyboardType::Default;
  std::size_t m_caret = 0;
  bool m_focused = false;
  float m_blinkStart = 0;
  CallbackList<void(const std::string&)> m_onValueChanged;
  CallbackList<void(const std::string&)> m_onEndEdit;
  CallbackList<void(const std::string&)> m_onSubmit;
  CallbackList<void(const std::string&)> m_onSelected;
  CallbackList<void(const std::string&)> m_onDeselected;
};

}  // namespace Engine
