#pragma once
// Starts the tutorial part that belongs to the current level (or to a fixed key
// on screens that are not levels), unless the player profile says it was seen.
// The level manager calls InitTutorials(false) as the last step of a level's
// start; a screen can set initOnAwake to start its own part.

#include <map>
#include <set>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

class TutorialSubManager;
namespace Core::SaveSystem {
class SaveSystemManager;
}

namespace Data::Levels {
struct LevelData;
}

class TutorialManager : public Engine::Component {
  JUROS_COMPONENT(TutorialManager)
 public:
  // What the tutorial's parts talk about, as one level has it.
  struct LevelFacts {
    bool debtGrows = false;          // part 2: the debt and its panel
    bool compoundContracts = false;  // parts 3 and 4: compound contracts
    bool holes = false;              // part 5: holes
    bool compoundDebt = false;       // part 6: a compound debt
  };
  static LevelFacts FactsOf(const Data::Levels::LevelData& level, bool mapHasHoles);
  // Level index (0-based) -> tutorial part, each part on the first level that
  // has what it talks about, so that each idea is told where the pupil first
  // meets it: part 1 on the first level; part 2 on the next one whose debt
  // grows; part 3 on the first with compound contracts and part 4 on the next
  // such level; part 5 on the first with holes; part 6 on the first with a
  // compound debt. A level holds one part at most; a part no level fits is
  // not shown.
  static std::map<int, int> PartsForLevels(const std::vector<LevelFacts>& levels);
  // The parts of the shipped levels' order, for when no level list is loaded.
  static const std::map<int, int>& PartsByKey();
  // The parts of the loaded level list (its maps read for holes), or
  // PartsByKey() without one.
  static std::map<int, int> PartsForContent();
  // The part for a key, or 0 when the key has none.
  static int PartForKey(int key);
  // Parts that are not stored as done when closed (the level selection's
  // guide, which leaves its part to level 1) and were closed in this run: they
  // do not come back until the game starts again.
  static inline std::set<int> closedThisRun;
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
