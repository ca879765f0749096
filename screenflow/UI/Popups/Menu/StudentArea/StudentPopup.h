#pragma once
// The student area: a greeting with the pupil's name, the subject and courses
// panels and the lessons carousel (VideoAulaPopup, on an object inside).

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Label.h"
#include "screenflow/UI/Popups/GenericPopup.h"

namespace Core::UI::Popups {

class StudentPopup : public GenericPopup {
 public:
  Engine::Ref<Engine::GameObject> subjectPanel;
  Engine::Ref<Engine::GameObject> coursesPanel;
  Engine::Ref<Engine::Label> greeting;

  // Hides both panels and greets the pupil by name (once, the first time the
  // popup shows).
  void Start() override;
  void ShowCoursesPanel();
  void ShowSubjectPanel();
  // The lessons are the carousel's; nothing to do here.
  void ShowVideos() {}
  void RequestHide() override;
};

}  // namespace Core::UI::Popups
