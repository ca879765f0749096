#pragma once
// The growth quiz's scene, "Quiz", after the others in build order: one
// question at a time (game/Quiz/QuizScreen.h).

namespace Scenes {

void RegisterQuizScene();

}  // namespace Scenes
