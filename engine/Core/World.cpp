#include "engine/Core/World.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/Core/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "engine/Core/WallClock.h"
#include "engine/Log/Debug.h"

namespace Engine {
namespace {

struct RoutineEntry {
  RoutineHandle handle = 0;
  const Component* owner = nullptr;
  Ref<Component> ownerRef;
  Routine routine;
  WaitState wait;
  long long frameSet = 0;
  std::uint64_t tickSet = 0;
  bool stopped = false;
};

struct SystemEntry {
  EngineSystem* system;
  int order;
};

struct PendingSceneOp {
  enum class Kind { Load, Unload } kind;
  int buildIndex = -1;
  std::string name;
  LoadSceneMode mode = LoadSceneMode::Single;
  std::shared_ptr<AsyncOperation> operation;  // null for a synchronous request
  int stage = 0;
};

struct State {
  std::vector<std::pair<std::string, SceneBuilder>> registry;
  std::vector<std::unique_ptr<Scene>> scenes;
  std::unique_ptr<Scene> dontDestroy;
  Scene* active = nullptr;
  Scene* building = nullptr;
  std::vector<Ref<GameObject>> destroyObjects;
  std::vector<Ref<Component>> destroyComponents;
  std::vector<Ref<Component>> pendingStarts;
  std::vector<Ref<Component>> startBuffer;
  std::vector<std::unique_ptr<RoutineEntry>> routines;
  std::vector<SystemEntry> systems;
  std::vector<SystemEntry> systemsSnapshot;
  std::vector<PendingSceneOp> sceneOps;
  std::vector<GameObject*> frameObjects;
  RoutineHandle nextRoutine = 1;
  std::uint64_t tick = 1;
  bool inFrame = false;
  CallbackList<void(Scene*, LoadSceneMode)> sceneLoaded;
  CallbackList<void(Scene*)> sceneUnloaded;
  CallbackList<void(Scene*, Scene*)> activeChanged;
};

State& S() {
  static State s_state;
  return s_state;
}

template <class F>
void Guarded(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Debug::LogException(e);
  }
}

void CollectFrameObjects(std::vector<GameObject*>& out) {
  auto& s = S();
  out.clear();
  for (auto& scene : s.scenes)
    for (auto& o : scene->Objects()) out.push_back(o.get());
  if (s.dontDestroy)
    for (auto& o : s.dontDestroy->Objects()) out.push_back(o.get());
}

// The objects of the loaded scenes in frame order, and for each per-frame
// callback the active ones with a component that has its own version of it,
// with their places in that order. Made again only when objects or components
// came or went or an object's activity may have changed
// (GameObject::StructureEpoch, GameObject::HierarchyEpoch).
struct WorkList {
  std::vector<GameObject*> objects;
  std::vector<std::size_t> places;  // index of each in the frame order
};
struct FrameLists {
  std::uint64_t structure = 0;
  std::uint64_t hierarchy = 0;
  WorkList work[3];  // FixedUpdate, Update, LateUpdate
};

FrameLists& Lists() {
  static FrameLists s_lists;
  return s_lists;
}

void RefreshFrameLists() {
  auto& lists = Lists();
  if (lists.structure == GameObject::StructureEpoch() &&
      lists.hierarchy == GameObject::HierarchyEpoch())
    return;
  CollectFrameObjects(S().frameObjects);
  const auto& objects = S().frameObjects;
  for (int kind = 0; kind < 3; ++kind) {
    lists.work[kind].objects.clear();
    lists.work[kind].places.clear();
  }
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (!objects[i]->ActiveInHierarchy()) continue;
    std::uint8_t mask = 0;
    for (const auto& c : objects[i]->Components()) mask |= c->FrameWorkMask();
    for (int kind = 0; kind < 3; ++kind)
      if (mask & (1u << kind)) {
        lists.work[kind].objects.push_back(objects[i]);
        lists.work[kind].places.push_back(i);
      }
  }
  lists.structure = GameObject::StructureEpoch();
  lists.hierarchy = GameObject::HierarchyEpoch();
}

