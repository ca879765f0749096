#pragma once
// One tutorial part: its steps are the step components on its object and
// below it, run in the order of their index (equal indexes in tree order).
// Finishing the part (SkipTutorial, also the skip button) marks it done in the
// player profile, so it is shown once; leaving the scene in the middle leaves
// it not done.

#include <functional>
#include <memory>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "game/SharedData/Events/Event.h"

class AbstractTutorialStep;
namespace Core::SaveSystem {
struct PlayerData;
}

class TutorialSubManager : public Engine::Component {
  JUROS_COMPONENT(TutorialSubManager)
 public:
  int TutorialPartNumber() const { return tutorialPartNumber; }

  void Init(int tutorialMapKey, std::function<void()> callback);
  void NextTutorialStep();
  void SkipTutorial();

  // The step showing now, or null.
  AbstractTutorialStep* CurrentStep() const;
  int CurrentStepIndex() const { return _currentStep; }
  std::size_t StepCount() const { return _steps.size(); }
  bool Running() const { return m_running; }

  void OnDestroy() override;
  void RemapReferences(const Engine::CloneMap& map) override;

  int tutorialPartNumber = 0;
  std::shared_ptr<SharedData::Events::Event> onEndStep;
  bool finishTutorialOnLastStep = false;
  // Off for a part that only leads into another screen's part of the same
  // number (the level selection's guide into level 1): closing it does not
  // mark the part done, so the other screen still shows it.
  bool recordsDone = true;

 private:
  void Unsubscribe();

  Core::SaveSystem::PlayerData* _playerData = nullptr;
  bool hasRemovedCallback = false;
  bool m_subscribed = false;
  bool m_running = false;
  int _currentStep = 0;
  int _tutorialMapKey = 0;
  std::function<void()> callback;
  std::vector<Engine::Ref<AbstractTutorialStep>> _steps;
};
