#include "engine/Tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <utility>
#include <variant>

#include "engine/Log/Debug.h"

namespace Engine {

namespace {

constexpr double kToEnd = std::numeric_limits<double>::infinity();

// A frame crossing more cycles than this (a tiny duration, a huge frame time)
// skips the rest at once instead of calling back once per cycle.
constexpr int kMaxCyclesPerUpdate = 1000;

void CheckSeconds(float seconds, const char* what) {
  if (!std::isfinite(seconds) || seconds < 0.0f) {
    throw std::invalid_argument(std::string("Tween ") + what +
                                " must be a finite number of seconds, 0 or more");
  }
}

}  // namespace

TweenManager& TweenManager::Default() {
  static TweenManager s_manager;
  return s_manager;
}

// ---------------------------------------------------------------------------
// Slots

std::uint32_t TweenManager::Allocate(bool isSequence) {
  std::uint32_t index;
  if (!m_free.empty()) {
    index = m_free.back();
    m_free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(m_slots.size());
    m_slots.emplace_back();
  }
  TweenCore& c = m_slots[index];
  c.state = TweenCore::State::Alive;
  c.isSequence = isSequence;
  c.serial = ++m_serial;
  c.ease = isSequence ? Ease::Linear : m_defaultEase;
  c.overshoot = m_defaultOvershoot;
  m_active.push_back(index);
  return index;
}

std::uint32_t TweenManager::CreateValueTween(TweenValueKind kind, const TweenValue& end,
                                             float duration) {
  CheckSeconds(duration, "duration");
  const std::uint32_t index = Allocate(false);
  TweenCore& c = m_slots[index];
  c.kind = kind;
  c.value = end;
  c.duration = duration;
  return index;
}

Sequence TweenManager::NewSequence() {
  const std::uint32_t index = Allocate(true);
  return Sequence(this, index, m_slots[index].generation);
}

Tween TweenManager::DelayedCall(float delay, TweenCallback callback, bool unscaledTime) {
  CheckSeconds(delay, "delay");
  Sequence s = NewSequence();
  s.AppendInterval(delay).SetUpdate(unscaledTime).OnComplete(std::move(callback));
  return s;
}

void TweenManager::Release(std::uint32_t index) {
  TweenCore& c = m_slots[index];
  if (c.state != TweenCore::State::Dead) return;
  for (const SequenceItem& item : c.items) {
    if (item.tween != kNone) Release(item.tween);
  }
  // Reset everything but the generation, and keep the timeline's storage so the
  // next sequence in this slot does not allocate it again.
  const std::uint32_t generation = c.generation;
  std::vector<SequenceItem> items = std::move(c.items);
  items.clear();
  c = TweenCore{};
  c.generation = generation;
  c.items = std::move(items);
  m_free.push_back(index);
}

void TweenManager::Compact() {
  std::size_t kept = 0;
  for (std::size_t r = 0; r < m_active.size(); ++r) {
    const std::uint32_t index = m_active[r];
    TweenCore& c = m_slots[index];
    if (c.state == TweenCore::State::Alive) {
      if (c.parent == kNone) m_active[kept++] = index;  // nested ones leave the list
    } else if (c.state == TweenCore::State::Dead) {
      Release(index);
    }
  }
  m_active.resize(kept);
}

std::uint32_t TweenManager::RootOf(std::uint32_t index) const {
  while (m_slots[index].parent != kNone) index = m_slots[index].parent;
  return index;
}

TweenCore* TweenManager::Find(const Tween& handle) {
  if (handle.m_manager != this || handle.m_index >= m_slots.size()) return nullptr;
  TweenCore& c = m_slots[handle.m_index];
  if (c.generation != handle.m_generation || c.state != TweenCore::State::Alive) return nullptr;
  return &c;
}

const TweenCore* TweenManager::Find(const Tween& handle) const {
  return const_cast<TweenManager*>(this)->Find(handle);
}

// ---------------------------------------------------------------------------
// Settings

void TweenManager::SetDelay(const Tween& handle, float seconds) {
  CheckSeconds(seconds, "delay");
  TweenCore* c = Find(handle);
  if (!c) return;
  if (c->parent != kNone) {
    Debug::LogWarning("SetDelay ignored: the tween is already in a sequence");
    return;
  }
  if (c->delayDone || c->delayElapsed > 0) {
    Debug::LogWarning("SetDelay ignored: the tween has already started");
    return;
  }
  c->delay = seconds;
}

void TweenManager::SetLoops(const Tween& handle, int loops, LoopType type) {
  TweenCore* c = Find(handle);
  if (!c) return;
  if (c->parent != kNone) {
    Debug::LogWarning("SetLoops ignored: the tween is already in a sequence");
    return;
  }
  c->loops = loops < 0 ? -1 : std::max(loops, 1);
  c->loopType = type;
}

void TweenManager::SetUpdate(const Tween& handle, bool unscaledTime) {
  TweenCore* c = Find(handle);
  if (!c) return;
  if (c->parent != kNone) {
    Debug::LogWarning("SetUpdate ignored: a tween in a sequence runs on its sequence's time");
    return;
  }
  c->unscaled = unscaledTime;
}

void TweenManager::SetEase(const Tween& handle, Ease ease, float overshoot) {
  TweenCore* c = Find(handle);
  if (!c) return;
  if (c->isSequence) {
    Debug::LogWarning("SetEase ignored: a sequence plays its timeline linearly");
    return;
  }
  c->ease = ease;
  c->overshoot = std::isfinite(overshoot) ? overshoot : kDefaultOvershoot;
}

void TweenManager::SetRelative(const Tween& handle, bool relative) {
  TweenCore* c = Find(handle);
  if (!c || c->isSequence) return;
  if (c->valuesKnown) {
    Debug::LogWarning("SetRelative ignored: the tween's values are already fixed");
    return;
  }
  c->relative = relative;
}

void TweenManager::From(const Tween& handle, bool relative) {
  TweenCore* c = Find(handle);
  if (!c || c->isSequence || c->detached) return;
  if (c->valuesKnown) {
    Debug::LogWarning("From ignored: the tween's values are already fixed");
    return;
  }
  const TweenValueKind kind = c->kind;
  std::visit(
      [&](auto& accessor) {
        using A = std::decay_t<decltype(accessor)>;
        if constexpr (!std::is_same_v<A, std::monostate>) {
          using T = decltype(accessor.get());
          const TweenValue current = TweenTraits<T>::Pack(accessor.get());
          c->from = relative ? TweenValues::Add(kind, current, c->value) : c->value;
          c->to = current;
          c->valuesKnown = true;
          accessor.set(TweenTraits<T>::Unpack(c->from));
        }
      },
      c->access);
}

void TweenManager::SetCallback(const Tween& handle, TweenCallback TweenCore::*which,
                               TweenCallback callback) {
  TweenCore* c = Find(handle);
  if (!c) return;
  c->*which = std::move(callback);
}

void TweenManager::SetPaused(const Tween& handle, bool paused) {
  TweenCore* c = Find(handle);
  if (c) c->paused = paused;
}

void TweenManager::SetDefaultEase(Ease ease, float overshoot) {
  m_defaultEase = ease;
  m_defaultOvershoot = std::isfinite(overshoot) ? overshoot : kDefaultOvershoot;
}

// ---------------------------------------------------------------------------
// Sequences

TweenCore* TweenManager::FindUnstartedSequence(const Sequence& sequence) {
  TweenCore* s = Find(sequence);
  if (!s) return nullptr;
  if (s->started || s->delayElapsed > 0 || s->parent != kNone) {
    throw std::logic_error(
        "A sequence cannot be changed once it has started playing or been put in another sequence");
  }
  return s;
}

void TweenManager::SequenceAdd(const Sequence& sequence, InsertMode mode, float at,
                               const Tween& tween) {
  if (mode == InsertMode::At) CheckSeconds(at, "insert time");
  TweenCore* s = FindUnstartedSequence(sequence);
  if (!s) return;
  if (tween.m_manager != nullptr && tween.m_manager != this) {
    throw std::invalid_argument("The tween belongs to another tween manager");
  }
  TweenCore* c = Find(tween);
  if (!c) {
    Debug::LogWarning("A finished or killed tween cannot be added to a sequence; ignored");
    return;
  }
  if (c == s) throw std::invalid_argument("A sequence cannot contain itself");
  if (c->parent != kNone) throw std::invalid_argument("The tween is already in a sequence");
  if (c->started || c->delayElapsed > 0) {
    throw std::invalid_argument("A tween that has started playing cannot be added to a sequence");
  }
  if (c->Infinite()) {
    Debug::LogWarning("A tween that loops for ever plays its cycle once inside a sequence");
    c->loops = 1;
  }
  const std::uint32_t seqIndex = sequence.m_index;
  c->parent = seqIndex;
  const double span = c->Span();
  double start = 0;
  switch (mode) {
    case InsertMode::Append:
      start = s->duration;
      break;
    case InsertMode::Join:
      start = s->lastInsert;
      break;
    case InsertMode::At:
      start = at;
      break;
  }
  s->duration = std::max(s->duration, start + span);
  s->lastInsert = start;
  SequenceItem item;
  item.start = start;
  item.tween = tween.m_index;
  auto pos = std::upper_bound(s->items.begin(), s->items.end(), start,
                              [](double t, const SequenceItem& i) { return t < i.start; });
  s->items.insert(pos, std::move(item));
}

void TweenManager::SequenceInterval(const Sequence& sequence, float seconds, bool prepend) {
  CheckSeconds(seconds, "interval");
  TweenCore* s = FindUnstartedSequence(sequence);
  if (!s) return;
  s->duration += seconds;
  if (prepend) {
    for (SequenceItem& item : s->items) item.start += seconds;
    s->lastInsert += seconds;
  }
}

void TweenManager::SequenceCallback(const Sequence& sequence, bool atEnd, float at,
                                    TweenCallback callback) {
  if (!atEnd) CheckSeconds(at, "callback time");
  TweenCore* s = FindUnstartedSequence(sequence);
  if (!s) return;
  const double start = atEnd ? s->duration : at;
  s->duration = std::max(s->duration, start);
  s->lastInsert = start;
  SequenceItem item;
  item.start = start;
  item.callback = std::move(callback);
  auto pos = std::upper_bound(s->items.begin(), s->items.end(), start,
                              [](double t, const SequenceItem& i) { return t < i.start; });
  s->items.insert(pos, std::move(item));
}

// ---------------------------------------------------------------------------
// Killing and completing

void TweenManager::Kill(const Tween& handle, bool complete) {
  TweenCore* c = Find(handle);
  if (!c) return;
  if (c->parent != kNone) {
    Debug::LogWarning("A tween inside a sequence cannot be killed on its own; kill the sequence");
    return;
  }
  KillRoot(handle.m_index, complete);
}

void TweenManager::Complete(const Tween& handle) {
  TweenCore* c = Find(handle);
  if (!c) return;
  if (c->parent != kNone) {
    Debug::LogWarning("A tween inside a sequence cannot be completed on its own");
    return;
  }
  if (c->Infinite()) return;
  if (c->busy > 0) {  // inside its own callbacks: finish when they return
    c->pendingComplete = true;
    return;
  }
  const std::uint32_t index = handle.m_index;
  RunRoot(index, [&] { Forward(index, kToEnd, true); });
}

void TweenManager::KillRoot(std::uint32_t index, bool complete) {
  TweenCore& c = m_slots[index];
  const std::uint32_t generation = c.generation;
  if (complete && !c.Infinite()) {
    if (c.busy > 0) {
      c.pendingComplete = true;
      c.pendingKill = true;
      return;
    }
    RunRoot(index, [&] { Forward(index, kToEnd, true); });
  }
  if (Alive(index, generation)) KillInternal(index);
}

void TweenManager::KillInternal(std::uint32_t index) {
  TweenCore& c = m_slots[index];
  if (c.state != TweenCore::State::Alive) return;
  // Dead first: the handle stops working before any callback can use it. The
  // slot itself stays untouched until the next Compact, so a callback of this
  // tween that is running right now is not pulled from under its feet.
  c.state = TweenCore::State::Dead;
  if (c.target) CountTarget(c.target, -1);
  ++c.generation;
  TweenCallback onKill = std::move(c.onKill);
  c.onKill = nullptr;
  if (onKill) Invoke(onKill);
  for (std::size_t i = 0; i < m_slots[index].items.size(); ++i) {
    const std::uint32_t child = m_slots[index].items[i].tween;
    if (child != kNone) KillInternal(child);
  }
}

void TweenManager::SetTarget(TweenCore& c, const void* target) {
  if (c.state == TweenCore::State::Alive) {
    if (c.target) CountTarget(c.target, -1);
    if (target) CountTarget(target, +1);
  }
  c.target = target;
}

void TweenManager::CountTarget(const void* target, int change) {
  if (change > 0) {
    ++m_targets[target];
    return;
  }
  auto it = m_targets.find(target);
  if (it != m_targets.end() && --it->second == 0) m_targets.erase(it);
}

int TweenManager::KillTweensOf(const void* target, bool complete) {
  if (!target || !HasTweensOf(target)) return 0;
  const std::uint64_t newest = m_serial;  // tweens made by the callbacks below are spared
  int killed = 0;
  for (std::size_t i = 0; i < m_slots.size(); ++i) {
    const TweenCore& c = m_slots[i];
    if (c.state != TweenCore::State::Alive || c.serial > newest || c.target != target) continue;
    KillRoot(RootOf(static_cast<std::uint32_t>(i)), complete);
    ++killed;
  }
  return killed;
}

int TweenManager::ForgetTarget(const void* target) {
  if (!target || !HasTweensOf(target)) return 0;
  const std::uint64_t newest = m_serial;
  int affected = 0;
  for (std::size_t i = 0; i < m_slots.size(); ++i) {
    TweenCore& c = m_slots[i];
    if (c.state != TweenCore::State::Alive || c.serial > newest || c.target != target) continue;
    ++affected;
    if (c.parent == kNone) {
      KillInternal(static_cast<std::uint32_t>(i));
    } else {
      // The accessor may be the very code running now; it is dropped on release.
      c.detached = true;
      SetTarget(c, nullptr);
    }
  }
  return affected;
}

int TweenManager::KillTweensById(std::int64_t id, bool complete) {
  const std::uint64_t newest = m_serial;
  int killed = 0;
  for (std::size_t i = 0; i < m_slots.size(); ++i) {
    const TweenCore& c = m_slots[i];
    if (c.state != TweenCore::State::Alive || c.serial > newest || c.id != id) continue;
    KillRoot(RootOf(static_cast<std::uint32_t>(i)), complete);
    ++killed;
  }
  return killed;
}

int TweenManager::KillAll(bool complete) {
  const std::uint64_t newest = m_serial;
  int killed = 0;
  for (std::size_t i = 0; i < m_slots.size(); ++i) {
    const TweenCore& c = m_slots[i];
    if (c.state != TweenCore::State::Alive || c.serial > newest || c.parent != kNone) continue;
    KillRoot(static_cast<std::uint32_t>(i), complete);
    ++killed;
  }
  return killed;
}

bool TweenManager::IsTweening(const void* target) const {
  if (!target || !HasTweensOf(target)) return false;
  for (const TweenCore& c : m_slots) {
    if (c.state == TweenCore::State::Alive && c.target == target) return true;
  }
  return false;
}

int TweenManager::ActiveCount() const {
  int count = 0;
  for (const TweenCore& c : m_slots) {
    if (c.state == TweenCore::State::Alive && c.parent == kNone) ++count;
  }
  return count;
}

// ---------------------------------------------------------------------------
// Playing

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
  if (m_updating) {
    Debug::LogWarning("TweenManager::Update called from inside a tween callback; ignored");
    return;
  }
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{m_updating};
  m_updating = true;
  Compact();
  const std::size_t count = m_active.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t index = m_active[i];
    const TweenCore& c = m_slots[index];
    if (c.state != TweenCore::State::Alive || c.parent != kNone || c.paused || c.completed)
      continue;
    const double dt = c.unscaled ? unscaledDelta : scaledDelta;
    if (!(dt > 0.0) || !std::isfinite(dt)) continue;
    RunRoot(index, [&] { Forward(index, dt, true); });
  }
  m_updating = false;
  Compact();
}

