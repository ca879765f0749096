// A developer console line, as typed and submitted, on a headless console.

#include <exception>
#include <memory>

#include "engine/Core/Application.h"
#include "framework/Essentials/Debugging/Console/HeadlessConsole.h"
#include "framework/Essentials/Debugging/Settings/DebugSettings.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::Quiet();
  using namespace Essentials::Debugging;
  static auto s_settings = [] {
    auto settings = std::make_shared<Settings::DebugSettings>();
    settings->SetStoreConsoleSettingsOnDisk(false);
    return settings;
  }();
  static Console::HeadlessConsole s_console(s_settings);
  try {
    s_console.Submit(Fuzz::Text(data, size));
  } catch (const std::exception&) {
    // A command's own failure; the console shows it and goes on.
  }
  Engine::Application::ResetForTests();  // a "quit" line ends nothing here
  return 0;
}
