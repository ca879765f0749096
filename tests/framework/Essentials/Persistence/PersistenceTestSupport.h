/*
 * Gives persistence tests a clean start and a private disk folder. Each test begins by clearing
 * the world, save manager and store registry, then points the application at a new temp path, so
 * saves go there; teardown repeats the resets and deletes the folder. The two stores record what a
 * load handed them, and helpers read, write and list files for checks on the raw bytes.
 */
#pragma once
// A fresh registry, save manager and data folder per test, and two small stores.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Core/Application.h"
#include "engine/Core/Resources.h"
#include "engine/Core/World.h"
#include "engine/Log/Debug.h"
#include "framework/Essentials/Persistence/DataStoreRegistry.h"
#include "framework/Essentials/Persistence/Interfaces/DataStore.h"
#include "framework/Essentials/Persistence/SaveManager.h"

namespace PersistenceTest {

using Essentials::Persistence::Json;

// Remembers what it was handed; writes {"value": n}.
class CounterStore : public Essentials::Persistence::Interfaces::DataStore {
 public:
  static constexpr const char* kStoreClassName = "Tests.CounterStore";
  static constexpr const char* kStoreModuleName = "Tests";
  using DataStore::DataStore;
  Json Serialize() override {
    Json json = Json::object();
    json["value"] = value;
    return json;
  }
  bool Deserialize(const Json* objectJson) override {
    ++deserialized;
    handedNull = objectJson == nullptr;
    // A null section leaves the value as it was, while an object without the entry gives -1, so a
    // test can tell the two apart.
    if (objectJson) value = objectJson->value("value", -1.0f);
    return true;
  }
  float value = 0;
  int deserialized = 0;
  bool handedNull = false;
};

// Deriving from the other store allows lookups by base class to be tested; its own name constants
// give it a separate section key.
class OtherStore : public CounterStore {
 public:
  static constexpr const char* kStoreClassName = "Tests.OtherStore";
  static constexpr const char* kStoreModuleName = "Tests";
  using CounterStore::CounterStore;
};

class PersistenceFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Engine::Debug::SetEcho(Engine::Debug::Echo::None);
    Essentials::Persistence::SaveManager::ResetInstance();
    Essentials::Persistence::DataStoreRegistry::ResetForTests();
    static std::atomic<int> s_next{0};
    // The process id keeps parallel test runs apart and the counter separates tests within one
    // process.
    m_data = std::filesystem::temp_directory_path() /
             ("juros-persistence-" + std::to_string(::getpid()) + "-" + std::to_string(s_next++));
    std::filesystem::remove_all(m_data);
    Engine::Application::SetPersistentDataPath(m_data);
  }
  void TearDown() override {
    Essentials::Persistence::SaveManager::ResetInstance();
    Essentials::Persistence::DataStoreRegistry::ResetForTests();
    Engine::Resources::Unregister("Persistence Settings");
    Engine::World::Reset();
    Engine::Debug::SetEcho(Engine::Debug::Echo::All);
    // Passing an error code keeps a failed removal from throwing during teardown.
    std::error_code ignored;
    std::filesystem::remove_all(m_data, ignored);
  }

  std::filesystem::path SaveFile() const { return m_data / "Persistence" / "save.json"; }
  std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder,
                                             const std::string& prefix) const {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    // With the error code, a missing folder yields an empty list instead of an exception. An empty
    // prefix matches every entry.
    for (auto& e : std::filesystem::directory_iterator(folder, ec))
      if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
  }
  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  std::filesystem::path m_data;
};

}  // namespace PersistenceTest