// Calls `call` on every enabled component of an active object among `objects`
// (from `from` on) whose class has its own version of the callback `bit`.
// Returns false when objects or components came or went or an activity may have
// changed meanwhile; the caller then goes on over the whole frame order.
template <class F>
bool RunObjects(const std::vector<GameObject*>& objects, std::size_t from, std::uint8_t bit,
                F&& call, std::size_t* stoppedAt) {
  const std::uint64_t structure = GameObject::StructureEpoch();
  const std::uint64_t hierarchy = GameObject::HierarchyEpoch();
  for (std::size_t i = from; i < objects.size(); ++i) {
    GameObject* go = objects[i];
    if (!go->ActiveInHierarchy()) continue;
    const auto& comps = go->Components();
    for (std::size_t k = 0; k < comps.size(); ++k) {
      Component* c = comps[k].get();
      if (!(c->FrameWorkMask() & bit) || !c->IsActiveAndEnabled()) continue;
      Guarded([&] { call(c); });
      if (!go->ActiveInHierarchy()) break;
    }
    if (GameObject::StructureEpoch() != structure || GameObject::HierarchyEpoch() != hierarchy) {
      *stoppedAt = i;
      return false;
    }
  }
  return true;
}

// Calls `call` on every started, enabled component of active objects, in the
// frame order of the objects as they were when the pass began. `kind`: 0 for
// FixedUpdate, 1 for Update, 2 for LateUpdate.
template <class F>
void ForEachRunning(int kind, F&& call) {
  RefreshFrameLists();
  auto& s = S();
  const WorkList& list = Lists().work[kind];
  const auto bit = static_cast<std::uint8_t>(1u << kind);
  std::size_t stopped = 0;
  if (RunObjects(list.objects, 0, bit, call, &stopped)) return;
  // Something came or went or was switched on or off: go on after the object
  // that changed things over every object of the frame order as the pass
  // began, so that an object switched on or a component added meanwhile gets
  // its call in this pass too.
  const std::vector<GameObject*> rest(
      s.frameObjects.begin() + static_cast<std::ptrdiff_t>(list.places[stopped] + 1),
      s.frameObjects.end());
  std::size_t from = 0;
  while (!RunObjects(rest, from, bit, call, &stopped)) from = stopped + 1;
}

}  // namespace

// ---- internals with access to the objects' private state ----------------------

class WorldImpl {
 public:
  static void RunPendingStarts();
  static void DestroyNow(GameObject* go, bool callbacks);
  static void DestroyComponentNow(Component* c);
  static void ProcessDestroys();
  static void ProcessSceneOps();
  static void LoadNow(int buildIndex, LoadSceneMode mode,
                      const std::shared_ptr<AsyncOperation>& op);
  static void UnloadNow(Scene* scene);
  static void Activate(Scene* scene);
  static void MoveToScene(GameObject* go, Scene* scene);
  static GameObject* CloneTree(const GameObject* src, Transform* parent, Scene* scene,
                               CloneMap& map, std::vector<Component*>& copies, bool root);
};

void World::QueueStart(Component* component) {
  S().pendingStarts.emplace_back(component);
}

void WorldImpl::RunPendingStarts() {
  auto& s = S();
  // Starts may add components that start later in the same pass.
  while (!s.pendingStarts.empty()) {
    s.startBuffer.swap(s.pendingStarts);
    s.pendingStarts.clear();
    for (auto& ref : s.startBuffer) {
      Component* c = ref.Get();
      if (!c || c->m_started || c->m_destroyed || !c->IsActiveAndEnabled()) continue;
      c->m_started = true;
      Guarded([&] { c->Start(); });
    }
    s.startBuffer.clear();
  }
}

// ---- frame -------------------------------------------------------------------

bool World::InFrame() {
  return S().inFrame;
}

void World::AddSystem(EngineSystem* system, int order) {
  auto& v = S().systems;
  for (auto& e : v)
    if (e.system == system) return;
  v.push_back({system, order});
  std::stable_sort(v.begin(), v.end(),
                   [](const SystemEntry& a, const SystemEntry& b) { return a.order < b.order; });
}

void World::RemoveSystem(EngineSystem* system) {
  auto& v = S().systems;
  v.erase(
      std::remove_if(v.begin(), v.end(), [&](const SystemEntry& e) { return e.system == system; }),
      v.end());
}

template <class F>
static void ForEachSystem(F&& f) {
  // A system may add or remove systems: walk a copy, kept between frames so
  // that a frame allocates nothing.
  auto& copy = S().systemsSnapshot;
  copy.assign(S().systems.begin(), S().systems.end());
  for (std::size_t i = 0; i < copy.size(); ++i) {
    EngineSystem* system = copy[i].system;
    Guarded([&] { f(system); });
  }
}

static void ResumeRoutines(bool endOfFrame);

