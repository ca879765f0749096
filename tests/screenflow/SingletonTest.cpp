/*
 * Checks how singletons are made from templates registered under "Singletons/" plus the class
 * name, and how the events manager, itself such a singleton, counts and calls its listeners. The
 * fixture registers the templates before each test and clears them afterwards. GetInstance()
 * creates the object on demand, while Instance() only reports a live one. Most checks read
 * captured log text, so the wording of those messages is part of what is tested.
 */
#include <gtest/gtest.h>

#include "engine/Core/Resources.h"
#include "screenflow/Utility/Events/EventsManager.h"
#include "screenflow/Utility/SingletonPattern/Singleton.h"
#include "support/LogCapture.h"
#include "support/WorldFixture.h"

using namespace Engine;
using Core::Utility::Events::EventParameters;
using Core::Utility::Events::EventsManager;
using Core::Utility::SingletonPattern::Singleton;

namespace {
class CountingManager : public Singleton<CountingManager> {
  JUROS_COMPONENT(CountingManager)
 public:
  // Shared by all instances, so it shows a second creation after the first object is gone.
  static inline int s_inits = 0;
  int sameDuringInit = 0;

 protected:
  void Init() override {
    Singleton::Init();
    ++s_inits;
    sameDuringInit = GetInstance() == this;  // the instance is stored before Init runs
  }
};

// SetUp() registers no template for this class, so creating it has to fail.
class MissingManager : public Singleton<MissingManager> {
  JUROS_COMPONENT(MissingManager)
};

// Its template exists but adds no component, which is a different failure from having no template.
class WrongTemplateManager : public Singleton<WrongTemplateManager> {
  JUROS_COMPONENT(WrongTemplateManager)
};

class SingletonTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // A static outlives the test that changed it, so it starts from zero each time.
    CountingManager::s_inits = 0;
    Resources::RegisterTemplate("Singletons/CountingManager",
                                [](GameObject& g) { g.AddComponent<CountingManager>(); });
    Resources::RegisterTemplate("Singletons/EventsManager",
                                [](GameObject& g) { g.AddComponent<EventsManager>(); });
    Resources::RegisterTemplate("Singletons/WrongTemplateManager", [](GameObject&) {});
  }
  void TearDown() override {
    WorldTest::TearDown();
    Resources::Clear();
  }
};

struct Listener : Component {
  int calls = 0;
  void On(EventParameters) { ++calls; }
};
}  // namespace

TEST_F(SingletonTest, CreatedOnceKeptAcrossLoadsAndRecreatedAfterDestroy) {
  LogCapture log;
  CountingManager* first = CountingManager::GetInstance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(CountingManager::GetInstance(), first);
  EXPECT_EQ(CountingManager::s_inits, 1);
  EXPECT_EQ(first->sameDuringInit, 1);
  EXPECT_EQ(first->gameObject()->scene(), World::DontDestroyOnLoadScene());
  EXPECT_EQ(log.Count("running"), 1);
  // Read now because the object is gone after the next frame. Ids are compared instead of
  // pointers, since a new object may get the old address.
  const std::uint64_t firstId = first->InstanceId();
  Object::Destroy(first->gameObject());
  m_driver.Run(1);
  EXPECT_EQ(CountingManager::Instance(), nullptr);
  CountingManager* second = CountingManager::GetInstance();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->InstanceId(), firstId);
  EXPECT_EQ(CountingManager::s_inits, 2);
  EXPECT_EQ(World::FindObjectsOfType<CountingManager>().size(), 1u);
}

TEST_F(SingletonTest, MissingTemplateOrComponentIsReportedAndRetried) {
  LogCapture log;
  EXPECT_EQ(MissingManager::GetInstance(), nullptr);
  EXPECT_EQ(MissingManager::GetInstance(), nullptr);
  // Two calls give two reports: a failure is not remembered, so a template registered later could
  // still be found.
  EXPECT_EQ(log.Count("Missing Singleton at Resources/Singletons\n Prefab: MissingManager"), 2);
  EXPECT_EQ(WrongTemplateManager::GetInstance(), nullptr);
  // Two errors come from the missing template's two calls, and two from the single call on the
  // template without the component.
  EXPECT_EQ(log.Messages(LogType::Error).size(), 4u);
  EXPECT_EQ(log.Count("Prefab does not contain script WrongTemplateManager"), 1);
  EXPECT_EQ(
      log.Count("No singleton found on resources folder at: Singletons/WrongTemplateManager.asset"),
      1);
}

TEST_F(SingletonTest, EventsManagerLogsEveryCallWithItsListenerCount) {
  LogCapture log;
  EventsManager* events = EventsManager::GetInstance();
  auto* origin = GameObject::Create("Caller")->AddComponent<Listener>();
  events->CallEvent(EventParameters("nobody", origin));
  // Calling an event nobody listens to is enough to make it known.
  EXPECT_TRUE(events->HasEvent("nobody"));
  EXPECT_EQ(
      log.Count(
          "Event Call on EventsManager\nEvent ID: nobody\nCall From: Caller\nWith 0 listeners"),
      1);

  auto action = Bind(origin, &Listener::On);
  events->AddListener("twice", action);
  // Adding the same action again is not filtered out: it is held twice and runs twice per call.
  events->AddListener("twice", action);
  events->CallEvent(EventParameters("twice", origin));
  EXPECT_EQ(origin->calls, 2);
  EXPECT_EQ(
      log.Count(
          "Event Call on EventsManager\nEvent ID: twice\nCall From: Caller\nWith 2 listeners"),
      1);
  // Takes away one of the two entries, so the next call raises the count from 2 to 3, not to 4.
  events->RemoveListener("twice", action);
  events->CallEvent(EventParameters("twice", origin));
  EXPECT_EQ(origin->calls, 3);

  // Unlike a call, removing from an unknown event does not create it.
  events->RemoveListener("unknown", action);
  EXPECT_FALSE(events->HasEvent("unknown"));
  EXPECT_THROW(events->CallEvent(EventParameters("x", nullptr)), std::invalid_argument);
  EXPECT_EQ(EventParameters("e", origin).ToString(), "ID: e\nGameObject: Caller\nScript: Caller");
}
