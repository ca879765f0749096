#pragma once
// The game-wide settings of the run and the pause switch. When created it lets
// the level's time run (time scale 1), keeps the screen awake while the game is
// open, and holds the frame rate at kFrameRate. PauseGame shows the pause popup
// through the popup manager and stops the level's time; ResumeGame lets it run
// again.

#include "screenflow/Utility/SingletonPattern/Singleton.h"

namespace Core {

class GameManager : public Utility::SingletonPattern::Singleton<GameManager> {
  JUROS_COMPONENT(GameManager)
 public:
  static constexpr int kFrameRate = 60;

  void PauseGame();
  void ResumeGame();

  // Frames a second the window loop keeps to.
  static int TargetFrameRate() { return s_targetFrameRate; }

 protected:
  void Init() override;

 private:
  static inline int s_targetFrameRate = kFrameRate;
};

}  // namespace Core
