#pragma once
// One step of a tutorial part: an object holding the step's text and art. The
// step starts by showing its object and ends when its end event is raised (by
// a button, a relayed game event or a wait condition); it is subscribed to that
// event only while its object is enabled, so an end raised before the step
// started does nothing. While it runs, the canvases in `highlightObjects` draw
// with their own sort order, above the tutorial's overlay.

#include <memory>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Canvas.h"
#include "game/SharedData/Events/Event.h"

class AbstractTutorialStep : public Engine::Component {
 public:
  int Index() const { return index; }

  void StartStep();
  void EndStep();

  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const Engine::CloneMap& map) override;

  int index = 0;
  std::shared_ptr<SharedData::Events::Event> endStepEvent;
  std::shared_ptr<SharedData::Events::Event> onEndStepEvent;
  std::vector<Engine::Ref<Engine::Canvas>> highlightObjects;

 protected:
  virtual void StartRoutine() = 0;
  virtual void EndRoutine() = 0;

 private:
  bool m_subscribed = false;
};
