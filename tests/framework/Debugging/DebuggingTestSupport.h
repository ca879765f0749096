/*
 * Gives each debugging test an emptied folder of its own and restores the engine's global state
 * around it. SetUp points the engine at the folder before it resets the application, and TearDown
 * ends the logger before it resets the rest. This state is shared by the whole process, so a
 * fixture that overrides either method has to call the base one.
 */
#pragma once
// Shared set-up of the debugging tests: a fresh persistent data folder under the
// build folder, no echo of engine messages, no logger, time scale 1.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/Core/Application.h"
#include "engine/Core/Resources.h"
#include "engine/Core/Time.h"
#include "engine/Log/Debug.h"
#include "framework/Essentials/Debugging/Loggers/TesselLogger.h"
#include "framework/Essentials/Debugging/Settings/DebugSettings.h"

namespace DebuggingTests {

// Works only while a test is running, as there is no current test info otherwise. The folder lies
// beside the executable, whatever the working directory, and is emptied at the start, so a test's
// files stay on disk until its next run.
inline std::filesystem::path ScratchFolder() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path folder = std::filesystem::canonical("/proc/self/exe").parent_path() /
                                 "debugging-scratch" /
                                 (std::string(test->test_suite_name()) + "." + test->name());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// A file that cannot be opened reads as an empty string, without an error.
inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  // Opening a stream creates no folders, so the parents are made first.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

class DebuggingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dataFolder = ScratchFolder();
    Engine::Application::SetPersistentDataPath(m_dataFolder);
    Engine::Application::ResetForTests();
    Engine::Debug::SetEcho(Engine::Debug::Echo::None);
    Engine::Resources::Unregister(SettingsPath());
    Engine::Time::SetTimeScale(1.0f);
  }

  void TearDown() override {
    // The logger goes first, while the application state it was working with is still in place.
    Essentials::Debugging::Loggers::TesselLogger::OnQuit();
    Engine::Resources::Unregister(SettingsPath());
    Engine::Application::ResetForTests();
    Engine::Debug::SetEcho(Engine::Debug::Echo::All);
    Engine::Time::SetTimeScale(1.0f);
  }

  static std::string SettingsPath() {
    using Essentials::Debugging::Settings::DebugSettings;
    return DebugSettings::s_settingsSubFolderName + "/" + DebugSettings::s_settingsFileName;
  }

  const std::filesystem::path& DataFolder() const { return m_dataFolder; }

 private:
  std::filesystem::path m_dataFolder;
};

}  // namespace DebuggingTests
