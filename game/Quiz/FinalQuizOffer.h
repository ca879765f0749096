#pragma once
// On the level selection: once every level is won, the growth quiz's form
// after the levels opens (once a run, and never again once it was taken or
// skipped), then the level selection comes back.

#include "engine/Core/Component.h"

namespace Quiz {

class FinalQuizOffer : public Engine::Component {
  JUROS_COMPONENT(FinalQuizOffer)
 public:
  static constexpr const char* kReturnScene = "LevelSelection";

  // Looked at on the first frame, after the level selection read the save;
  // then the component switches itself off.
  void Update() override;

  static void ResetForTests() { s_offered = false; }

 private:
  static inline bool s_offered = false;
};

}  // namespace Quiz
