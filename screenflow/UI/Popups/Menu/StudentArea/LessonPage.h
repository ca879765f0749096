#pragma once
// The parts of one carousel page, on the page template: its picture, title and
// text, the play button and the lesson drawing.

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "screenflow/UI/Popups/Menu/StudentArea/LessonView.h"

namespace Core::UI::Popups {

class LessonPage : public Engine::Component {
  JUROS_COMPONENT(LessonPage)
 public:
  Engine::Ref<Engine::Image> thumbnail;
  Engine::Ref<Engine::Label> title;
  Engine::Ref<Engine::Label> text;
  Engine::Ref<Engine::Button> button;
  Engine::Ref<Engine::Label> buttonCaption;
  Engine::Ref<LessonView> view;

  void RemapReferences(const Engine::CloneMap& map) override {
    thumbnail.Remap(map);
    title.Remap(map);
    text.Remap(map);
    button.Remap(map);
    buttonCaption.Remap(map);
    view.Remap(map);
  }
};

}  // namespace Core::UI::Popups
