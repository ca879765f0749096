#pragma once
// The hand of a tutorial step: it points at the last cut of the step's dimmed
// overlay that is showing, the one the step names last (a control of the
// screen, or a contract or hole the step lights). It stands below the cut
// pointing up, or above it pointing down when the cut is in the lower part of
// the screen, and bobs towards it on unscaled time, as the level is paused
// while most steps show. It hides while no cut shows, and follows the cut from
// frame to frame without allocating.

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/RectTransform.h"

class TutorialPointer : public Engine::Component {
  JUROS_COMPONENT(TutorialPointer)
 public:
  // The overlay whose direct children are the cuts.
  Engine::Ref<Engine::GameObject> overlay;
  // The hand: a picture of an arrow that points up, in a rectangle anchored at
  // the bottom left corner of a rectangle that covers the screen.
  Engine::Ref<Engine::RectTransform> hand;

  void LateUpdate() override;
  void RemapReferences(const Engine::CloneMap& map) override {
    overlay.Remap(map);
    hand.Remap(map);
  }
};
