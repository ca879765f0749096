#pragma once
// The teacher area: the guide panel, the panel on using the resource in class,
// and the ways to the popup about the resource and to the curriculum pager.

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "screenflow/UI/Popups/GenericPopup.h"

namespace Core::UI::Popups {

class TeacherPopup : public GenericPopup {
 public:
  Engine::Ref<Engine::GameObject> guidePanel;
  Engine::Ref<Engine::GameObject> redOnClassPanel;

  // Hides both panels (once, the first time the popup shows).
  void Start() override;
  void ShowRedOnClassPanel();
  void ShowGuidePanel();
  void ShowRedInfo();
  void ShowBncc();
  void ShowGuide();
  void RequestHide() override;
};

}  // namespace Core::UI::Popups