template <class Op>
void TweenManager::RunRoot(std::uint32_t index, Op&& op) {
  TweenCore& c = m_slots[index];
  const std::uint32_t generation = c.generation;
  ++c.busy;
  op();
  --c.busy;
  if (!Alive(index, generation)) return;
  while (c.pendingComplete || c.pendingKill) {
    const bool complete = c.pendingComplete;
    const bool kill = c.pendingKill;
    c.pendingComplete = c.pendingKill = false;
    if (complete && !c.completed && !c.Infinite()) {
      ++c.busy;
      Forward(index, kToEnd, true);
      --c.busy;
      if (!Alive(index, generation)) return;
    }
    if (kill) {
      KillInternal(index);
      return;
    }
  }
  if (c.completed) KillInternal(index);  // finished tweens die, firing OnKill
}

void TweenManager::Forward(std::uint32_t index, double dt, bool fire) {
  TweenCore& c = m_slots[index];
  const std::uint32_t generation = c.generation;
  if (c.completed) return;
  if (!c.delayDone) {
    c.delayElapsed += dt;
    if (c.delayElapsed < c.delay) return;
    dt = c.delayElapsed - c.delay;
    c.delayElapsed = c.delay;
    c.delayDone = true;
  }
  if (!c.started) {
    c.started = true;
    if (c.Infinite() && c.duration <= 0) {
      Debug::LogWarning("A tween of zero length cannot loop for ever; it plays once");
      c.loops = 1;
    }
    if (!Startup(index)) return;
    if (fire && !Call(index, generation, &TweenCore::onStart)) return;
  }
  AdvanceOwn(index, dt, fire);
}