void World::RunFrame(float unscaledDelta) {
  auto& s = S();
  if (s.inFrame) throw std::logic_error("World::RunFrame called from inside a frame");
  Application::PollQuitSignal();
  s.inFrame = true;
  ++s.tick;
  if (!(unscaledDelta >= 0)) unscaledDelta = 0;
  unscaledDelta = std::min(unscaledDelta, Time::s_maxDelta);
  Time::s_unscaledDelta = unscaledDelta;
  Time::s_delta = unscaledDelta * Time::s_timeScale;
  Time::s_unscaledTime += unscaledDelta;
  Time::s_time += Time::s_delta;
  ++Time::s_frameCount;

  ForEachSystem([](EngineSystem* sys) { sys->FrameStart(); });
  WorldImpl::RunPendingStarts();

  // Physics steps owed by the scaled time; none while the time scale is 0.
  Time::s_fixedAccumulator += Time::s_delta;
  int steps = 0;
  while (Time::s_fixedAccumulator + 1e-6f >= Time::s_fixedDelta && Time::s_fixedDelta > 0 &&
         steps < 16) {
    Time::s_fixedAccumulator -= Time::s_fixedDelta;
    Time::s_fixedTime += Time::s_fixedDelta;
    ++Time::s_fixedStepCount;
    Time::s_inFixedStep = true;
    ForEachRunning(0, [](Component* c) { c->FixedUpdate(); });
    ForEachSystem([](EngineSystem* sys) { sys->PhysicsStep(Time::s_fixedDelta); });
    Time::s_inFixedStep = false;
    WorldImpl::RunPendingStarts();
    ++steps;
  }
  if (Time::s_fixedAccumulator < 0) Time::s_fixedAccumulator = 0;

  WorldImpl::RunPendingStarts();
  ForEachRunning(1, [](Component* c) { c->Update(); });
  ResumeRoutines(false);
  ForEachSystem([](EngineSystem* sys) { sys->Update(Time::s_delta, Time::s_unscaledDelta); });
  ForEachRunning(2, [](Component* c) { c->LateUpdate(); });
  ForEachSystem([](EngineSystem* sys) { sys->Render(); });

  ++s.tick;
  ResumeRoutines(true);
  WorldImpl::ProcessDestroys();
  WorldImpl::ProcessSceneOps();
  WorldImpl::ProcessDestroys();
  ForEachSystem([](EngineSystem* sys) { sys->FrameEnd(); });
  s.inFrame = false;
}

// ---- routines ----------------------------------------------------------------

static void Schedule(RoutineEntry& e) {
  e.wait = std::move(e.routine.Wait());
  e.frameSet = Time::FrameCount();
  e.tickSet = S().tick;
  if (e.wait.kind == WaitKind::Seconds) e.wait.until = Time::GameTime() + e.wait.until;
  if (e.wait.kind == WaitKind::RealSeconds) e.wait.until = Time::UnscaledTime() + e.wait.until;
  if (e.wait.kind == WaitKind::WallSeconds) e.wait.until = WallClock::Now() + e.wait.until;
}

static void Step(RoutineEntry& e) {
  std::exception_ptr error = e.routine.Resume();
  if (error) {
    e.stopped = true;
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& ex) {
      Debug::LogException(ex);
    } catch (...) {
      Debug::LogError("A routine ended with an unknown exception");
    }
    return;
  }
  if (e.routine.Done()) {
    e.stopped = true;
    return;
  }
  Schedule(e);
}

RoutineHandle World::StartRoutine(Component* owner, Routine routine) {
  if (!routine.Valid()) return 0;
  auto& s = S();
  auto e = std::make_unique<RoutineEntry>();
  e->handle = s.nextRoutine++;
  e->owner = owner;
  e->ownerRef = owner;
  e->routine = std::move(routine);
  RoutineEntry* raw = e.get();
  s.routines.push_back(std::move(e));
  Step(*raw);
  return raw->handle;
}

void World::StopRoutine(RoutineHandle handle) {
  for (auto& e : S().routines)
    if (e->handle == handle) e->stopped = true;
}

void World::StopRoutinesOf(const Component* owner) {
  for (auto& e : S().routines)
    if (e->owner == owner) e->stopped = true;
}

std::size_t World::RoutineCount() {
  std::size_t n = 0;
  for (auto& e : S().routines)
    if (!e->stopped) ++n;
  return n;
}

