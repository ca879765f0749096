#pragma once
// Owns and runs every tween. The frame loop calls Update once per frame with the
// scaled and the unscaled frame time; each tween takes the one it was set up for,
// so scaled tweens stand still while the time scale is 0 and unscaled ones go on.
//
// Tweens live in pooled slots. A finished or killed tween's slot is recycled at
// the next Update, so a steady stream of tweens and the per-frame updates do not
// allocate. Handles carry the slot's generation: a handle to a dead tween is
// inert, even after its slot holds another tween.
//
// Callbacks may create, kill or complete any tween, this one included. A tween
// that is completed from inside its own callbacks completes when they return;
// one that is killed stops at once. An exception thrown by a callback is logged
// and the tween goes on; one thrown by a getter or setter is logged and kills
// the tween (its target is most likely gone).
//
// A target pointer handed to a tween is only compared, never dereferenced. The
// getters and setters do touch the object, so whatever destroys an animated
// object calls ForgetTarget for it first. KillTweensOf is the caller's "stop
// everything on this object", and also kills the sequences that hold its tweens.

#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/Core/Callback.h"
#include "engine/Tween/Ease.h"
#include "engine/Tween/Sequence.h"
#include "engine/Tween/Tween.h"
#include "engine/Tween/TweenCore.h"
#include "engine/Tween/TweenValue.h"

namespace Engine {

// The type a getter returns: float, Vector2, Vector3, Color or Quaternion.
template <class Getter>
using TweenValueOf = std::remove_cvref_t<std::invoke_result_t<Getter&>>;

namespace detail {
template <class F>
struct IsNullableCallable : std::is_pointer<F> {};
template <class Sig>
struct IsNullableCallable<std::function<Sig>> : std::true_type {};
template <class Sig>
struct IsNullableCallable<Callback<Sig>> : std::true_type {};
}  // namespace detail

class TweenManager {
 public:
  TweenManager() = default;
  ~TweenManager() = default;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The manager the program's frame loop updates.
  static TweenManager& Default();

  // A tween of the property behind `getter`/`setter` from its value when the
  // tween starts to `end` over `duration` seconds, with the default ease. It
  // starts playing on the next Update. Throws std::invalid_argument for an empty
  // getter or setter, or a duration that is negative or not finite.
  template <class Getter, class Setter>
  Tween To(Getter&& getter, Setter&& setter, std::type_identity_t<TweenValueOf<Getter>> end,
           float duration) {
    using T = TweenValueOf<Getter>;
    static_assert(TweenTraits<T>::kSupported,
                  "tweens animate float, Vector2, Vector3, Color or Quaternion");
    static_assert(std::is_invocable_v<Setter&, T>, "the setter must take the getter's type");
    if constexpr (detail::IsNullableCallable<std::remove_cvref_t<Getter>>::value) {
      if (!getter) throw std::invalid_argument("Tween getter is empty");
    }
    if constexpr (detail::IsNullableCallable<std::remove_cvref_t<Setter>>::value) {
      if (!setter) throw std::invalid_argument("Tween setter is empty");
    }
    TweenAccessor<T> accessor{std::function<T()>(std::forward<Getter>(getter)),
                              std::function<void(T)>(std::forward<Setter>(setter))};
    const std::uint32_t index =
        CreateValueTween(TweenTraits<T>::kKind, TweenTraits<T>::Pack(end), duration);
    TweenCore& core = m_slots[index];
    core.access.template emplace<TweenAccessor<T>>(std::move(accessor));
    return Tween(this, index, core.generation);
  }

  // An empty sequence; build it before the next Update.
  Sequence NewSequence();
  // Calls `callback` after `delay` seconds (of scaled time unless `unscaledTime`).
  Tween DelayedCall(float delay, TweenCallback callback, bool unscaledTime = false);

  // Advances every playing tween. Tweens created during the call start on the
  // next one. Not re-entrant: a call from inside a tween callback is ignored.
  void Update(float scaledDelta, float unscaledDelta);

