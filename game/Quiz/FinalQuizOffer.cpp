#include "game/Quiz/FinalQuizOffer.h"

#include "game/Quiz/QuizContent.h"
#include "game/Quiz/QuizScreen.h"
#include "game/Quiz/StudentQuizButtons.h"

namespace Quiz {

void FinalQuizOffer::Update() {
  // Once is enough: off the frame lists after the first look.
  SetEnabled(false);
  if (s_offered) return;
  int levels = StudentQuizButtons::LevelCount();
  if (levels == 0 || static_cast<int>(StudentQuizButtons::WonLevels().size()) < levels) return;
  if (QuizScreen::Taken(QuizContent::kAfter)) return;
  s_offered = true;
  QuizScreen::Open(QuizContent::kAfter, kReturnScene);
}

}  // namespace Quiz
