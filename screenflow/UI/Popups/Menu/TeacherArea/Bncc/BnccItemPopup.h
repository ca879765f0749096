#pragma once
// Pages through the competences or the skills, one at a time, with next and
// previous arrows that wrap around. Each list keeps its own place.

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Label.h"
#include "screenflow/UI/Popups/Menu/TeacherArea/Bncc/BnccCompetence.h"
#include "screenflow/UI/Popups/Menu/TeacherArea/Bncc/BnccSkill.h"

namespace Core::UI::Popups {

class BnccItemPopup : public Engine::Component {
 public:
  static constexpr const char* kCompetencesTitle = "Competências BNCC";
  static constexpr const char* kSkillsTitle = "Habilidades BNCC";

  Engine::Ref<Engine::Label> titleText;
  Engine::Ref<Engine::Label> descriptionText;
  Engine::Ref<Engine::GameObject> nextBtn;
  Engine::Ref<Engine::GameObject> prevBtn;
  std::vector<BnccCompetence> competences;
  std::vector<BnccSkill> skills;

  // Shows the competences before the first frame.
  void Start() override;
  void SetCompetences();
  void SetSkills();
  void GetNext();
  void GetPrevious();

  bool IsCompetence() const { return _isCompetence; }
  int CurrentIndex() const { return _isCompetence ? _currentCompetenceIndex : _currentSkillIndex; }

 private:
  void Show(const char* title, const std::string& label, const std::string& description,
            const std::string& note, int index, std::size_t count);
  void Step(int delta);

  bool _isCompetence = true;
  BnccCompetence _currentCompetence;
  int _currentCompetenceIndex = 0;
  BnccSkill _currentSkill;
  int _currentSkillIndex = 0;
};

}  // namespace Core::UI::Popups
