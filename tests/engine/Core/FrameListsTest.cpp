// The frame loop keeps lists of the components with per-frame work and caches
// each object's active-in-hierarchy state; these tests change the scene under
// it in every way the lists and the cache must follow.

#include <gtest/gtest.h>

#include <functional>

#include "engine/Core/SceneManager.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {

struct Quiet : Component {
  void Awake() override {}
};

struct OnlyLate : Component {
  void LateUpdate() override {}
};

// An Update the frame loop cannot name from outside the class.
class PrivateUpdate : public Component {
 public:
  int updates = 0;

 private:
  void Update() override { ++updates; }
};

// Derived from a class with callbacks of its own, adding none.
class InheritsFixed : public Recorder {
  JUROS_COMPONENT(InheritsFixed)
 public:
  using Recorder::Recorder;
};

// Runs a hook in its Update.
struct Hook : Component {
  std::function<void()> onUpdate;
  void Update() override {
    if (onUpdate) onUpdate();
  }
};

}  // namespace

TEST(FrameWorkTest, AClassCountsForTheCallbacksItOrAnAncestorHasItsOwnVersionOf) {
  EXPECT_EQ(Component::FrameWorkOf<Quiet>(), 0);
  EXPECT_EQ(Component::FrameWorkOf<OnlyLate>(), Component::kLateUpdateWork);
  EXPECT_EQ(Component::FrameWorkOf<PrivateUpdate>() & Component::kUpdateWork,
            Component::kUpdateWork);
  EXPECT_EQ(Component::FrameWorkOf<InheritsFixed>(), Component::kAllFrameWork);
  EXPECT_EQ(Component::FrameWorkOf<Transform>(), 0);
}

TEST_F(WorldTest, PrivateAndInheritedCallbacksStillRunAndCopiesKeepTheirWork) {
  auto* hidden = GameObject::Create("hidden")->AddComponent<PrivateUpdate>();
  GameObject* derived = GameObject::Create("derived");
  derived->AddComponent<InheritsFixed>(&m_journal);
  m_driver.Run(1);
  EXPECT_EQ(hidden->updates, 1);
  EXPECT_EQ(m_journal, (std::vector<std::string>{"Awake", "OnEnable", "Start", "FixedUpdate",
                                                 "Update", "LateUpdate"}));
  m_journal.clear();
  GameObject* copy = Instantiate(derived);
  EXPECT_EQ(copy->GetComponent<InheritsFixed>()->FrameWorkMask(), Component::kAllFrameWork);
  m_driver.Run(1);
  EXPECT_EQ(hidden->updates, 2);
  // The copy wakes when made and starts first in the frame; then both update.
  EXPECT_EQ(m_journal,
            (std::vector<std::string>{"Awake", "OnEnable", "Start", "FixedUpdate", "FixedUpdate",
                                      "Update", "Update", "LateUpdate", "LateUpdate"}));
}

TEST_F(WorldTest, ComponentsAddedDuringUpdateRunWhereTheyWouldBeforeTheLists) {
  // Three objects in creation order: the hook on the first adds recorders to
  // itself, to the second (which had nothing to update) and to a new object.
  GameObject* first = GameObject::Create("first");
  GameObject* second = GameObject::Create("second");
  second->AddComponent<Quiet>();
  auto* hook = first->AddComponent<Hook>();
  m_driver.Run(1);
  hook->onUpdate = [&] {
    first->AddComponent<Recorder>(&m_journal, "first");
    second->AddComponent<Recorder>(&m_journal, "second");
    GameObject::Create("third")->AddComponent<Recorder>(&m_journal, "third");
    hook->onUpdate = nullptr;
  };
  m_driver.Run(1);
  // Objects walked in this pass get their new components' Update before Start;
  // an object made during the pass waits for the next frame.
  EXPECT_EQ(m_journal, (std::vector<std::string>{
                           "first.Awake", "first.OnEnable", "second.Awake", "second.OnEnable",
                           "third.Awake", "third.OnEnable", "first.Update", "second.Update",
                           "first.LateUpdate", "second.LateUpdate", "third.LateUpdate"}));
}

TEST_F(WorldTest, ActiveInHierarchyFollowsActivationParentsScenesAndDestruction) {
  SceneManager::RegisterScene("A", [](Scene&) {});
  SceneManager::RegisterScene("B", [](Scene&) {});
  SceneManager::LoadScene("A");
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child", root->transform());
  GameObject* grandchild = GameObject::Create("grandchild", child->transform());
  GameObject* other = GameObject::Create("other");
  auto* r = grandchild->AddComponent<Recorder>(&m_journal);
  EXPECT_TRUE(grandchild->ActiveInHierarchy());

  root->SetActive(false);
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_FALSE(grandchild->ActiveInHierarchy());
  EXPECT_FALSE(r->IsActiveAndEnabled());
  root->SetActive(true);
  EXPECT_TRUE(grandchild->ActiveInHierarchy());

  // Under an inactive parent and back out again, as the world keeps its place.
  other->SetActive(false);
  child->transform()->SetParent(other->transform());
  EXPECT_FALSE(grandchild->ActiveInHierarchy());
  m_journal.clear();
  m_driver.Run(1);
  EXPECT_TRUE(m_journal.empty());
  child->transform()->SetParent(nullptr);
  EXPECT_TRUE(grandchild->ActiveInHierarchy());

  // Kept across a scene load, and then gone with its scene.
  SceneManager::DontDestroyOnLoad(child);
  Ref<GameObject> left = GameObject::Create("left");
  SceneManager::LoadScene("B");
  EXPECT_TRUE(grandchild->ActiveInHierarchy());
  EXPECT_FALSE(left);
  m_journal.clear();
  m_driver.Run(1);  // its first frame while active
  EXPECT_EQ(m_journal, (std::vector<std::string>{"Start", "FixedUpdate", "Update", "LateUpdate"}));

  // A parent destroyed leaves nothing behind that the frame still calls.
  Ref<GameObject> gone = grandchild;
  Object::Destroy(child);
  m_driver.Run(1);
  EXPECT_FALSE(gone);
  m_journal.clear();
  m_driver.Run(1);
  EXPECT_TRUE(m_journal.empty());
  SceneManager::ClearRegistry();
}

TEST_F(WorldTest, AnObjectSwitchedOffByAnEarlierOneInTheSamePassIsSkipped) {
  GameObject* first = GameObject::Create("first");
  GameObject* second = GameObject::Create("second");
  second->AddComponent<Recorder>(&m_journal);
  m_driver.Run(1);
  m_journal.clear();
  first->AddComponent<Hook>()->onUpdate = [&] { second->SetActive(!second->ActiveSelf()); };
  m_driver.Run(1);  // the hook's Start comes first, then its Update switches the second off
  EXPECT_EQ(m_journal, (std::vector<std::string>{"FixedUpdate", "OnDisable"}));
  m_journal.clear();
  m_driver.Run(1);  // and on again: it joins the same pass
  EXPECT_EQ(m_journal, (std::vector<std::string>{"OnEnable", "Update", "LateUpdate"}));
}
