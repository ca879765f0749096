/*
 * Checks when the engine calls component hooks and when it carries out deferred work, then how
 * transforms, templates and scenes behave. Tests build objects in the fixture's world, and
 * Recorder components write their hook calls to the shared journal. Activation changes take effect
 * inside the call that makes them, while destruction and scene loads requested during a frame wait
 * for its end. For that reason a test runs m_driver before it checks those results.
 */
#include <gtest/gtest.h>

#include "support/WorldFixture.h"
#include "engine/Core/Resources.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"

using namespace Engine;

TEST_F(WorldTest, LifecycleRunsInDocumentedOrder) {
  auto& j = m_journal;
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>(&j);
  // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the first frame.
  EXPECT_EQ(j, (std::vector<std::string>{"Awake", "OnEnable"}));
  j.clear();
  m_driver.Run(1);  // 0.02 s: exactly one physics step
  EXPECT_EQ(j, (std::vector<std::string>{"Start", "FixedUpdate", "Update", "LateUpdate"}));
  j.clear();
  go->SetActive(false);
  EXPECT_EQ(j, (std::vector<std::string>{"OnDisable"}));
  j.clear();
  // An inactive object gets no hook at all, so the journal stays empty.
  m_driver.Run(1);
  EXPECT_TRUE(j.empty());
  go->SetActive(true);
  Object::Destroy(go);
  EXPECT_EQ(j, (std::vector<std::string>{"OnEnable"}));
  m_driver.Run(1);
  // Destroy waits for the end of the frame: the frame's updates still run.
  EXPECT_EQ(j, (std::vector<std::string>{"OnEnable", "FixedUpdate", "Update", "LateUpdate",
                                         "OnDisable", "OnDestroy"}));
}

