#pragma once
// A handle to a sequence: a timeline of nested tweens and callbacks that plays
// as one tween. Build it right after creating it, before the first update:
//
//   Tweens::NewSequence()
//       .Append(moveUp).Join(fadeIn)  // both start at 0
//       .AppendInterval(1.0f)         // hold
//       .Append(moveDown).Join(fadeOut)
//       .OnComplete(done);
//
// A tween added to a sequence stops playing on its own; the sequence drives it,
// reading its start value when the timeline reaches it. A tween that loops for
// ever plays once inside a sequence. Nested tweens' callbacks fire on forward
// passes only (a yoyo sequence plays its way back silently).

#include "engine/Tween/Tween.h"

namespace Engine {

class Sequence : public Tween {
 public:
  Sequence() = default;

  // At the end of the timeline.
  Sequence Append(Tween tween) const;
  // At the start time of the last tween or callback added.
  Sequence Join(Tween tween) const;
  // At `atSeconds` from the start; the timeline grows if needed.
  Sequence Insert(float atSeconds, Tween tween) const;
  Sequence AppendInterval(float seconds) const;
  // Shifts everything already in the timeline later by `seconds`.
  Sequence PrependInterval(float seconds) const;
  Sequence AppendCallback(TweenCallback callback) const;
  Sequence InsertCallback(float atSeconds, TweenCallback callback) const;

  // The common settings, returning the sequence so that building chains on.
  Sequence SetDelay(float seconds) const;
  // Incremental plays as Restart for a sequence.
  Sequence SetLoops(int loops, LoopType type = LoopType::Restart) const;
  Sequence SetUpdate(bool unscaledTime) const;
  Sequence SetTarget(const void* target) const;
  Sequence SetId(std::int64_t id) const;
  Sequence OnStart(TweenCallback callback) const;
  Sequence OnUpdate(TweenCallback callback) const;
  Sequence OnStepComplete(TweenCallback callback) const;
  Sequence OnComplete(TweenCallback callback) const;
  Sequence OnKill(TweenCallback callback) const;

 private:
  friend class TweenManager;
  Sequence(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
      : Tween(manager, index, generation) {}
};

}  // namespace Engine