static void ResumeRoutines(bool endOfFrame) {
  auto& s = S();
  std::uint64_t phaseTick = s.tick;
  std::size_t count = s.routines.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineEntry& e = *s.routines[i];
    if (e.stopped) continue;
    if (e.owner && !e.ownerRef) {
      e.stopped = true;
      continue;
    }
    bool due = false;
    bool later = e.frameSet < Time::FrameCount();
    switch (e.wait.kind) {
      case WaitKind::EndOfFrame:
        due = endOfFrame && e.tickSet < phaseTick;
        break;
      case WaitKind::None:
      case WaitKind::NextFrame:
        due = !endOfFrame && later;
        break;
      case WaitKind::Seconds:
        due = !endOfFrame && later && Time::GameTime() >= e.wait.until;
        break;
      case WaitKind::RealSeconds:
        due = !endOfFrame && later && Time::UnscaledTime() >= e.wait.until;
        break;
      case WaitKind::WallSeconds:
        due = !endOfFrame && later && WallClock::Now() >= e.wait.until;
        break;
      case WaitKind::Until:
        due = !endOfFrame && later && e.wait.condition && e.wait.condition();
        break;
      case WaitKind::While:
        due = !endOfFrame && later && !(e.wait.condition && e.wait.condition());
        break;
    }
    if (due) Step(e);
  }
  s.routines.erase(
      std::remove_if(s.routines.begin(), s.routines.end(),
                     [](const std::unique_ptr<RoutineEntry>& e) { return e->stopped; }),
      s.routines.end());
}

namespace Wait {
WaitAwaiter NextFrame() {
  return {WaitState{WaitKind::NextFrame, 0, {}}};
}
WaitAwaiter EndOfFrame() {
  return {WaitState{WaitKind::EndOfFrame, 0, {}}};
}
WaitAwaiter Seconds(float seconds) {
  return {WaitState{WaitKind::Seconds, seconds, {}}};
}
WaitAwaiter RealSeconds(float seconds) {
  return {WaitState{WaitKind::RealSeconds, seconds, {}}};
}
WaitAwaiter WallSeconds(double seconds) {
  return {WaitState{WaitKind::WallSeconds, seconds, {}}};
}
WaitAwaiter Until(std::function<bool()> condition) {
  return {WaitState{WaitKind::Until, 0, std::move(condition)}};
}
WaitAwaiter While(std::function<bool()> condition) {
  return {WaitState{WaitKind::While, 0, std::move(condition)}};
}
}  // namespace Wait

// ---- destroy -------------------------------------------------------------------

CallbackList<void(const Component*)>& World::ComponentDestroyed() {
  static CallbackList<void(const Component*)> s_list;
  return s_list;
}

void World::QueueDestroy(GameObject* object) {
  S().destroyObjects.emplace_back(object);
}
void World::QueueDestroy(Component* component) {
  S().destroyComponents.emplace_back(component);
}

void WorldImpl::DestroyComponentNow(Component* c) {
  GameObject* go = c->m_gameObject;
  if (c->m_enabledCalled) {
    c->m_enabledCalled = false;
    Guarded([&] { c->OnDisable(); });
  }
  World::StopRoutinesOf(c);
  if (c->m_awoken) Guarded([&] { c->OnDestroy(); });
  c->m_destroyed = true;
  GameObject::StructureChanged();
  World::ComponentDestroyed().Invoke(c);
  auto& comps = go->m_components;
  for (auto it = comps.begin(); it != comps.end(); ++it)
    if (it->get() == c) {
      comps.erase(it);
      GameObject::StructureChanged();
      break;
    }
}