TEST_F(WorldTest, ComponentOnInactiveObjectWakesOnlyWhenActivated) {
  auto& j = m_journal;
  GameObject* parent = GameObject::Create("parent");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("child", parent->transform());
  auto* r = child->AddComponent<Recorder>(&j);
  EXPECT_TRUE(j.empty());
  // The child's own flag stays true; only the parent holds it back. That is why activating the
  // parent alone wakes the child's component.
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_FALSE(child->ActiveInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(j, (std::vector<std::string>{"Awake", "OnEnable"}));
  // Disabled before its first frame, the component has not had Start yet. Start comes once it is
  // enabled again, while Awake is not repeated.
  r->SetEnabled(false);
  EXPECT_EQ(j.back(), "OnDisable");
  m_driver.Run(1);
  EXPECT_EQ(j.back(), "OnDisable");  // disabled components neither start nor update
  r->SetEnabled(true);
  m_driver.Run(1);
  EXPECT_EQ(j, (std::vector<std::string>{"Awake", "OnEnable", "OnDisable", "OnEnable", "Start",
                                         "FixedUpdate", "Update", "LateUpdate"}));
}

TEST_F(WorldTest, DestroyIsDeferredToTheEndOfTheFrame) {
  GameObject* go = GameObject::Create("doomed");
  // A Ref turns false once its object is destroyed, so the test can ask about the object
  // afterwards without using the raw pointer.
  Ref<GameObject> ref = go;
  struct Killer : Component {
    GameObject* target = nullptr;
    bool sawAliveAfterDestroy = false;
    void Update() override {
      Object::Destroy(target);
      sawAliveAfterDestroy = IsAlive(target);
    }
  };
  auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
  killer->target = go;
  m_driver.Run(1);
  EXPECT_TRUE(killer->sawAliveAfterDestroy);
  EXPECT_FALSE(ref);
  EXPECT_EQ(World::FindObjectsOfType<Killer>().size(), 1u);
}

TEST_F(WorldTest, DestroyingParentDestroysChildrenAndComponentAlone) {
  auto& j = m_journal;
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c", parent->transform());
  child->AddComponent<Recorder>(&j, "child");
  auto* own = parent->AddComponent<Recorder>(&j, "parent");
  Ref<GameObject> childRef = child;
  // Destroys only the component. The object that held it and the child below stay alive until the
  // parent itself is destroyed.
  Object::Destroy(own);
  m_driver.Run(1);
  EXPECT_TRUE(childRef);
  EXPECT_EQ(parent->GetComponent<Recorder>(), nullptr);
  Object::Destroy(parent);
  m_driver.Run(1);
  EXPECT_FALSE(childRef);
  // Exactly one each: the child's recorder goes down with the parent, and the parent's, already
  // destroyed alone, is not told again.
  EXPECT_EQ(std::count(j.begin(), j.end(), "child.OnDestroy"), 1);
  EXPECT_EQ(std::count(j.begin(), j.end(), "parent.OnDestroy"), 1);
}

TEST_F(WorldTest, TransformsComposeThroughParents) {
  GameObject* parent = GameObject::Create("p");
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetLocalScale({2, 2, 1});
  parent->transform()->SetLocalEulerAngles({0, 0, 90});
  GameObject* child = GameObject::Create("c", parent->transform());
  child->transform()->SetLocalPosition({1, 0, 0});
  // Scale comes first, then rotation, then translation: (1, 0, 0) becomes (2, 0, 0), turns by 90
  // degrees about z to (0, 2, 0) and moves to (10, 2, 0).
  Vector3 p = child->transform()->Position();
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_NEAR(p.y, 2, 1e-4);
  // With true the world placement is kept, so the local values take over what the parent
  // contributed and the local scale becomes 2.
  child->transform()->SetParent(nullptr, true);
  EXPECT_NEAR(child->transform()->Position().y, 2, 1e-4);
  EXPECT_NEAR(child->transform()->LocalScale().x, 2, 1e-4);
  // With false the local values are kept, so local y is still 2 while the world position changes.
  child->transform()->SetParent(parent->transform(), false);
  EXPECT_NEAR(child->transform()->LocalPosition().y, 2, 1e-4);
  EXPECT_EQ(parent->transform()->Find("c"), child->transform());
  // The child is below the parent again, so this would close a cycle and is refused.
  EXPECT_THROW(parent->transform()->SetParent(child->transform()), std::invalid_argument);
}

TEST_F(WorldTest, SiblingOrder) {
  GameObject* p = GameObject::Create("p");
  GameObject* a = GameObject::Create("a", p->transform());
  GameObject* b = GameObject::Create("b", p->transform());
  EXPECT_EQ(a->transform()->GetSiblingIndex(), 0);
  // Moves a behind b: the order a, b becomes b, a.
  a->transform()->SetAsLastSibling();
  EXPECT_EQ(p->transform()->GetChild(0), b->transform());
  EXPECT_EQ(p->transform()->GetChild(1), a->transform());
}

struct Pointer : Component {
  JUROS_COMPONENT(Pointer)
 public:
  Transform* inside = nullptr;   // a child of the same template
  Transform* outside = nullptr;  // something that is not part of it
  int value = 0;
  // Runs on the copy, whose pointers still lead to the template's objects. Remap swaps a pointer
  // into the template for its counterpart in the copy and returns other pointers unchanged.
  // Without this override the copy's inside would still point at the template's part.
  void RemapReferences(const CloneMap& map) override {
    inside = map.Remap(inside);
    outside = map.Remap(outside);
  }
};

TEST_F(WorldTest, InstantiateCopiesTemplateWithInternalReferencesIntoTheCopy) {
  GameObject* external = GameObject::Create("external");
  Resources::RegisterTemplate("Templates/Thing", [external](GameObject& root) {
    auto* p = root.AddComponent<Pointer>();
    p->inside = GameObject::Create("part", root.transform())->transform();
    p->outside = external->transform();
    p->value = 7;
  });
  GameObject* proto = Resources::LoadTemplate("Templates/Thing");
  ASSERT_NE(proto, nullptr);
  EXPECT_FALSE(proto->ActiveInHierarchy());  // templates never run
  // Two copies show that each gets a part of its own, not one shared between them.
  GameObject* a = Instantiate(proto);
  GameObject* b = Instantiate(proto);
  auto* pa = a->GetComponent<Pointer>();
  auto* pb = b->GetComponent<Pointer>();
  EXPECT_EQ(pa->value, 7);
  EXPECT_EQ(pa->inside->Root(), a->transform());
  EXPECT_EQ(pb->inside->Root(), b->transform());
  EXPECT_EQ(pa->outside, external->transform());
  EXPECT_TRUE(a->ActiveInHierarchy());
  // The name is the last part of the template path plus a suffix.
  EXPECT_EQ(a->Name(), "Thing(Clone)");
  EXPECT_EQ(Resources::LoadTemplate("Templates/Missing"), nullptr);
  // The registered lambda holds a pointer to this test's external object, so it must not outlast
  // the test.
  Resources::Unregister("Templates/Thing");
}

TEST_F(WorldTest, InstantiateRefusesComponentsThatCannotBeCopied) {
  // Unlike Pointer, this type has neither the JUROS_COMPONENT line nor a RemapReferences override.
  struct Plain : Component {};
  GameObject* go = GameObject::Create("x");
  go->AddComponent<Plain>();
  EXPECT_THROW(Instantiate(go), std::runtime_error);
  // Only x is left at the root, so the refused copy leaves no half-built object behind.
  EXPECT_EQ(SceneManager::GetActiveScene()->GetRootGameObjects().size(), 1u);
}

TEST_F(WorldTest, ScenesLoadSingleAdditiveAsyncAndKeepDontDestroyOnLoad) {
  auto& j = m_journal;
  SceneManager::RegisterScene(
      "One", [&](Scene&) { GameObject::Create("one")->AddComponent<Recorder>(&j, "one"); });
  SceneManager::RegisterScene(
      "Two", [&](Scene&) { GameObject::Create("two")->AddComponent<Recorder>(&j, "two"); });
  SceneManager::LoadScene("One");
  EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "One");
  GameObject* keeper = GameObject::Create("keeper");
  // Takes the keeper out of the fate of scene One, where it was created, so it survives the single
  // load further down.
  SceneManager::DontDestroyOnLoad(keeper);
  Ref<GameObject> keep = keeper;
  SceneManager::LoadScene("Two", LoadSceneMode::Additive);
  EXPECT_EQ(SceneManager::SceneCount(), 2);
  EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "One");
  // Scenes are also addressed by their position in registration order, from zero, so 1 is Two. No
  // mode is given and the load replaces the open scenes: the count drops from 2 to 1.
  auto op = SceneManager::LoadSceneAsync(1);
  op->SetAllowSceneActivation(false);
  EXPECT_FLOAT_EQ(op->Progress(), 0);
  m_driver.Run(3);
  // While activation is held back, progress stops at 0.9 however many frames pass, and One stays
  // loaded. The switch comes in the frame after it is allowed.
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  EXPECT_FALSE(op->IsDone());
  op->SetAllowSceneActivation(true);
  m_driver.Run(1);
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(SceneManager::SceneCount(), 1);
  EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Two");
  EXPECT_TRUE(keep);
  EXPECT_EQ(std::count(j.begin(), j.end(), "one.OnDestroy"), 1);
  EXPECT_THROW(SceneManager::LoadScene("Nope"), std::invalid_argument);
  SceneManager::ClearRegistry();
}

