#include <algorithm>

#include "engine/UI/RectTransform.h"
#include "screenflow/UI/Popups/Manager/PopupManager.h"
#include "screenflow/UI/Popups/Menu/TeacherArea/AboutTheRedPopup.h"
#include "screenflow/UI/Popups/Menu/TeacherArea/Bncc/BnccItemPopup.h"
#include "screenflow/UI/Popups/Menu/TeacherArea/Bncc/BnccPopup.h"
#include "screenflow/UI/Popups/Menu/TeacherArea/TeacherGuidePopup.h"
#include "screenflow/UI/Popups/Menu/TeacherArea/TeacherPopup.h"

namespace Core::UI::Popups {

namespace {
void SetShown(const Engine::Ref<Engine::GameObject>& panel, bool shown) {
  if (Engine::GameObject* object = panel.Get()) object->SetActive(shown);
}
}  // namespace

void TeacherPopup::Start() {
  SetShown(guidePanel, false);
  SetShown(redOnClassPanel, false);
}

void TeacherPopup::ShowRedOnClassPanel() {
  SetShown(redOnClassPanel, true);
  SetShown(guidePanel, false);
}

void TeacherPopup::ShowGuidePanel() {
  SetShown(guidePanel, true);
  SetShown(redOnClassPanel, false);
}

void TeacherPopup::ShowRedInfo() {
  PopupManager::GetInstance()->ShowPopup<AboutTheRedPopup>();
}

void TeacherPopup::ShowBncc() {
  PopupManager::GetInstance()->ShowPopup<BnccPopup>();
}

void TeacherPopup::ShowGuide() {
  PopupManager::GetInstance()->ShowPopup<TeacherGuidePopup>();
}

void TeacherGuidePopup::RequestHide() {
  PopupManager::GetInstance()->ClosePopup<TeacherGuidePopup>();
}

void TeacherPopup::RequestHide() {
  PopupManager::GetInstance()->ClosePopup<TeacherPopup>();
}

void AboutTheRedPopup::RequestHide() {
  PopupManager::GetInstance()->ClosePopup<AboutTheRedPopup>();
}

void BnccPopup::RequestHide() {
  PopupManager::GetInstance()->ClosePopup<BnccPopup>();
}

void BnccItemPopup::Start() {
  SetCompetences();
}

void BnccItemPopup::Show(const char* title, const std::string& label,
                         const std::string& description, const std::string& note, int index,
                         std::size_t count) {
  if (Engine::Label* t = titleText.Get()) t->SetText(title);
  // The curriculum's text in its own words, between quotes; the game's note
  // under a heading of its own.
  std::string text = "<b>" + label + "</b>\n“" + description + "”";
  if (!note.empty()) text += "\n\n<b>No jogo</b>\n" + note;
  if (Engine::Label* d = descriptionText.Get()) {
    d->SetText(count == 0 ? std::string("(nenhum item nesta lista)") : text);
    // Each item is read from its top.
    if (auto* rt = dynamic_cast<Engine::RectTransform*>(d->transform()))
      rt->SetAnchoredPosition({rt->AnchoredPosition().x, 0});
  }
  const int last = static_cast<int>(count) - 1;
  SetShown(nextBtn, count > 1 && index < last);
  SetShown(prevBtn, count > 1 && index > 0);
}

void BnccItemPopup::SetCompetences() {
  _isCompetence = true;
  if (competences.empty()) {
    Show(kCompetencesTitle, {}, {}, {}, 0, 0);
    return;
  }
  _currentCompetenceIndex =
      std::clamp(_currentCompetenceIndex, 0, static_cast<int>(competences.size()) - 1);
  _currentCompetence = competences[static_cast<std::size_t>(_currentCompetenceIndex)];
  Show(kCompetencesTitle, _currentCompetence.competence, _currentCompetence.description,
       _currentCompetence.note, _currentCompetenceIndex, competences.size());
}

void BnccItemPopup::SetSkills() {
  _isCompetence = false;
  if (skills.empty()) {
    Show(kSkillsTitle, {}, {}, {}, 0, 0);
    return;
  }
  _currentSkillIndex = std::clamp(_currentSkillIndex, 0, static_cast<int>(skills.size()) - 1);
  _currentSkill = skills[static_cast<std::size_t>(_currentSkillIndex)];
  Show(kSkillsTitle, _currentSkill.skill, _currentSkill.description, _currentSkill.note,
       _currentSkillIndex, skills.size());
}

void BnccItemPopup::Step(int delta) {
  if (_isCompetence) {
    int count = static_cast<int>(competences.size());
    if (count == 0) return;
    _currentCompetenceIndex = ((_currentCompetenceIndex + delta) % count + count) % count;
    SetCompetences();
  } else {
    int count = static_cast<int>(skills.size());
    if (count == 0) return;
    _currentSkillIndex = ((_currentSkillIndex + delta) % count + count) % count;
    SetSkills();
  }
}

void BnccItemPopup::GetNext() {
  Step(1);
}

void BnccItemPopup::GetPrevious() {
  Step(-1);
}

}  // namespace Core::UI::Popups