void WorldImpl::DestroyNow(GameObject* go, bool callbacks) {
  if (!IsAlive(go)) return;
  // The whole subtree, children before their parents.
  std::vector<Ref<GameObject>> subtree;
  std::vector<GameObject*> stack{go};
  std::vector<GameObject*> preorder;
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    preorder.push_back(g);
    for (Transform* child : g->m_transform->m_children) stack.push_back(child->gameObject());
  }
  for (auto it = preorder.rbegin(); it != preorder.rend(); ++it) subtree.emplace_back(*it);
  // Every callback runs while the whole subtree still exists, so a component
  // may look at its children's components in OnDisable and OnDestroy.
  for (auto& ref : subtree) {
    GameObject* g = ref.Get();
    if (!g) continue;
    g->m_destroyRequested = true;
    for (std::size_t i = 0; i < g->m_components.size(); ++i) {
      Component* c = g->m_components[i].get();
      if (c->m_enabledCalled) {
        c->m_enabledCalled = false;
        if (callbacks) Guarded([&] { c->OnDisable(); });
      }
      World::StopRoutinesOf(c);
    }
  }
  for (auto& ref : subtree) {
    GameObject* g = ref.Get();
    if (!g) continue;
    for (std::size_t i = 0; i < g->m_components.size(); ++i) {
      Component* c = g->m_components[i].get();
      if (c->m_awoken && !c->m_destroyed && callbacks) Guarded([&] { c->OnDestroy(); });
      c->m_destroyed = true;
    }
  }
  GameObject::StructureChanged();
  auto& destroyed = World::ComponentDestroyed();
  if (!destroyed.Empty())
    for (auto& ref : subtree)
      if (GameObject* g = ref.Get())
        for (auto& up : g->m_components) destroyed.Invoke(up.get());
  // Now let go of the objects, children first.
  for (auto& ref : subtree) {
    GameObject* g = ref.Get();
    if (!g) continue;
    Transform* t = g->m_transform;
    Scene* scene = g->m_scene;
    if (t->m_parent) {
      auto& sib = t->m_parent->m_children;
      sib.erase(std::remove(sib.begin(), sib.end(), t), sib.end());
      t->m_parent = nullptr;
    } else if (scene) {
      scene->RemoveRoot(g);
    }
    for (Transform* child : t->m_children) child->m_parent = nullptr;
    t->m_children.clear();
    GameObject::HierarchyChanged();
    if (scene) {
      auto owned = scene->Release(g);  // deleted here
    }
  }
}

void WorldImpl::ProcessDestroys() {
  auto& s = S();
  // Destroy callbacks may destroy more: loop until nothing waits.
  for (int guard = 0; guard < 64 && (!s.destroyComponents.empty() || !s.destroyObjects.empty());
       ++guard) {
    auto comps = std::move(s.destroyComponents);
    s.destroyComponents.clear();
    for (auto& ref : comps)
      if (Component* c = ref.Get()) DestroyComponentNow(c);
    auto objs = std::move(s.destroyObjects);
    s.destroyObjects.clear();
    for (auto& ref : objs)
      if (GameObject* go = ref.Get()) DestroyNow(go, true);
  }
}

void World::FlushDestroys() {
  WorldImpl::ProcessDestroys();
}

void World::DestroyImmediate(GameObject* object) {
  if (!object) return;
  WorldImpl::DestroyNow(object, true);
}

// ---- scenes ----------------------------------------------------------------------

void WorldImpl::Activate(Scene* scene) {
  scene->m_live = true;
  GameObject::HierarchyChanged();
  std::vector<GameObject*> roots = scene->m_roots;
  for (GameObject* root : roots)
    if (IsAlive(root) && root->m_scene == scene)
      Guarded([&] { root->RefreshActivationRecursive(); });
}

void WorldImpl::LoadNow(int buildIndex, LoadSceneMode mode,
                        const std::shared_ptr<AsyncOperation>& op) {
  auto& s = S();
  if (mode == LoadSceneMode::Single) {
    while (!s.scenes.empty()) UnloadNow(s.scenes.back().get());
  }
  auto scene =
      std::make_unique<Scene>(s.registry[static_cast<std::size_t>(buildIndex)].first, buildIndex);
  Scene* raw = scene.get();
  s.scenes.push_back(std::move(scene));
  GameObject::StructureChanged();
  Scene* previousBuilding = s.building;
  s.building = raw;
  try {
    s.registry[static_cast<std::size_t>(buildIndex)].second(*raw);
  } catch (...) {
    s.building = previousBuilding;
    Activate(raw);
    throw;
  }
  s.building = previousBuilding;
  Activate(raw);
  if (mode == LoadSceneMode::Single || !s.active) {
    Scene* old = s.active;
    s.active = raw;
    s.activeChanged.Invoke(old, raw);
  }
  if (op) {
    op->m_progress = 1;
    op->m_done = true;
  }
  s.sceneLoaded.Invoke(raw, mode);
  if (op) op->m_completed.Invoke(op.get());
}

void WorldImpl::UnloadNow(Scene* scene) {
  auto& s = S();
  scene->m_unloading = true;
  std::vector<GameObject*> roots = scene->m_roots;
  for (GameObject* root : roots) DestroyNow(root, true);
  while (!scene->m_objects.empty()) DestroyNow(scene->m_objects.back().get(), true);
  scene->m_live = false;
  GameObject::HierarchyChanged();
  auto it =
      std::find_if(s.scenes.begin(), s.scenes.end(), [&](auto& p) { return p.get() == scene; });
  if (it == s.scenes.end()) return;
  std::unique_ptr<Scene> owned = std::move(*it);
  s.scenes.erase(it);
  GameObject::StructureChanged();
  if (s.active == scene) {
    s.active = s.scenes.empty() ? nullptr : s.scenes.front().get();
    s.activeChanged.Invoke(scene, s.active);
  }
  s.sceneUnloaded.Invoke(scene);
}

