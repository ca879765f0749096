#include "screenflow/Utility/ClearPlaceholder.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/InputField.h"

namespace Core::Utility {

void ClearPlaceholder::Awake() {
  if (auto* field = GetComponent<Engine::InputField>()) {
    field->Selected().Add({this, &ClearPlaceholder::OnSelect});
    field->OnEndEdit().Add({this, &ClearPlaceholder::OnEndEdit});
  }
}

void ClearPlaceholder::OnDestroy() {
  if (auto* field = GetComponent<Engine::InputField>()) {
    field->Selected().Remove({this, &ClearPlaceholder::OnSelect});
    field->OnEndEdit().Remove({this, &ClearPlaceholder::OnEndEdit});
  }
}

void ClearPlaceholder::OnSelect(const std::string&) {
  Engine::Label* placeholder = _placeholder.Get();
  if (!placeholder) return;
  // Selected twice without an end of editing: the saved text stays.
  if (!placeholder->Text().empty()) _oldText = placeholder->Text();
  placeholder->SetText("");
}

void ClearPlaceholder::OnEndEdit(const std::string&) {
  BackPlaceholder();
}

void ClearPlaceholder::BackPlaceholder() {
  if (Engine::Label* placeholder = _placeholder.Get()) placeholder->SetText(_oldText);
}

}  // namespace Core::Utility