bool TweenManager::Startup(std::uint32_t index) {
  TweenCore& c = m_slots[index];
  if (c.isSequence || c.valuesKnown || c.detached) return true;
  try {
    const TweenValueKind kind = c.kind;
    std::visit(
        [&](auto& accessor) {
          using A = std::decay_t<decltype(accessor)>;
          if constexpr (!std::is_same_v<A, std::monostate>) {
            using T = decltype(accessor.get());
            const TweenValue current = TweenTraits<T>::Pack(accessor.get());
            c.from = current;
            c.to = c.relative ? TweenValues::Add(kind, current, c.value) : c.value;
          }
        },
        c.access);
    c.valuesKnown = true;
    return true;
  } catch (const std::exception& e) {
    Debug::LogException(e);
  } catch (...) {
    Debug::LogError("Unknown exception while reading a tween's start value");
  }
  KillInternal(RootOf(index));
  return false;
}

void TweenManager::AdvanceOwn(std::uint32_t index, double dt, bool fire) {
  TweenCore& c = m_slots[index];
  const std::uint32_t generation = c.generation;
  int cycles = 0;
  for (;;) {
    const double toEnd = c.duration - c.loopTime;
    if (dt < toEnd) {
      const double from = c.loopTime;
      c.loopTime += dt;
      MoveLocal(index, c.completedLoops, from, c.loopTime, fire);
      if (!Alive(index, generation)) return;
      break;
    }
    // This frame reaches the end of the current cycle.
    dt -= toEnd;
    const double from = c.loopTime;
    c.loopTime = c.duration;
    MoveLocal(index, c.completedLoops, from, c.duration, fire);
    if (!Alive(index, generation)) return;
    ++c.completedLoops;
    if (!c.Infinite() && c.completedLoops >= c.loops) {
      c.completed = true;
      if (fire) {
        if (!Call(index, generation, &TweenCore::onUpdate)) return;
        if (!Call(index, generation, &TweenCore::onStepComplete)) return;
        Call(index, generation, &TweenCore::onComplete);
      }
      return;
    }
    if (fire && !Call(index, generation, &TweenCore::onStepComplete)) return;
    // An endless tween keeps its cycle count small; an even step keeps yoyo parity.
    if (c.Infinite() && c.completedLoops >= (1 << 30)) c.completedLoops -= (1 << 30);
    BeginCycle(index);
    if (!Alive(index, generation)) return;
    if (++cycles >= kMaxCyclesPerUpdate) {
      double skip = c.duration > 0 ? std::floor(dt / c.duration) : kToEnd;
      if (!c.Infinite()) skip = std::min(skip, static_cast<double>(c.loops - 1 - c.completedLoops));
      if (c.isSequence && c.loopType == LoopType::Yoyo) skip -= std::fmod(skip, 2.0);
      if (skip > 0 && std::isfinite(skip)) {
        c.completedLoops += static_cast<int>(skip);
        dt -= skip * c.duration;
      }
      cycles = 0;
    }
  }
  if (fire) Call(index, generation, &TweenCore::onUpdate);
}

