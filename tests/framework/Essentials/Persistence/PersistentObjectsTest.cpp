// Persistent objects in the object store: registration under a level, id
// clashes, records with their surrogates, the cache that outlives
// registrations, and the restore of a level from its records and templates.

#include <gtest/gtest.h>

#include <regex>

#include "engine/Core/GameObject.h"
#include "engine/Core/Resources.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Render/SpriteRenderer.h"
#include "framework/Essentials/Persistence/Data/PrefabManagerElement.h"
#include "framework/Essentials/Persistence/GameObjects/GameObjectStore.h"
#include "framework/Essentials/Persistence/GameObjects/PersistentGameObject.h"
#include "framework/Essentials/Persistence/GameObjects/Surrogates/EnabledSurrogate.h"
#include "framework/Essentials/Persistence/GameObjects/Surrogates/SpriteRendererSurrogate.h"
#include "framework/Essentials/Persistence/GameObjects/Surrogates/TransformSurrogate.h"
#include "support/LogCapture.h"
#include "tests/framework/Essentials/Persistence/PersistenceTestSupport.h"

using namespace Essentials::Persistence;
using namespace Essentials::Persistence::GameObjects;
using namespace Essentials::Persistence::GameObjects::Surrogates;
using PersistenceTest::PersistenceFixture;

namespace {

constexpr const char* kCrateTemplate = "Tests/Crate";
constexpr const char* kCrateElement = "Persistence/Prefab Elements/Crate";

// Adds one prefab element, "crate", and a template to build it from, so that a store can recreate
// objects that have a record but no live counterpart.
class PersistentObjectsTest : public PersistenceFixture {
 protected:
  void SetUp() override {
    PersistenceFixture::SetUp();
    m_element = std::make_shared<Data::PrefabManagerElement>("crate", kCrateTemplate);
    // The lambda captures the fixture and reads m_element when it runs, so the template must be
    // unregistered before the fixture goes away.
    Engine::Resources::RegisterTemplate(kCrateTemplate, [this](Engine::GameObject& root) {
      root.AddComponent<TransformSurrogate>();
      root.AddComponent<PersistentGameObject>()->SetPrefabManagerElement(m_element);
    });
    Engine::Resources::RegisterAsset(kCrateElement, m_element);
  }
  void TearDown() override {
    Engine::Resources::Unregister(kCrateElement);
    Engine::Resources::Unregister(kCrateTemplate);
    PersistenceFixture::TearDown();
  }

  // An object with a transform surrogate (and the others when asked), not yet registered.
  PersistentGameObject* Make(const std::string& name, const std::string& id, bool all = false) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    // Surrogates go on before the persistent component, because adding that component is the
    // moment when their keys are checked; two with the same key make it throw.
    object->AddComponent<TransformSurrogate>();
    if (all) {
      object->AddComponent<Engine::SpriteRenderer>();
      object->AddComponent<SpriteRendererSurrogate>();
      object->AddComponent<EnabledSurrogate>();
    }
    auto* persistent = object->AddComponent<PersistentGameObject>();
    persistent->SetObjectId(id);
    persistent->SetPrefabManagerElement(m_element);
    return persistent;
  }
  GameObjectStore& Store() { return *SaveManager::Instance().GetDataStore<GameObjectStore>(); }

  std::shared_ptr<Data::PrefabManagerElement> m_element;
};

