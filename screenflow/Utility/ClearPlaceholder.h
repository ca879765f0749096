#pragma once
// On an input field: selecting the field clears its placeholder text, so the
// pupil types into an empty box; ending the edit puts the old text back.

#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Label.h"

namespace Core::Utility {

class ClearPlaceholder : public Engine::Component {
  JUROS_COMPONENT(ClearPlaceholder)
 public:
  Engine::Ref<Engine::Label> _placeholder;

  // The select handler (subscribed to the field on this object when it wakes).
  void OnSelect(const std::string& text);
  void BackPlaceholder();

  void Awake() override;
  void OnDestroy() override;
  void RemapReferences(const Engine::CloneMap& map) override { _placeholder.Remap(map); }

 private:
  void OnEndEdit(const std::string& text);
  std::string _oldText;
};

}  // namespace Core::Utility