void TweenManager::BeginCycle(std::uint32_t index) {
  TweenCore& c = m_slots[index];
  c.loopTime = 0;
  // A restarting sequence puts its children back to their start, last first, so
  // that the first child's start value is the one left showing. A yoyo sequence
  // has just played its way back (or is about to), so its children are in place.
  if (c.isSequence && c.loopType != LoopType::Yoyo) SeekBackward(index, 0);
}

void TweenManager::MoveLocal(std::uint32_t index, int cycle, double fromLocal, double toLocal,
                             bool fire) {
  TweenCore& c = m_slots[index];
  if (!c.isSequence) {
    RenderValue(index, cycle, toLocal);
    return;
  }
  // In the odd cycles of a yoyo the timeline runs from its end to its start.
  const bool mirrored = c.loopType == LoopType::Yoyo && (cycle & 1) != 0;
  const double from = mirrored ? c.duration - fromLocal : fromLocal;
  const double to = mirrored ? c.duration - toLocal : toLocal;
  if (to >= from) {
    SeekForward(index, to, fire);
  } else {
    SeekBackward(index, to);
  }
}

void TweenManager::SeekForward(std::uint32_t sequence, double to, bool fire) {
  const std::uint32_t generation = m_slots[sequence].generation;
  for (std::size_t i = 0; i < m_slots[sequence].items.size(); ++i) {
    SequenceItem& item = m_slots[sequence].items[i];
    if (item.start > to) break;
    if (item.tween == kNone) {
      if (item.done) continue;
      item.done = true;
      if (fire && item.callback) {
        Invoke(item.callback);
        if (!Alive(sequence, generation)) return;
      }
      continue;
    }
    TweenCore& child = m_slots[item.tween];
    if (child.completed) continue;
    const double span = child.Span();
    const double t = std::min(to - item.start, span);
    if (t <= child.timelineTime && child.started && t < span) continue;
    const double dt = t >= span ? kToEnd : t - child.timelineTime;
    child.timelineTime = t;
    Forward(item.tween, dt, fire);
    if (!Alive(sequence, generation)) return;
  }
}

