#include "screenflow/UI/Popups/Menu/StudentArea/StudentPopup.h"

#include "screenflow/SaveSystem/SaveSystemManager.h"
#include "screenflow/UI/Popups/Manager/PopupManager.h"

namespace Core::UI::Popups {

namespace {
void SetShown(const Engine::Ref<Engine::GameObject>& panel, bool shown) {
  if (Engine::GameObject* object = panel.Get()) object->SetActive(shown);
}
}  // namespace

void StudentPopup::Start() {
  SetShown(subjectPanel, false);
  SetShown(coursesPanel, false);
  auto* profile = SaveSystem::SaveSystemManager::GetInstance();
  if (!profile) return;
  const std::string& name = profile->GetPlayerData().playerName;
  if (!name.empty())
    if (Engine::Label* label = greeting.Get())
      label->SetText("Olá, " + name + "!\nÁrea do estudante");
}

void StudentPopup::ShowCoursesPanel() {
  SetShown(coursesPanel, true);
  SetShown(subjectPanel, false);
}

void StudentPopup::ShowSubjectPanel() {
  SetShown(subjectPanel, true);
  SetShown(coursesPanel, false);
}

void StudentPopup::RequestHide() {
  PopupManager::GetInstance()->ClosePopup<StudentPopup>();
}

}  // namespace Core::UI::Popups