void WorldImpl::ProcessSceneOps() {
  auto& s = S();
  if (s.sceneOps.empty()) return;
  auto ops = std::move(s.sceneOps);
  s.sceneOps.clear();
  std::vector<PendingSceneOp> keep;
  for (auto& op : ops) {
    try {
      if (op.kind == PendingSceneOp::Kind::Unload) {
        if (Scene* scene = SceneManager::GetSceneByName(op.name)) UnloadNow(scene);
        if (op.operation) {
          op.operation->m_progress = 1;
          op.operation->m_done = true;
          op.operation->m_completed.Invoke(op.operation.get());
        }
        continue;
      }
      if (op.operation && op.stage == 0) {
        // First frame: the load is under way and waits for activation.
        op.operation->m_progress = 0.9f;
        op.stage = 1;
        keep.push_back(std::move(op));
        continue;
      }
      if (op.operation && !op.operation->m_allowActivation) {
        keep.push_back(std::move(op));
        continue;
      }
      LoadNow(op.buildIndex, op.mode, op.operation);
    } catch (const std::exception& e) {
      Debug::LogException(e);
    }
  }
  for (auto& k : keep) s.sceneOps.push_back(std::move(k));
}

void WorldImpl::MoveToScene(GameObject* go, Scene* scene) {
  if (go->m_scene == scene) return;
  if (go->m_scene) go->m_scene->RemoveRoot(go);
  go->SetSceneRecursive(scene);
  scene->AddRoot(go);
}

Scene* World::CreationScene() {
  auto& s = S();
  if (s.building) return s.building;
  if (s.active) return s.active;
  auto scene = std::make_unique<Scene>("Untitled", -1);
  scene->m_live = true;
  s.active = scene.get();
  s.scenes.push_back(std::move(scene));
  GameObject::StructureChanged();
  GameObject::HierarchyChanged();
  return s.active;
}

Scene* World::DontDestroyOnLoadScene() {
  auto& s = S();
  if (!s.dontDestroy) {
    s.dontDestroy = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    s.dontDestroy->m_live = true;
    GameObject::StructureChanged();
    GameObject::HierarchyChanged();
  }
  return s.dontDestroy.get();
}

std::vector<Scene*> World::LoadedScenes() {
  std::vector<Scene*> out;
  for (auto& sc : S().scenes) out.push_back(sc.get());
  if (S().dontDestroy) out.push_back(S().dontDestroy.get());
  return out;
}

static int IndexOf(const std::string& name) {
  auto& r = S().registry;
  for (std::size_t i = 0; i < r.size(); ++i)
    if (r[i].first == name) return static_cast<int>(i);
  return -1;
}

int SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
  int i = IndexOf(name);
  if (i >= 0) {
    S().registry[static_cast<std::size_t>(i)].second = std::move(builder);
    return i;
  }
  S().registry.emplace_back(name, std::move(builder));
  return static_cast<int>(S().registry.size()) - 1;
}

void SceneManager::ClearRegistry() {
  S().registry.clear();
}
bool SceneManager::IsRegistered(const std::string& name) {
  return IndexOf(name) >= 0;
}
int SceneManager::SceneCountInBuildSettings() {
  return static_cast<int>(S().registry.size());
}
std::string SceneManager::SceneNameByBuildIndex(int index) {
  if (index < 0 || index >= SceneCountInBuildSettings()) return {};
  return S().registry[static_cast<std::size_t>(index)].first;
}

