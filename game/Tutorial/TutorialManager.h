#pragma once
// Starts the tutorial part that belongs to the current level (or to a fixed key
// on screens that are not levels), unless the player profile says it was seen.
// The level manager calls InitTutorials(false) as the last step of a level's
// start; a screen can set initOnAwake to start its own part.

#include <map>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

class TutorialSubManager;
namespace Core::SaveSystem {
class SaveSystemManager;
}

class TutorialManager : public Engine::Component {
  JUROS_COMPONENT(TutorialManager)
 public:
  // Level index (0-based) -> tutorial part; part 0 means none.
  static const std::map<int, int>& PartsByKey();
  // The part for a key, or 0 when the key has none.
  static int PartForKey(int key);
  // Off for tools and tests of level play that must not stop at a tutorial
  // step (`juros bot`, `juros play --no-tutorial`); on for the game.
  static inline bool tutorialsEnabled = true;

  void InitTutorials(bool forceToShow);
  TutorialSubManager* GetTutorialPartByKey(int number) const;
  void EndTutorial();

  bool RunningTutorial() const { return runningTutorial; }
  // The part running now, or null.
  TutorialSubManager* RunningPart() const { return m_runningPart.Get(); }

  void Awake() override;
  void RemapReferences(const Engine::CloneMap& map) override;

  bool initOnAwake = false;
  bool useHardCodedKey = false;
  int keyValue = 0;

 private:
  std::vector<Engine::Ref<TutorialSubManager>> tutorials;
  Core::SaveSystem::SaveSystemManager* _saveSystemManager = nullptr;
  std::map<int, int> tutorialPartsMap;
  bool runningTutorial = false;
  Engine::Ref<TutorialSubManager> m_runningPart;
};
