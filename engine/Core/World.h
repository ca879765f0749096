#pragma once
// The running engine: loaded scenes, the frame loop, routines, deferred destroys
// and the back-end systems (physics, tweens, rendering, input, audio, web) that
// plug into the frame at fixed points.
//
// One frame, in order:
//   1. time advances (the frame time is cut to Time::MaximumDeltaTime)
//   2. systems: FrameStart (input, web polling)
//   3. Start of components that have not started
//   4. physics steps while the scaled time owes one: FixedUpdate of every
//      component, then systems: PhysicsStep (the physics world steps and reports
//      its contacts)
//   5. Start of components added meanwhile, then Update of every component
//   6. routines waiting for the next frame, game seconds, real seconds or a
//      condition resume
//   7. systems: Update (tweens run here), then LateUpdate of every component
//   8. systems: Render
//   9. end of frame: routines waiting for the end of frame, deferred destroys,
//      scene loads and unloads, systems: FrameEnd

#include <memory>
#include <string>
#include <vector>

#include "engine/Core/CallbackList.h"
#include "engine/Core/Routine.h"

namespace Engine {

class Component;
class GameObject;
class Scene;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void FrameStart() {}
  virtual void PhysicsStep(float /*fixedDelta*/) {}
  virtual void Update(float /*scaledDelta*/, float /*unscaledDelta*/) {}
  virtual void Render() {}
  virtual void FrameEnd() {}
  // World::Reset: forget everything tied to the old scenes.
  virtual void Reset() {}
};

class World {
 public:
  // Runs one frame of `unscaledDelta` seconds.
  static void RunFrame(float unscaledDelta);
  static bool InFrame();

  // Systems run in increasing `order`; the same system is added once.
  static void AddSystem(EngineSystem* system, int order);
  static void RemoveSystem(EngineSystem* system);

  // Destroys every scene and object, forgets routines and pending work, resets
  // time and tells every system. Registered scenes and resources stay.
  static void Reset();

  // Destroys what waits for the end of the frame, now.
  static void FlushDestroys();
  static void DestroyImmediate(GameObject* object);

  static RoutineHandle StartRoutine(Component* owner, Routine routine);
  static void StopRoutine(RoutineHandle handle);
  static void StopRoutinesOf(const Component* owner);
  static std::size_t RoutineCount();

  // The scene that new objects go to: the scene being built, else the active one
  // (a default scene "Untitled" is made when none is loaded).
  static Scene* CreationScene();
  static Scene* DontDestroyOnLoadScene();

  // Every component of type T on objects of the loaded scenes, in scene and
  // creation order.
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false) {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }
  static std::vector<Scene*> LoadedScenes();

  // Raised for every component (transforms included) as it is really destroyed,
  // while it is still intact: back ends drop what refers to it.
  static CallbackList<void(const Component*)>& ComponentDestroyed();

  // Engine-internal entry points used by objects and the scene manager.
  static void QueueDestroy(GameObject* object);
  static void QueueDestroy(Component* component);
  static void QueueStart(Component* component);
  static void BroadcastFocus(bool focused);
  static void BroadcastQuit();
};

}  // namespace Engine

#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"

namespace Engine {
template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (Scene* scene : LoadedScenes())
    for (auto& object : scene->Objects()) {
      if (object->IsDestroyRequested()) continue;
      if (!includeInactive && !object->ActiveInHierarchy()) continue;
      for (T* t : object->template GetComponents<T>()) out.push_back(t);
    }
  return out;
}
}  // namespace Engine
