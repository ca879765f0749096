#include "engine/Core/Component.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/LayoutInputs.h"
#include "engine/Core/World.h"
#include "engine/Log/Debug.h"

namespace Engine {

Component::Component(const Component& other)
    : Object(other), m_frameWork(other.m_frameWork), m_enabled(other.m_enabled) {}

Component::~Component() = default;

const std::string& Component::Name() const {
  return m_gameObject ? m_gameObject->Name() : Object::Name();
}

Transform* Component::transform() const {
  return m_gameObject ? m_gameObject->transform() : nullptr;
}

bool Component::IsActiveAndEnabled() const {
  return m_enabled && !m_destroyed && m_gameObject && m_gameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (m_enabled == enabled) return;
  m_enabled = enabled;
  LayoutInputs::Changed();
  if (!m_gameObject) return;
  if (enabled) {
    if (m_gameObject->ActiveInHierarchy() && !m_enabledCalled && !m_destroyed) {
      if (!m_awoken) {
        m_awoken = true;
        Awake();
      }
      m_enabledCalled = true;
      OnEnable();
      if (!m_started) World::QueueStart(this);
    }
  } else if (m_enabledCalled) {
    m_enabledCalled = false;
    OnDisable();
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!m_gameObject || !m_gameObject->ActiveInHierarchy()) {
    Debug::LogWarning("Routine couldn't be started because the the game object '" +
                      (m_gameObject ? m_gameObject->Name() : std::string()) + "' is inactive!");
    return 0;
  }
  return World::StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  World::StopRoutine(handle);
}
void Component::StopAllRoutines() {
  World::StopRoutinesOf(this);
}

void Component::RequestDestroy() {
  if (m_destroyRequested) return;
  if (m_gameObject && static_cast<Component*>(m_gameObject->transform()) == this) {
    Debug::LogError("Can't destroy Transform component of '" + m_gameObject->Name() +
                    "'. If you want to destroy the game object, please call 'Destroy' on the game "
                    "object instead.");
    return;
  }
  m_destroyRequested = true;
  World::QueueDestroy(this);
}

}  // namespace Engine