TEST_F(WorldTest, SceneLoadDuringFrameWaitsForTheEndOfTheFrame) {
  SceneManager::RegisterScene("Next", [](Scene&) { GameObject::Create("next"); });
  struct Loader : Component {
    bool sawOldScene = false;
    void Update() override {
      SceneManager::LoadScene("Next");
      sawOldScene = SceneManager::GetActiveScene()->Name() == "Untitled";
    }
  };
  auto* loader = GameObject::Create("loader")->AddComponent<Loader>();
  Ref<Loader> ref = loader;
  m_driver.Run(1);
  // The loader belonged to the scene that was replaced, so its empty Ref shows that the load was
  // completed within the same Run.
  EXPECT_FALSE(ref);
  EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Next");
  SceneManager::ClearRegistry();
}

TEST_F(WorldTest, ExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
  struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
  };
  auto& j = m_journal;
  GameObject::Create("t")->AddComponent<Thrower>();
  GameObject::Create("r")->AddComponent<Recorder>(&j);
  std::vector<std::string> logged;
  auto cb = Callback<void(const std::string&, const std::string&, LogType)>::Lambda(
      [&](const std::string& m, const std::string&, LogType t) {
        if (t == LogType::Exception) logged.push_back(m);
      });
  Debug::MessageReceived().Add(cb);
  m_driver.Run(1);
  // The callback refers to the local vector, so it must leave the list before the test ends.
  // Keeping it in cb is what makes the removal find it.
  Debug::MessageReceived().Remove(cb);
  EXPECT_EQ(logged, std::vector<std::string>{"boom"});
  EXPECT_NE(std::find(j.begin(), j.end(), "Update"), j.end());
}