// Covers two refusals, no registered store and a negative index. Both log one message and leave
// the object without a store.
TEST_F(PersistentObjectsTest, RegistrationNeedsAPositiveIndexAndARegisteredStore) {
  PersistentGameObject* early = Make("Early", "early");
  {
    LogCapture log;
    early->SetIndexAndRegisterToStore(0);
    EXPECT_EQ(log.Count("Trying to register Early to Data Store "
                        "Essentials.Persistence.GameObjects.GameObjectStore but that store "
                        "hasn't been registered"),
              1);
    EXPECT_EQ(early->DataStore(), nullptr);
  }

  // Starts over with a new manager, this time with the store type in the registry.
  SaveManager::ResetInstance();
  DataStoreRegistry::AddStoreToRegistry<GameObjectStore>();
  PersistentGameObject* object = Make("Crate", "a");
  // -1 is the index of an object that was never given a level. Zero is accepted below, so the
  // first valid level is 0.
  EXPECT_EQ(object->LevelIndex(), -1);
  LogCapture log;
  object->SetIndexAndRegisterToStore(-1);
  EXPECT_EQ(log.Count("Level Index must be positive"), 1);
  EXPECT_EQ(object->DataStore(), nullptr);
  EXPECT_TRUE(Store().Listeners().empty());

  object->SetIndexAndRegisterToStore(0);
  EXPECT_EQ(object->LevelIndex(), 0);
  EXPECT_EQ(object->DataStore(), &Store());
  // A level without objects has no map at all, so the pointer is checked before it is used.
  ASSERT_NE(Store().ObjectsOf(0), nullptr);
  object->RegisterToDataStore();  // twice changes nothing
  EXPECT_EQ(Store().ObjectsOf(0)->size(), 1u);
}

// Ids must be unique within a level. The first object keeps "box"; the second, registered later
// with the same id, becomes "Barrel_" plus a GUID, so neither record overwrites the other.
TEST_F(PersistentObjectsTest, AClashingIdGetsTheObjectNameAndAGuidAndBothAreSaved) {
  DataStoreRegistry::AddStoreToRegistry<GameObjectStore>();
  PersistentGameObject* first = Make("Crate", "box");
  PersistentGameObject* second = Make("Barrel", "box");
  first->SetIndexAndRegisterToStore(2);
  second->SetIndexAndRegisterToStore(2);
  EXPECT_EQ(first->ObjectId(), "box");
  EXPECT_TRUE(std::regex_match(
      second->ObjectId(),
      std::regex("Barrel_[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")))
      << second->ObjectId();
  // The positions are set after registration, which shows that serializing reads the objects as
  // they are at that moment. The x values 1 and 3 tell the two records apart.
  first->transform()->SetPosition({1, 2, 0});
  second->transform()->SetPosition({3, 4, 0});
  const Json section = Store().Serialize();
  // A section is keyed first by the level index as text, then by object id, then by surrogate key.
  ASSERT_EQ(section["2"].size(), 2u);
  EXPECT_FLOAT_EQ(section["2"]["box"]["TransformSurrogate_"]["position"]["x"].get<float>(), 1);
  EXPECT_FLOAT_EQ(
      section["2"][second->ObjectId()]["TransformSurrogate_"]["position"]["x"].get<float>(), 3);
}

