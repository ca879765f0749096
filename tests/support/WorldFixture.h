#pragma once
// Shared fixture for tests that run frames: a fresh world before and after each test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/Application.h"
#include "engine/Core/FrameDriver.h"
#include "engine/Core/World.h"
#include "engine/Log/Debug.h"

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Engine::Application::ResetForTests();
    Engine::Debug::SetEcho(Engine::Debug::Echo::None);
  }
  void TearDown() override {
    Engine::World::Reset();
    Engine::Debug::SetEcho(Engine::Debug::Echo::All);
  }
  Engine::FrameDriver m_driver{0.02f};
  std::vector<std::string> m_journal;  // outlives the objects that write to it
};

// Records every lifecycle call of its object into a shared journal.
class Recorder : public Engine::Component {
  JUROS_COMPONENT(Recorder)
 public:
  explicit Recorder(std::vector<std::string>* journal = nullptr, std::string tag = "")
      : m_journal(journal), m_tag(std::move(tag)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  std::vector<std::string>* m_journal;
  std::string m_tag;

 private:
  void Note(const char* what) {
    if (m_journal) m_journal->push_back(m_tag.empty() ? std::string(what) : m_tag + "." + what);
  }
};
