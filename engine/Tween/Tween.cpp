#include "engine/Tween/Tween.h"

#include <utility>

#include "engine/Tween/TweenManager.h"

namespace Engine {

Tween Tween::SetDelay(float seconds) const {
  if (m_manager) m_manager->SetDelay(*this, seconds);
  return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
  if (m_manager) m_manager->SetLoops(*this, loops, type);
  return *this;
}

Tween Tween::SetUpdate(bool unscaledTime) const {
  if (m_manager) m_manager->SetUpdate(*this, unscaledTime);
  return *this;
}

Tween Tween::SetTarget(const void* target) const {
  if (m_manager) {
    if (TweenCore* c = m_manager->Find(*this)) m_manager->SetTarget(*c, target);
  }
  return *this;
}

Tween Tween::SetId(std::int64_t id) const {
  if (m_manager) {
    if (TweenCore* c = m_manager->Find(*this)) c->id = id;
  }
  return *this;
}

Tween Tween::SetEase(Ease ease) const {
  return SetEase(ease, kDefaultOvershoot);
}

Tween Tween::SetEase(Ease ease, float overshoot) const {
  if (m_manager) m_manager->SetEase(*this, ease, overshoot);
  return *this;
}

Tween Tween::SetRelative(bool relative) const {
  if (m_manager) m_manager->SetRelative(*this, relative);
  return *this;
}

Tween Tween::From(bool relative) const {
  if (m_manager) m_manager->From(*this, relative);
  return *this;
}

Tween Tween::OnStart(TweenCallback callback) const {
  if (m_manager) m_manager->SetCallback(*this, &TweenCore::onStart, std::move(callback));
  return *this;
}

Tween Tween::OnUpdate(TweenCallback callback) const {
  if (m_manager) m_manager->SetCallback(*this, &TweenCore::onUpdate, std::move(callback));
  return *this;
}

Tween Tween::OnStepComplete(TweenCallback callback) const {
  if (m_manager) m_manager->SetCallback(*this, &TweenCore::onStepComplete, std::move(callback));
  return *this;
}

Tween Tween::OnComplete(TweenCallback callback) const {
  if (m_manager) m_manager->SetCallback(*this, &TweenCore::onComplete, std::move(callback));
  return *this;
}

Tween Tween::OnKill(TweenCallback callback) const {
  if (m_manager) m_manager->SetCallback(*this, &TweenCore::onKill, std::move(callback));
  return *this;
}

void Tween::Kill(bool complete) const {
  if (m_manager) m_manager->Kill(*this, complete);
}

void Tween::Complete() const {
  if (m_manager) m_manager->Complete(*this);
}

void Tween::Pause() const {
  if (m_manager) m_manager->SetPaused(*this, true);
}

void Tween::Play() const {
  if (m_manager) m_manager->SetPaused(*this, false);
}

bool Tween::IsActive() const {
  return m_manager && m_manager->Find(*this) != nullptr;
}

bool Tween::IsPlaying() const {
  const TweenCore* c = m_manager ? m_manager->Find(*this) : nullptr;
  return c && !c->paused && !c->completed;
}

float Tween::Duration(bool includeLoops) const {
  const TweenCore* c = m_manager ? m_manager->Find(*this) : nullptr;
  if (!c) return 0.0f;
  if (!includeLoops) return static_cast<float>(c->duration);
  if (c->Infinite()) return -1.0f;
  return static_cast<float>(c->duration * c->loops);
}

float Tween::Elapsed(bool includeLoops) const {
  const TweenCore* c = m_manager ? m_manager->Find(*this) : nullptr;
  if (!c) return 0.0f;
  if (c->completed) return static_cast<float>(includeLoops ? c->duration * c->loops : c->duration);
  if (!includeLoops) return static_cast<float>(c->loopTime);
  return static_cast<float>(c->duration * c->completedLoops + c->loopTime);
}

int Tween::CompletedLoops() const {
  const TweenCore* c = m_manager ? m_manager->Find(*this) : nullptr;
  return c ? c->completedLoops : 0;
}

const void* Tween::Target() const {
  const TweenCore* c = m_manager ? m_manager->Find(*this) : nullptr;
  return c ? c->target : nullptr;
}

std::int64_t Tween::Id() const {
  const TweenCore* c = m_manager ? m_manager->Find(*this) : nullptr;
  return c ? c->id : 0;
}

}  // namespace Engine