TEST_F(PersistentObjectsTest, TheRecordHoldsTheTemplateIdThenEverySurrogateInOrder) {
  DataStoreRegistry::AddStoreToRegistry<GameObjectStore>();
  PersistentGameObject* object = Make("Crate", "a", /*all=*/true);
  // All fractions here, such as 1.5 and 0.25, are exact in binary floating point, so the text
  // compared below has no rounding digits.
  object->transform()->SetPosition({1.5f, -2, 0});
  object->transform()->SetLocalScale({2, 2, 1});
  auto* renderer = object->GetComponent<Engine::SpriteRenderer>();
  renderer->SetFlipX(true);
  renderer->SetColor({1, 0.5f, 0.25f, 1});
  // Comparing the dumped text also fixes the order of the entries: the prefab id first, then the
  // surrogates in the order they were added to the object.
  EXPECT_EQ(object->Serialize().dump(),
            R"({"prefabId":"crate",)"
            R"("TransformSurrogate_":{"position":{"x":1.5,"y":-2.0,"z":0.0},)"
            R"("rotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},"scale":{"x":2.0,"y":2.0,"z":1.0}},)"
            R"("SpriteRendererSurrogate_":{"flipX":true,"flipY":false,)"
            R"("color":{"r":1.0,"g":0.5,"b":0.25,"a":1.0}},)"
            R"("EnabledSurrogate_":{"activeSelf":true}})");

  // A record with an extra entry loads; one without an entry leaves that surrogate alone.
  Json record = object->Serialize();
  record["TransformSurrogate_"]["position"]["x"] = 7.0f;
  record["SpriteRendererSurrogate_"]["flipY"] = true;
  record["EnabledSurrogate_"]["activeSelf"] = false;
  // No surrogate on this object has this key. The load ignores it and still returns true.
  record["LevelManagerSurrogate_"] = Json::object();
  EXPECT_TRUE(object->Deserialize(&record));
  EXPECT_FLOAT_EQ(object->transform()->Position().x, 7);
  EXPECT_TRUE(renderer->FlipY());
  EXPECT_FALSE(object->gameObject()->ActiveSelf());

  // A missing entry makes the result false but does not stop the load. The transform is moved to 9
  // first, so a stale 7 from the record would show, and the object is switched back on to prove
  // that later surrogates still ran.
  record.erase("TransformSurrogate_");
  record["EnabledSurrogate_"]["activeSelf"] = true;
  object->transform()->SetPosition({9, 9, 0});
  EXPECT_FALSE(object->Deserialize(&record));
  EXPECT_FLOAT_EQ(object->transform()->Position().x, 9);
  EXPECT_TRUE(object->gameObject()->ActiveSelf());  // the others still loaded

  // An entry that lacks one of its properties makes that load fail, before
  // anything of it changes.
  Json partial = object->Serialize();
  partial["TransformSurrogate_"]["rotation"].erase("w");
  EXPECT_THROW(object->Deserialize(&partial), std::invalid_argument);
  EXPECT_FLOAT_EQ(object->transform()->Position().x, 9);

  // Two surrogates with one key cannot sit on one object.
  Engine::GameObject* twice = Engine::GameObject::Create("Twice");
  // Adding the same surrogate twice is accepted here; the clash only surfaces when the persistent
  // component is added.
  twice->AddComponent<EnabledSurrogate>();
  twice->AddComponent<EnabledSurrogate>();
  EXPECT_THROW(twice->AddComponent<PersistentGameObject>(), std::invalid_argument);
}

// The store keeps a cache of records beside its live objects. Serializing refreshes the cached
// records of registered objects, removal leaves them in place, and deserializing replaces the
// whole cache.
TEST_F(PersistentObjectsTest, RecordsOutliveTheirObjectsUntilTheCacheIsReplaced) {
  DataStoreRegistry::AddStoreToRegistry<GameObjectStore>();
  PersistentGameObject* object = Make("Crate", "a");
  object->SetIndexAndRegisterToStore(3);
  object->transform()->SetPosition({5, 0, 0});
  // The result is dropped on purpose: this call puts x = 5 into the cache. After the removal
  // below, the move to 6 no longer reaches the store, so the later save still writes 5.
  Store().Serialize();
  EXPECT_TRUE(Store().RemoveGameObject(3, object));
  // The second removal finds nothing and reports that with false.
  EXPECT_FALSE(Store().RemoveGameObject(3, object));
  EXPECT_EQ(Store().ObjectsOf(3), nullptr);  // the level left the map with its last object
  object->transform()->SetPosition({6, 0, 0});
  const Json later = Store().Serialize();
  EXPECT_FLOAT_EQ(later["3"]["a"]["TransformSurrogate_"]["position"]["x"].get<float>(), 5);

  // A destroyed object leaves its level too.
  PersistentGameObject* other = Make("Barrel", "b");
  other->SetIndexAndRegisterToStore(4);
  // Destroying the object is enough here; no explicit removal from the store is made.
  Engine::World::DestroyImmediate(other->gameObject());
  EXPECT_EQ(Store().ObjectsOf(4), nullptr);

  // Loading an empty section drops the cached records of levels 3 and 4. A null section likewise
  // leaves an empty object to save, not a JSON null.
  const Json empty = Json::object();
  Store().Deserialize(&empty);
  EXPECT_TRUE(Store().Serialize().empty());
  Store().Deserialize(nullptr);
  EXPECT_EQ(Store().Serialize(), Json::object());
}

