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
  // A console of its own per line: what one line leaves does not change the
  // next, and memory is balanced, so the leak check stays quiet and quick.
  Console::HeadlessConsole console(s_settings);
  try {
    console.Submit(Fuzz::Text(data, size));
  } catch (const std::exception&) {
    // A command's own failure; the console shows it and goes on.
  }
  Engine::Application::ResetForTests();  // a "quit" line ends nothing here
  return 0;
}
