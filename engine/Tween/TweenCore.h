#pragma once
// One pooled slot of the tween manager: the whole state of a value tween or a
// sequence. Handles (Tween, Sequence) name a slot by index and generation; the
// generation changes when the tween dies, so an old handle can never reach the
// tween that later reuses the slot. Only TweenManager touches these fields.

#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

#include "engine/Tween/Ease.h"
#include "engine/Tween/LoopType.h"
#include "engine/Tween/Tween.h"
#include "engine/Tween/TweenValue.h"

namespace Engine {

// The getter and setter of one tweened property.
template <class T>
struct TweenAccessor {
  std::function<T()> get;
  std::function<void(T)> set;
};

using TweenAccessors =
    std::variant<std::monostate, TweenAccessor<float>, TweenAccessor<Vector2>,
                 TweenAccessor<Vector3>, TweenAccessor<Color>, TweenAccessor<Quaternion>>;

// One entry of a sequence's timeline: a nested tween or a callback.
struct SequenceItem {
  double start = 0;                  // seconds from the start of the sequence's cycle
  std::uint32_t tween = 0xFFFFFFFF;  // slot of the nested tween; none for a callback
  TweenCallback callback;
  bool done = false;  // callback: already called on this forward pass
};

struct TweenCore {
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;
  enum class State : std::uint8_t { Free, Alive, Dead };

  // Identity.
  std::uint32_t generation = 1;
  State state = State::Free;
  bool isSequence = false;
  std::uint64_t serial = 0;      // creation order, for walks that must skip newcomers
  std::uint32_t parent = kNone;  // the sequence this tween is nested in

  // Settings.
  double duration = 0;  // one cycle, seconds
  double delay = 0;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  float overshoot = kDefaultOvershoot;
  bool unscaled = false;
  bool paused = false;
  const void* target = nullptr;
  std::int64_t id = 0;

  // Progress.
  bool delayDone = false;
  bool started = false;
  bool completed = false;
  double delayElapsed = 0;
  int completedLoops = 0;
  double loopTime = 0;      // seconds into the current cycle
  double timelineTime = 0;  // nested: seconds into its span of the parent (delay included)

  // Requests made from inside this tween's own callbacks, run when it returns.
  int busy = 0;
  bool pendingComplete = false;
  bool pendingKill = false;

  TweenCallback onStart, onUpdate, onStepComplete, onComplete, onKill;

  // Value tween.
  TweenValueKind kind = TweenValueKind::None;
  TweenAccessors access;
  TweenValue value;  // the end value as given (or the offset, or the start of a From tween)
  TweenValue from, to;
  bool relative = false;
  bool valuesKnown = false;  // from/to are set (at start, or at once by From())
  bool detached = false;     // its target is gone: keeps its place in time, touches nothing

  // Sequence.
  std::vector<SequenceItem> items;  // sorted by start, insertion order among equals
  double lastInsert = 0;            // where Join puts the next tween

  bool Infinite() const { return loops < 0; }
  // Length in its parent's timeline (finite loops only).
  double Span() const { return delay + duration * static_cast<double>(loops); }
};

}  // namespace Engine