// Walks through four cases on one level. A is live and recorded, so it is updated in place; B is
// only recorded, so it is built from its template; C is only live, so it is destroyed; D names an
// unknown template, so it is skipped.
TEST_F(PersistentObjectsTest, ALevelIsRestoredFromItsRecordsAndTemplates) {
  DataStoreRegistry::AddStoreToRegistry<GameObjectStore>();
  // The manager picked up the element registered as an asset in SetUp. Without it, B below could
  // not be matched to a template.
  ASSERT_EQ(SaveManager::Instance().PrefabManager().Count(), 1u);
  PersistentGameObject* a = Make("A", "A");
  PersistentGameObject* c = Make("C", "C");
  a->SetIndexAndRegisterToStore(1);
  c->SetIndexAndRegisterToStore(1);
  // A level with no records returns false and leaves its objects alone, unlike a level with
  // records, where unrecorded objects are removed.
  EXPECT_FALSE(Store().LoadScene(1, false));  // nothing saved for the level yet
  EXPECT_FALSE(c->gameObject()->IsDestroyRequested());

  // Builds a full record by hand. Every transform property is present because a surrogate throws
  // when one is missing; only x and the prefab id vary.
  auto record = [](float x, const char* prefab) {
    Json r = Json::object();
    r["prefabId"] = prefab;
    r["TransformSurrogate_"] = {{"position", {{"x", x}, {"y", 1.0f}, {"z", 0.0f}}},
                                {"rotation", {{"x", 0.0f}, {"y", 0.0f}, {"z", 0.0f}, {"w", 1.0f}}},
                                {"scale", {{"x", 1.0f}, {"y", 1.0f}, {"z", 1.0f}}}};
    return r;
  };
  Json section = Json::object();
  section["1"]["A"] = record(2, "crate");
  section["1"]["B"] = record(4, "crate");
  section["1"]["D"] = record(8, "no such template");
  // Replaces the cache only. The live objects change when the level is loaded on the next line.
  Store().Deserialize(&section);
  ASSERT_TRUE(Store().LoadScene(1, false));

  EXPECT_FLOAT_EQ(a->transform()->Position().x, 2);
  // The destruction is only requested at this point; the object itself goes when the destroys are
  // flushed further down.
  EXPECT_TRUE(c->gameObject()->IsDestroyRequested());
  const GameObjectStore::ObjectMap* map = Store().ObjectsOf(1);
  ASSERT_NE(map, nullptr);
  // C has already left the map although it still exists, and D never entered it, which leaves A
  // and B.
  ASSERT_EQ(map->size(), 2u);
  EXPECT_EQ((*map)[0].first, "A");
  EXPECT_EQ((*map)[1].first, "B");
  PersistentGameObject* b = (*map)[1].second.Get();
  ASSERT_NE(b, nullptr);
  // The new object takes both its name and its object id from the record's key, and lands in the
  // same scene as the existing ones.
  EXPECT_EQ(b->gameObject()->Name(), "B");
  EXPECT_EQ(b->ObjectId(), "B");
  EXPECT_FLOAT_EQ(b->transform()->Position().x, 4);
  EXPECT_EQ(b->gameObject()->scene(), a->gameObject()->scene());
  // Carries out the pending destruction of C, so the search afterwards finds A and B alone.
  Engine::World::FlushDestroys();
  EXPECT_EQ(Engine::World::FindObjectsOfType<PersistentGameObject>().size(), 2u);

  // Two elements with one template id cannot be loaded.
  Engine::Resources::RegisterAsset(
      "Persistence/Prefab Elements/Crate again",
      std::make_shared<Data::PrefabManagerElement>("crate", kCrateTemplate));
  // Elements are gathered when a manager is created, so the duplicate only shows after a reset.
  SaveManager::ResetInstance();
  EXPECT_THROW(SaveManager::Instance(), std::invalid_argument);
  // This extra asset is not known to TearDown and would make every later manager in this process
  // throw.
  Engine::Resources::Unregister("Persistence/Prefab Elements/Crate again");
}

}  // namespace
