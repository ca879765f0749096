#include "engine/Tween/Sequence.h"

#include <utility>

#include "engine/Tween/TweenManager.h"

namespace Engine {

Sequence Sequence::Append(Tween tween) const {
  if (m_manager) m_manager->SequenceAdd(*this, TweenManager::InsertMode::Append, 0, tween);
  return *this;
}

Sequence Sequence::Join(Tween tween) const {
  if (m_manager) m_manager->SequenceAdd(*this, TweenManager::InsertMode::Join, 0, tween);
  return *this;
}

Sequence Sequence::Insert(float atSeconds, Tween tween) const {
  if (m_manager) m_manager->SequenceAdd(*this, TweenManager::InsertMode::At, atSeconds, tween);
  return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
  if (m_manager) m_manager->SequenceInterval(*this, seconds, false);
  return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
  if (m_manager) m_manager->SequenceInterval(*this, seconds, true);
  return *this;
}

Sequence Sequence::AppendCallback(TweenCallback callback) const {
  if (m_manager) m_manager->SequenceCallback(*this, true, 0, std::move(callback));
  return *this;
}

Sequence Sequence::InsertCallback(float atSeconds, TweenCallback callback) const {
  if (m_manager) m_manager->SequenceCallback(*this, false, atSeconds, std::move(callback));
  return *this;
}

Sequence Sequence::SetDelay(float seconds) const {
  Tween::SetDelay(seconds);
  return *this;
}

Sequence Sequence::SetLoops(int loops, LoopType type) const {
  Tween::SetLoops(loops, type);
  return *this;
}

Sequence Sequence::SetUpdate(bool unscaledTime) const {
  Tween::SetUpdate(unscaledTime);
  return *this;
}

Sequence Sequence::SetTarget(const void* target) const {
  Tween::SetTarget(target);
  return *this;
}

Sequence Sequence::SetId(std::int64_t id) const {
  Tween::SetId(id);
  return *this;
}

Sequence Sequence::OnStart(TweenCallback callback) const {
  Tween::OnStart(std::move(callback));
  return *this;
}

Sequence Sequence::OnUpdate(TweenCallback callback) const {
  Tween::OnUpdate(std::move(callback));
  return *this;
}

Sequence Sequence::OnStepComplete(TweenCallback callback) const {
  Tween::OnStepComplete(std::move(callback));
  return *this;
}

Sequence Sequence::OnComplete(TweenCallback callback) const {
  Tween::OnComplete(std::move(callback));
  return *this;
}

Sequence Sequence::OnKill(TweenCallback callback) const {
  Tween::OnKill(std::move(callback));
  return *this;
}

}  // namespace Engine
