#pragma once
// The game started as `juros play --headless` starts it, for end-to-end tests:
// a fresh world, a data folder of the test's own under the build folder, the
// given content, an offscreen picture, and the game's start-up.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/Core/Application.h"
#include "engine/Core/Resources.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/Log/Debug.h"
#include "engine/Render/RenderServer.h"
#include "engine/Render/RenderSystem.h"
#include "engine/UI/UISystem.h"
#include "game/Boot/GameBoot.h"
#include "game/Tutorial/TutorialManager.h"

class HeadlessGame {
 public:
  HeadlessGame(const std::filesystem::path& content, const std::string& dataName,
               std::uint64_t seed, int width = 1280, int height = 720) {
    Engine::World::Reset();
    Engine::Application::ResetForTests();
    Engine::Input::ResetState();
    Engine::Debug::SetEcho(Engine::Debug::Echo::WarningsAndErrors);
    // One folder per process: CTest runs each test in a process of its own, several at once.
    auto data = std::filesystem::path(JUROS_TEST_OUTPUT) / "game-data" /
                (dataName + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    Engine::Application::SetPersistentDataPath(data);
    Engine::Resources::SetContentRoot(content);
    m_server.OpenHeadless(width, height);
    m_render.Install();
    Engine::UISystem::Install();
    // Tests of level play start the level itself, not its tutorial; the
    // tutorial's own tests switch it back on.
    TutorialManager::tutorialsEnabled = false;
    TutorialManager::closedThisRun.clear();  // a new start of the game
    Boot::BootOptions options;
    options.seed = seed;
    Boot::Initialize(options);
  }
  ~HeadlessGame() {
    Engine::World::Reset();
    m_render.Uninstall();
    Engine::Input::ResetState();
    Engine::Time::SetTimeScale(1);
    TutorialManager::tutorialsEnabled = true;
  }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  // Frames stop being drawn (and cost less) until Draw(true).
  void Draw(bool on) {
    if (on) {
      m_render.Install();
    } else {
      m_render.Uninstall();
    }
  }
  void SaveScreenshot(const std::string& fileName) {
    std::filesystem::create_directories(JUROS_TEST_OUTPUT);
    m_server.SaveScreenshot((std::filesystem::path(JUROS_TEST_OUTPUT) / fileName).string());
  }
  Engine::RenderServer& Server() { return m_server; }

 private:
  Engine::RenderServer m_server;
  Engine::RenderSystem m_render{m_server};
};