void TweenManager::SeekBackward(std::uint32_t sequence, double to) {
  const std::uint32_t generation = m_slots[sequence].generation;
  for (std::size_t i = m_slots[sequence].items.size(); i-- > 0;) {
    SequenceItem& item = m_slots[sequence].items[i];
    if (item.tween == kNone) {
      if (to <= item.start) item.done = false;  // fires again on the next forward pass
      continue;
    }
    const TweenCore& child = m_slots[item.tween];
    const double span = child.Span();
    const double t = std::clamp(to - item.start, 0.0, span);
    const bool leavesEnd = child.completed && (t < span || (span <= 0 && to <= item.start));
    if (t < child.timelineTime || leavesEnd) {
      MoveChildBackward(item.tween, t);
      if (!Alive(sequence, generation)) return;
    }
  }
}

void TweenManager::MoveChildBackward(std::uint32_t index, double timelineTime) {
  TweenCore& c = m_slots[index];
  c.timelineTime = timelineTime;
  c.completed = false;
  double position = timelineTime - c.delay;
  if (position < 0) {
    c.delayDone = false;
    c.delayElapsed = timelineTime;
    position = 0;
  }
  if (!c.started) return;  // never shown: nothing to put back
  PlaceSilently(index, position);
}

void TweenManager::PlaceSilently(std::uint32_t index, double position) {
  TweenCore& c = m_slots[index];
  if (!c.Infinite() && c.completedLoops >= c.loops) {  // finished: the end of its last cycle
    c.completedLoops = c.loops - 1;
    c.loopTime = c.duration;
  }
  int cycle = 0;
  double local = 0;
  if (c.duration > 0) {
    const double k = std::floor(position / c.duration);
    cycle = static_cast<int>(std::min(k, static_cast<double>(c.loops - 1)));
    local = std::min(position - cycle * c.duration, c.duration);
  }
  if (!c.isSequence) {
    c.completedLoops = cycle;
    c.loopTime = local;
    RenderValue(index, cycle, local);
    return;
  }
  const std::uint32_t generation = c.generation;
  if (cycle == c.completedLoops) {
    const double from = c.loopTime;
    c.loopTime = local;
    MoveLocal(index, cycle, from, local, false);
    return;
  }
  // Another cycle: wind the whole timeline back to its start and play up to the
  // position without callbacks.
  SeekBackward(index, 0);
  if (!Alive(index, generation)) return;
  c.completedLoops = 0;
  c.loopTime = 0;
  AdvanceOwn(index, position, false);
}

