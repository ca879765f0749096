#pragma once
// The teacher's guide, shipped with the game and read in its own window: the
// aims, the curriculum's skills, a lesson plan, questions for the class and how
// to read the class's results. The text scrolls.

#include "screenflow/UI/Popups/GenericPopup.h"

namespace Core::UI::Popups {

class TeacherGuidePopup : public GenericPopup {
 public:
  void RequestHide() override;
};

}  // namespace Core::UI::Popups