static int CheckedIndex(const std::string& name) {
  int i = IndexOf(name);
  if (i < 0)
    throw std::invalid_argument("Scene '" + name +
                                "' couldn't be loaded because it has not been registered");
  return i;
}
static int CheckedIndex(int index) {
  if (index < 0 || index >= SceneManager::SceneCountInBuildSettings())
    throw std::invalid_argument("Scene with build index " + std::to_string(index) +
                                " couldn't be loaded because it has not been registered");
  return index;
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  LoadScene(CheckedIndex(name), mode);
}
void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  CheckedIndex(buildIndex);
  if (World::InFrame()) {
    S().sceneOps.push_back({PendingSceneOp::Kind::Load, buildIndex, {}, mode, nullptr, 0});
  } else {
    WorldImpl::LoadNow(buildIndex, mode, nullptr);
  }
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name,
                                                             LoadSceneMode mode) {
  return LoadSceneAsync(CheckedIndex(name), mode);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  CheckedIndex(buildIndex);
  auto op = std::make_shared<AsyncOperation>();
  S().sceneOps.push_back({PendingSceneOp::Kind::Load, buildIndex, {}, mode, op, 0});
  return op;
}
bool SceneManager::UnloadScene(const std::string& name) {
  Scene* scene = GetSceneByName(name);
  if (!scene) return false;
  if (World::InFrame()) {
    S().sceneOps.push_back(
        {PendingSceneOp::Kind::Unload, -1, name, LoadSceneMode::Single, nullptr, 0});
  } else {
    WorldImpl::UnloadNow(scene);
  }
  return true;
}
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
  if (!GetSceneByName(name)) return nullptr;
  auto op = std::make_shared<AsyncOperation>();
  S().sceneOps.push_back({PendingSceneOp::Kind::Unload, -1, name, LoadSceneMode::Single, op, 0});
  return op;
}