void TweenManager::RenderValue(std::uint32_t index, int cycle, double local) {
  TweenCore& c = m_slots[index];
  if (c.detached) return;
  float t = c.duration > 0 ? static_cast<float>(local / c.duration) : 1.0f;
  if (c.loopType == LoopType::Yoyo && (cycle & 1) != 0) t = 1.0f - t;
  const float e = Evaluate(c.ease, t, c.overshoot);
  TweenValue from = c.from;
  TweenValue to = c.to;
  if (c.loopType == LoopType::Incremental) {
    TweenValues::IncrementalCycle(c.kind, c.from, c.to, cycle, from, to);
  }
  const TweenValue value = TweenValues::Interpolate(c.kind, from, to, e);
  try {
    std::visit(
        [&](auto& accessor) {
          using A = std::decay_t<decltype(accessor)>;
          if constexpr (!std::is_same_v<A, std::monostate>) {
            using T = decltype(accessor.get());
            accessor.set(TweenTraits<T>::Unpack(value));
          }
        },
        c.access);
    return;
  } catch (const std::exception& e) {
    Debug::LogException(e);
  } catch (...) {
    Debug::LogError("Unknown exception in a tween's setter");
  }
  KillInternal(RootOf(index));
}

bool TweenManager::Call(std::uint32_t index, std::uint32_t generation,
                        TweenCallback TweenCore::*which) {
  TweenCore& c = m_slots[index];
  if (!(c.*which)) return Alive(index, generation);
  // Moved out while it runs, so that the callback may replace itself safely.
  TweenCallback callback = std::move(c.*which);
  c.*which = nullptr;
  Invoke(callback);
  if (!Alive(index, generation)) return false;
  if (!(c.*which)) c.*which = std::move(callback);
  return true;
}

void TweenManager::Invoke(const TweenCallback& callback) {
  try {
    callback();
  } catch (const std::exception& e) {
    Debug::LogException(e);
  } catch (...) {
    Debug::LogError("Unknown exception in a tween callback");
  }
}

}  // namespace Engine
