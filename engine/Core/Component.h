#pragma once
// A component is one behaviour of a scene object. The engine calls, in order:
//   Awake      once, when the component exists on an object active in the hierarchy
//   OnEnable   each time it becomes enabled and active in the hierarchy
//   Start      once, before its first Update (or FixedUpdate) frame
//   FixedUpdate zero or more times a frame, one per physics step
//   Update, LateUpdate once a frame each
//   OnDisable  each time it stops being enabled and active
//   OnDestroy  once, at the end of the frame in which it was destroyed (if it woke)
// Routines and trigger callbacks come between Update and LateUpdate (routines) and
// right after each physics step (triggers).

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Core/Object.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"

namespace Engine {

class GameObject;
class Transform;
class Collider2D;

// Inside a class derived from Component: makes it copyable by Instantiate.
#define JUROS_COMPONENT(Class)                                  \
 public:                                                        \
  std::unique_ptr<::Engine::Component> Clone() const override { \
    return std::make_unique<Class>(*this);                      \
  }                                                             \
                                                                \
 private:

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);
  ~Component() override;

  GameObject* gameObject() const { return m_gameObject; }
  const std::string& Name() const override;
  Transform* transform() const;

  bool Enabled() const { return m_enabled; }
  void SetEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy.
  bool IsActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // Runs `routine` on this component from now on; it stops when the object is
  // deactivated or destroyed, or by StopRoutine.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Copy for Instantiate (JUROS_COMPONENT); null means the class cannot be copied.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }
  // After a tree was copied: point references to objects of the tree into the copy.
  virtual void RemapReferences(const CloneMap&) {}

  // Lifecycle, see the top of this file.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Physics contacts of this object's colliders (or its children's, for a body).
  virtual void OnTriggerEnter2D(Collider2D*) {}
  virtual void OnTriggerExit2D(Collider2D*) {}
  virtual void OnCollisionEnter2D(Collider2D*) {}
  virtual void OnCollisionExit2D(Collider2D*) {}
  // The application lost or regained focus, or is about to pause.
  virtual void OnApplicationFocus(bool) {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationQuit() {}

 protected:
  void RequestDestroy() override;

 public:
  // The per-frame callbacks a class has its own version of, so the frame loop
  // leaves out components whose callbacks would do nothing. Worked out from the
  // class when the component is added; a copy keeps its original's.
  enum FrameWork : std::uint8_t {
    kFixedUpdateWork = 1,
    kUpdateWork = 2,
    kLateUpdateWork = 4,
    kAllFrameWork = 7,
  };
  std::uint8_t FrameWorkMask() const { return m_frameWork; }
  template <class T>
  static constexpr std::uint8_t FrameWorkOf() {
    std::uint8_t work = 0;
    // Where T's name of a callback is Component's own, T has none of its own; a
    // name that cannot be taken from here (a private version) counts as one.
    using Callback = void (Component::*)();
    if constexpr (requires { &T::FixedUpdate; }) {
      if (!std::is_same_v<decltype(&T::FixedUpdate), Callback>) work |= kFixedUpdateWork;
    } else {
      work |= kFixedUpdateWork;
    }
    if constexpr (requires { &T::Update; }) {
      if (!std::is_same_v<decltype(&T::Update), Callback>) work |= kUpdateWork;
    } else {
      work |= kUpdateWork;
    }
    if constexpr (requires { &T::LateUpdate; }) {
      if (!std::is_same_v<decltype(&T::LateUpdate), Callback>) work |= kLateUpdateWork;
    } else {
      work |= kLateUpdateWork;
    }
    return work;
  }

 private:
  friend class GameObject;
  friend class World;
  friend class WorldImpl;
  GameObject* m_gameObject = nullptr;
  std::uint8_t m_frameWork = kAllFrameWork;
  bool m_enabled = true;
  bool m_awoken = false;
  bool m_started = false;
  bool m_enabledCalled = false;  // OnEnable ran and OnDisable not yet
  bool m_destroyRequested = false;
  bool m_destroyed = false;
};

}  // namespace Engine