  // Kill every tween whose target is `target`, and every sequence holding one;
  // with `complete` they jump to their end first. Returns how many were killed
  // (a sequence counts once).
  int KillTweensOf(const void* target, bool complete = false);
  // For the destruction of an animated object, while it is still intact: kills
  // the target's top-level tweens (their OnKill runs) and detaches its nested
  // ones, which keep their time in their sequence but no longer call their
  // getter or setter; the sequence plays on. Returns how many were affected.
  int ForgetTarget(const void* target);
  int KillTweensById(std::int64_t id, bool complete = false);
  int KillAll(bool complete = false);
  bool IsTweening(const void* target) const;
  // Tweens and sequences alive at the top level (nested ones are counted by
  // their sequence).
  int ActiveCount() const;

  // The ease (and back overshoot) given to new tweens; OutQuad unless changed.
  void SetDefaultEase(Ease ease, float overshoot = kDefaultOvershoot);
  Ease DefaultEase() const { return m_defaultEase; }

 private:
  friend class Tween;
  friend class Sequence;

  static constexpr std::uint32_t kNone = TweenCore::kNone;
  enum class InsertMode { Append, Join, At };

  // Handle operations.
  TweenCore* Find(const Tween& handle);
  const TweenCore* Find(const Tween& handle) const;
  std::uint32_t IndexOf(const TweenCore& core) const;
  void SetDelay(const Tween& handle, float seconds);
  void SetLoops(const Tween& handle, int loops, LoopType type);
  void SetUpdate(const Tween& handle, bool unscaledTime);
  void SetEase(const Tween& handle, Ease ease, float overshoot);
  void SetTarget(TweenCore& core, const void* target);
  void CountTarget(const void* target, int change);
  bool HasTweensOf(const void* target) const { return m_targets.count(target) != 0; }
  void SetRelative(const Tween& handle, bool relative);
  void From(const Tween& handle, bool relative);
  void SetCallback(const Tween& handle, TweenCallback TweenCore::*which, TweenCallback callback);
  void Kill(const Tween& handle, bool complete);
  void Complete(const Tween& handle);
  void SetPaused(const Tween& handle, bool paused);
  void SequenceAdd(const Sequence& sequence, InsertMode mode, float at, const Tween& tween);
  void SequenceInterval(const Sequence& sequence, float seconds, bool prepend);
  void SequenceCallback(const Sequence& sequence, bool atEnd, float at, TweenCallback callback);
  TweenCore* FindUnstartedSequence(const Sequence& sequence);

  // Slots.
  std::uint32_t CreateValueTween(TweenValueKind kind, const TweenValue& end, float duration);
  std::uint32_t Allocate(bool isSequence);
  void Release(std::uint32_t index);
  void Compact();
  bool Alive(std::uint32_t index, std::uint32_t generation) const {
    const TweenCore& c = m_slots[index];
    return c.generation == generation && c.state == TweenCore::State::Alive;
  }
  std::uint32_t RootOf(std::uint32_t index) const;

  // Playing.
  template <class Op>
  void RunRoot(std::uint32_t index, Op&& op);
  void KillRoot(std::uint32_t index, bool complete);
  void KillInternal(std::uint32_t index);
  void Forward(std::uint32_t index, double dt, bool fire);
  void AdvanceOwn(std::uint32_t index, double dt, bool fire);
  void BeginCycle(std::uint32_t index);
  void MoveLocal(std::uint32_t index, int cycle, double fromLocal, double toLocal, bool fire);
  void SeekForward(std::uint32_t sequence, double to, bool fire);
  void SeekBackward(std::uint32_t sequence, double to);
  void MoveChildBackward(std::uint32_t child, double timelineTime);
  void PlaceSilently(std::uint32_t index, double position);
  bool Startup(std::uint32_t index);
  void RenderValue(std::uint32_t index, int cycle, double local);
  // Calls one of the tween's callbacks; false when the tween died meanwhile.
  bool Call(std::uint32_t index, std::uint32_t generation, TweenCallback TweenCore::*which);
  void Invoke(const TweenCallback& callback);

  std::deque<TweenCore> m_slots;  // a deque: slots keep their address as the pool grows
  std::vector<std::uint32_t> m_free;
  std::vector<std::uint32_t> m_active;  // top-level tweens, in creation order
  // Live tweens by target, so that asking about a target with none (every
  // component that goes away asks) does not look through every slot.
  std::unordered_map<const void*, std::uint32_t> m_targets;
  std::uint64_t m_serial = 0;
  bool m_updating = false;
  Ease m_defaultEase = Ease::OutQuad;
  float m_defaultOvershoot = kDefaultOvershoot;
};

}  // namespace Engine