Scene* SceneManager::GetActiveScene() {
  return S().active;
}
bool SceneManager::SetActiveScene(Scene* scene) {
  auto& s = S();
  auto it =
      std::find_if(s.scenes.begin(), s.scenes.end(), [&](auto& p) { return p.get() == scene; });
  if (it == s.scenes.end()) return false;
  Scene* old = s.active;
  s.active = scene;
  if (old != scene) s.activeChanged.Invoke(old, scene);
  return true;
}
Scene* SceneManager::GetSceneByName(const std::string& name) {
  for (auto& sc : S().scenes)
    if (sc->Name() == name) return sc.get();
  return nullptr;
}
Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
  for (auto& sc : S().scenes)
    if (sc->BuildIndex() == buildIndex) return sc.get();
  return nullptr;
}
int SceneManager::SceneCount() {
  return static_cast<int>(S().scenes.size());
}
Scene* SceneManager::GetSceneAt(int index) {
  if (index < 0 || index >= SceneCount()) return nullptr;
  return S().scenes[static_cast<std::size_t>(index)].get();
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  if (object->transform()->Parent()) {
    Debug::LogWarning(
        "DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
    return;
  }
  WorldImpl::MoveToScene(object, World::DontDestroyOnLoadScene());
}

void SceneManager::MoveGameObjectToScene(GameObject* object, Scene* scene) {
  if (!object || !scene) return;
  if (object->transform()->Parent()) {
    Debug::LogWarning("MoveGameObjectToScene only works for root GameObjects.");
    return;
  }
  WorldImpl::MoveToScene(object, scene);
}

CallbackList<void(Scene*, LoadSceneMode)>& SceneManager::SceneLoaded() {
  return S().sceneLoaded;
}
CallbackList<void(Scene*)>& SceneManager::SceneUnloaded() {
  return S().sceneUnloaded;
}
CallbackList<void(Scene*, Scene*)>& SceneManager::ActiveSceneChanged() {
  return S().activeChanged;
}

// ---- instantiate ---------------------------------------------------------------

GameObject* WorldImpl::CloneTree(const GameObject* src, Transform* parent, Scene* scene,
                                 CloneMap& map, std::vector<Component*>& copies, bool root) {
  auto owned =
      std::unique_ptr<GameObject>(new GameObject(root ? src->Name() + "(Clone)" : src->Name()));
  GameObject* dst = owned.get();
  dst->m_activeSelf = root ? false : src->m_activeSelf;
  dst->m_layer = src->m_layer;
  dst->m_tag = src->m_tag;
  scene->Own(std::move(owned));
  if (auto t = src->m_transform->Clone()) {
    auto* tt = dynamic_cast<Transform*>(t.get());
    t.release();
    tt->m_parent = nullptr;
    tt->m_children.clear();
    dst->ReplaceTransformImpl(std::unique_ptr<Transform>(tt), false);
    copies.push_back(tt);
  } else {
    dst->m_transform->m_localPosition = src->m_transform->m_localPosition;
    dst->m_transform->m_localRotation = src->m_transform->m_localRotation;
    dst->m_transform->m_localScale = src->m_transform->m_localScale;
    dst->m_transform->Touch();
  }
  map.Add(src, dst);
  map.Add(src->m_transform, dst->m_transform);
  if (parent) {
    dst->m_transform->m_parent = parent;
    parent->m_children.push_back(dst->m_transform);
  } else {
    scene->AddRoot(dst);
  }
  for (std::size_t i = 1; i < src->m_components.size(); ++i) {
    const Component* c = src->m_components[i].get();
    if (c->m_destroyed) continue;
    auto copy = c->Clone();
    if (!copy)
      throw std::runtime_error("Instantiate: the component " + c->TypeName() + " of '" +
                               src->Name() + "' cannot be copied");
    copy->m_gameObject = dst;
    copy->m_awoken = copy->m_started = copy->m_enabledCalled = copy->m_destroyed =
        copy->m_destroyRequested = false;
    map.Add(c, copy.get());
    copies.push_back(copy.get());
    dst->m_components.push_back(std::move(copy));
  }
  for (Transform* child : src->m_transform->m_children)
    CloneTree(child->gameObject(), dst->m_transform, scene, map, copies, false);
  return dst;
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
  if (!IsAlive(original))
    throw std::invalid_argument("The Object you want to instantiate is null.");
  Scene* scene = parent ? parent->gameObject()->scene() : World::CreationScene();
  CloneMap map;
  std::vector<Component*> copies;
  GameObject* copy = nullptr;
  try {
    copy = WorldImpl::CloneTree(original, parent, scene, map, copies, true);
    GameObject::StructureChanged();
    GameObject::HierarchyChanged();
  } catch (...) {
    GameObject::StructureChanged();
    GameObject::HierarchyChanged();
    if (auto* partial = map.Remap(const_cast<GameObject*>(original));
        partial && partial != original)
      WorldImpl::DestroyNow(partial, false);
    throw;
  }
  for (Component* c : copies) c->RemapReferences(map);
  if (parent && worldPositionStays) {
    copy->transform()->SetPosition(original->transform()->Position());
    copy->transform()->SetRotation(original->transform()->Rotation());
  }
  copy->m_activeSelf = original->ActiveSelf();
  copy->RefreshActivationRecursive();
  return copy;
}

// ---- reset and broadcasts ------------------------------------------------------

void World::Reset() {
  auto& s = S();
  s.sceneOps.clear();
  while (!s.scenes.empty()) WorldImpl::UnloadNow(s.scenes.back().get());
  if (s.dontDestroy) {
    while (!s.dontDestroy->m_objects.empty())
      WorldImpl::DestroyNow(s.dontDestroy->m_objects.back().get(), true);
    s.dontDestroy.reset();
  }
  GameObject::StructureChanged();
  GameObject::HierarchyChanged();
  s.active = nullptr;
  s.building = nullptr;
  s.destroyObjects.clear();
  s.destroyComponents.clear();
  s.pendingStarts.clear();
  s.routines.clear();
  s.inFrame = false;
  Time::Reset();
  for (auto& e : s.systems) e.system->Reset();
}

template <class F>
static void ForEachLive(F&& f) {
  std::vector<GameObject*> objects;
  CollectFrameObjects(objects);
  for (GameObject* go : objects) {
    if (!IsAlive(go) || !go->ActiveInHierarchy()) continue;
    for (std::size_t k = 0; k < go->Components().size(); ++k) {
      Component* c = go->Components()[k].get();
      if (c->IsActiveAndEnabled()) Guarded([&] { f(c); });
    }
  }
}

void World::BroadcastFocus(bool focused) {
  ForEachLive([&](Component* c) { c->OnApplicationFocus(focused); });
}
void World::BroadcastQuit() {
  ForEachLive([](Component* c) { c->OnApplicationQuit(); });
}

// ---- time ------------------------------------------------------------------------

float Time::DeltaTime() {
  return s_inFixedStep ? s_fixedDelta : s_delta;
}
float Time::GameTime() {
  return static_cast<float>(s_inFixedStep ? s_fixedTime : s_time);
}
void Time::SetTimeScale(float scale) {
  if (!(scale >= 0.0f && scale <= 100.0f))
    throw std::invalid_argument("Time scale is out of range. Needs to be between 0 and 100.");
  s_timeScale = scale;
}
void Time::SetFixedDeltaTime(float step) {
  if (!(step > 0.0f)) throw std::invalid_argument("The fixed time step must be greater than 0");
  s_fixedDelta = step;
}
void Time::Reset() {
  s_timeScale = 1;
  s_delta = s_unscaledDelta = 0;
  s_time = s_unscaledTime = s_fixedTime = 0;
  s_fixedAccumulator = 0;
  s_frameCount = 0;
  s_fixedStepCount = 0;
  s_inFixedStep = false;
}

}  // namespace Engine
