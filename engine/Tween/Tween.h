#pragma once
// A handle to a tween: a property animated from its current value to an end
// value, or a sequence of them. Handles are small values that may be copied and
// kept freely; once the tween has finished or been killed every call on the
// handle does nothing and the queries report an inactive tween. The setters
// return the handle, so they chain:
//
//   Tweens::To(getter, setter, 1.0f, 0.5f).SetEase(Ease::OutQuint).OnComplete(done);
//
// Timing settings (delay, loops, time kind) belong to a tween before it is put
// in a sequence; once nested, the sequence drives it and those settings are
// ignored with a warning. Callbacks may be set at any time.

#include <cstdint>
#include <functional>

#include "engine/Tween/Ease.h"
#include "engine/Tween/LoopType.h"

namespace Engine {

class TweenManager;

using TweenCallback = std::function<void()>;

class Tween {
 public:
  Tween() = default;

  // Seconds to wait before starting. The start value is read after the wait.
  Tween SetDelay(float seconds) const;
  // Number of cycles, -1 (any negative) for ever; 0 counts as 1.
  Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
  // true: runs on unscaled time, so it goes on while the time scale is 0.
  Tween SetUpdate(bool unscaledTime) const;
  // The object the tween animates, for KillTweensOf. Not dereferenced.
  Tween SetTarget(const void* target) const;
  Tween SetId(std::int64_t id) const;
  // Value tweens only (a sequence keeps its linear timeline).
  Tween SetEase(Ease ease) const;
  Tween SetEase(Ease ease, float overshoot) const;
  // The end value is read as an offset from the start value.
  Tween SetRelative(bool relative = true) const;
  // Play backwards: from the given value to the current one. The property is set
  // to the given value at once. With `relative`, the given value is an offset.
  Tween From(bool relative = false) const;

  // Callbacks; each call replaces the previous one of its kind.
  Tween OnStart(TweenCallback callback) const;         // after the delay, once
  Tween OnUpdate(TweenCallback callback) const;        // every frame it moves
  Tween OnStepComplete(TweenCallback callback) const;  // end of every cycle
  Tween OnComplete(TweenCallback callback) const;      // end of the last cycle
  Tween OnKill(TweenCallback callback) const;          // when it dies, also after completing

  // Stops the tween for good. With `complete`, it first jumps to its end (firing
  // the callbacks on the way). A nested tween dies with its sequence only.
  void Kill(bool complete = false) const;
  // Jumps to the end, firing the remaining callbacks, then dies. No effect on a
  // tween that loops for ever.
  void Complete() const;
  void Pause() const;
  void Play() const;

  bool IsActive() const;   // alive: not finished, not killed
  bool IsPlaying() const;  // alive and not paused
  // Length of one cycle, or of all cycles (a negative number for ever).
  float Duration(bool includeLoops = true) const;
  // Seconds played since the start (delay not counted); 0 for a dead handle.
  float Elapsed(bool includeLoops = true) const;
  int CompletedLoops() const;
  const void* Target() const;
  std::int64_t Id() const;

  bool operator==(const Tween&) const = default;

 protected:
  friend class TweenManager;
  Tween(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
      : m_manager(manager), m_index(index), m_generation(generation) {}

  TweenManager* m_manager = nullptr;
  std::uint32_t m_index = 0;
  std::uint32_t m_generation = 0;
};

}  // namespace Engine
