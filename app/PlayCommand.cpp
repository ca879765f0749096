// `juros play`: the game in a window, or headless with a screenshot.

#include <SDL.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <optional>

#include "analytics/CrashReporter.h"
#include "app/Cli.h"
#include "app/PlayScript.h"
#include "engine/Audio/AudioServer.h"
#include "engine/Core/Application.h"
#include "engine/Core/FrameDriver.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Input/InputSystem.h"
#include "engine/Log/Debug.h"
#include "engine/Platform/DataFolderLock.h"
#include "engine/Platform/DisplayLoss.h"
#include "engine/Platform/WindowFit.h"
#include "engine/Render/RenderServer.h"
#include "engine/Render/RenderSystem.h"
#include "engine/UI/Screen.h"
#include "engine/UI/UISystem.h"
#include "framework/Essentials/Debugging/Console/DebuggerView.h"
#include "game/Boot/GameBoot.h"
#include "game/Data/Levels/LevelsDownloader.h"
#include "game/Tutorial/TutorialManager.h"
#include "screenflow/GameManager.h"

namespace Juros::App {
namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
// Frames a headless run plays when --frames is not given.
constexpr int kDefaultFrames = 120;

bool HasDisplay() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && std::string(driver) == "dummy") return false;
  return (std::getenv("DISPLAY") && *std::getenv("DISPLAY")) ||
         (std::getenv("WAYLAND_DISPLAY") && *std::getenv("WAYLAND_DISPLAY"));
}

// One frame of the window's loop at the real frame time, kept to about 60
// frames a second (without vsync the loop would spin).
class WindowPacer {
 public:
  WindowPacer()
      : m_last(SDL_GetPerformanceCounter()),
        m_frequency(static_cast<double>(SDL_GetPerformanceFrequency())) {}
  // `before` runs first with the frame time; when it returns false no frame
  // runs and Frame returns false.
  bool Frame(const std::function<bool(float)>& before = {}) {
    Uint64 now = SDL_GetPerformanceCounter();
    float dt = static_cast<float>(static_cast<double>(now - m_last) / m_frequency);
    m_last = now;
    if (before && !before(dt)) return false;
    Engine::World::RunFrame(dt);
    Uint64 spent = SDL_GetPerformanceCounter() - now;
    // The game manager's frame rate, once it is made (60 before).
    double left =
        1.0 / Core::GameManager::TargetFrameRate() - static_cast<double>(spent) / m_frequency;
    if (left > 0.002) SDL_Delay(static_cast<Uint32>(left * 1000.0 * 0.9));
    return true;
  }

 private:
  Uint64 m_last;
  double m_frequency;
};

std::optional<Engine::DataFolderLock>& PlayLock() {
  static std::optional<Engine::DataFolderLock> s_lock;
  return s_lock;
}

// Frames until `frames` ran or the run was asked to end (a quit, Ctrl-C).
void RunFrames(int frames) {
  Engine::FrameDriver(kFrameTime)
      .RunUntil([] { return Engine::Application::IsQuitting(); }, frames);
}

int StartGame(const Arguments& args, int& levelIndex, WindowPacer* window) {
  Boot::BootOptions options;
  if (auto source = args.Get("--source")) {
    if (*source != "resources" && *source != "drive")
      throw UsageError("--source takes resources or drive");
    options.source = *source;
  }
  options.driveBase = args.Get("--drive-base");
  options.listLink = args.Get("--list-link");
  if (options.listLink) {
    if (std::string problem = Data::Levels::LevelsDownloader::ShareLinkProblem(*options.listLink);
        !problem.empty())
      throw UsageError("--list-link: " + problem);
  }
  if (options.source == "drive") {
    std::string link = Boot::ResolveListLink(options.listLink);
    if (std::string problem = Data::Levels::LevelsDownloader::ShareLinkProblem(link);
        !problem.empty())
      throw UsageError(
          "--source drive needs the level list's share link (--list-link URL, or "
          "\"listLink\" in " +
          Boot::ContentSettingsPath() + "): " + problem);
  }
  if (auto seed = args.GetInt("--seed", 0, 2147483647))
    options.seed = static_cast<std::uint64_t>(*seed);
  options.logFiles = args.Has("--log-files");
  // One game per data folder: a second one would overwrite the first one's
  // saves and profile with its own.
  try {
    PlayLock().emplace(Engine::Application::PersistentDataPath());
  } catch (const Engine::DataFolderInUse& e) {
    std::cerr << "juros: " << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    Engine::Debug::LogWarning(std::string("The data folder cannot be locked (") + e.what() +
                              "); a second game started on it could overwrite this one's saves");
  }
  Boot::Initialize(options);
  bool flow = !args.Has("--level");
  // The whole game: the start-up screen shows while the content comes in, then
  // the terms or the main menu.
  if (flow) Boot::StartFlow();
  Boot::ContentWait wait;
  if (window) {
    wait.step = [window] { window->Frame(); };
    wait.loadingBar = !flow;
  }
  if (!Boot::LoadContent(wait)) {
    if (Engine::Application::IsQuitting()) return 0;
    std::cerr << "juros: no level list could be loaded\n";
    return 1;
  }
  if (flow) return 0;
  std::optional<int> chosen = args.GetInt("--level", 1, 100000);
  int level = chosen.value_or(1);
  if (level > Boot::LevelCount()) {
    std::cerr << "juros: there is no level " << level << " (the game has " << Boot::LevelCount()
              << ")\n";
    return 2;
  }
  if (!chosen) {
    // The first level that can be played.
    while (level <= Boot::LevelCount() && !Boot::IsPlayable(level - 1)) ++level;
    if (level > Boot::LevelCount()) {
      std::cerr << "juros: none of the " << Boot::LevelCount() << " levels can be played\n";
      return 1;
    }
  } else if (!Boot::IsPlayable(level - 1)) {
    std::cerr << "juros: level " << level << " cannot be played: " << Boot::LevelProblem(level - 1)
              << "\n";
    return 1;
  }
  levelIndex = level - 1;
  Boot::StartLevel(levelIndex);
  return 0;
}

// The script of --script, read before the game starts so that a mistyped step
// stops at once.
std::optional<PlayScript> LoadScript(const Arguments& args) {
  auto file = args.Get("--script");
  if (!file) return std::nullopt;
  return PlayScript::Load(*file);
}

int ScriptFailed(const ScriptError& e) {
  std::cerr << "juros: script: " << e.what() << "\n";
  return 1;
}

int RunHeadless(const Arguments& args, Engine::RenderServer& server) {
  int frames = args.GetInt("--frames", 1, 10'000'000).value_or(kDefaultFrames);
  int width = args.GetInt("--width", 160, 8192).value_or(1280);
  int height = args.GetInt("--height", 90, 8192).value_or(720);
  server.OpenHeadless(width, height);
  if (args.Has("--phone")) {
    // The picture of a phone's touch screen, three pixels to the point.
    Engine::Screen::SetSimulatedPixelRatio(3);
    Engine::Screen::SetTouchScreen(true);
  }
  std::optional<PlayScript> script = LoadScript(args);
  int levelIndex = 0;
  if (int rc = StartGame(args, levelIndex, nullptr); rc != 0) return rc;
  if (script) {
    script->SetScreenshot([&server](const std::string& file) { server.SaveScreenshot(file); });
    try {
      while (!Engine::Application::IsQuitting() && script->Advance(kFrameTime))
        Engine::World::RunFrame(kFrameTime);
    } catch (const ScriptError& e) {
      return ScriptFailed(e);
    }
  } else if (args.Has("--open-console")) {
    RunFrames(frames > 1 ? frames - 1 : 0);
    if (auto* console = Essentials::Debugging::Console::DebuggerView::Instance())
      console->OpenDebugger();
    RunFrames(1);
  } else {
    RunFrames(frames);
  }
  if (int signal = Engine::Application::QuitSignal(); signal != 0) {
    std::cerr << "juros: stopped by " << (signal == SIGINT ? "SIGINT" : "SIGTERM") << " after "
              << Engine::Time::FrameCount() << " frames\n";
    return 128 + signal;
  }
  if (auto shot = args.Get("--screenshot")) {
    server.SaveScreenshot(*shot);
    std::cout << "wrote " << *shot << " after " << frames << " frames\n";
  }
  return 0;
}

int RunWindow(const Arguments& args, Engine::RenderServer& server) {
  std::optional<PlayScript> script = LoadScript(args);
  int levelIndex = 0;
  WindowPacer pacer;
  if (int rc = StartGame(args, levelIndex, &pacer); rc != 0) return rc;
  if (script)
    script->SetScreenshot([&server](const std::string& file) { server.SaveScreenshot(file); });
  while (!Engine::Application::IsQuitting()) {
    // A script plays in the window as it does headless, then the game ends.
    try {
      if (!pacer.Frame([&script](float dt) { return !script || script->Advance(dt); })) break;
    } catch (const ScriptError& e) {
      return ScriptFailed(e);
    }
  }
  return 0;
}

int RunPlay(const Arguments& args) {
  // The game's developer lines go to the console (F3) and the log file; the
  // terminal shows warnings and errors unless asked for everything.
  Engine::Debug::SetEcho(args.Has("--verbose") ? Engine::Debug::Echo::All
                                               : Engine::Debug::Echo::WarningsAndErrors);
  // Ctrl-C and SIGTERM end the run the way a quit does, saving what it saves.
  Engine::Application::InstallQuitSignals();
  // A fatal signal leaves a report in the data folder; the next start says so.
  Analytics::CrashReporter::Install(Engine::Application::PersistentDataPath());
  Engine::RenderServer server;
  Engine::RenderSystem renderSystem(server);
  renderSystem.Install();
  Engine::InputSystem::Install().OpenDevices();
  Engine::UISystem::Install();
  TutorialManager::tutorialsEnabled = !args.Has("--no-tutorial");
  bool headless = args.Has("--headless") || args.Has("--screenshot");
  std::string noWindow;
  if (!headless && !HasDisplay()) {
    noWindow = "neither DISPLAY nor WAYLAND_DISPLAY is set";
  } else if (!headless) {
    // A display that is named but does not answer (a stale DISPLAY) ends here too.
    try {
      // The picture keeps the screens' shape in any window; the window opens
      // full screen when the pupil left it so (F11 or Alt+Enter).
      Engine::WindowFit::SetAspect(Engine::WindowFit::kGameAspect);
      server.OpenWindow("Juros", 1280, 720, true);
      const auto choice = Engine::Application::PersistentDataPath() / "window.json";
      Engine::WindowFit::SetChoiceFile(choice);
      if (Engine::WindowFit::LoadFullScreen(choice))
        Engine::WindowFit::SetFullScreen(server.Window(), true);
      Engine::WindowFit::WatchFullScreenKeys(server.Window());
      Engine::DisplayLoss::InstallHandler();
      Engine::AudioServer::SetStartMode(Engine::AudioServer::Mode::Auto);
    } catch (const std::exception& e) {
      noWindow = e.what();
    }
  }
  if (!noWindow.empty()) {
    const int frames = args.GetInt("--frames", 1, 10'000'000).value_or(kDefaultFrames);
    std::cerr << "juros: no display found; running headless (" << noWindow << ").\n"
              << "  The game runs " << frames << " frames (" << frames / 60.0
              << " s) offscreen and stops. To play, start it in a desktop "
                 "session. Without one:\n"
              << "    " << args.program
              << " play --headless --frames 600 --screenshot shot.png   a picture after 10 s\n"
              << "    " << args.program
              << " play --headless --script FILE                      scripted play\n"
              << "    " << args.program
              << " check                                              checks the levels\n";
    headless = true;
  }
  int rc = 0;
  try {
    rc = headless ? RunHeadless(args, server) : RunWindow(args, server);
  } catch (const ScriptError& e) {
    // A script that cannot be read or has a step the runner does not know.
    rc = ScriptFailed(e);
  } catch (...) {
    Engine::Application::Quit();
    Engine::World::Reset();
    Engine::AudioServer::Shutdown();
    throw;
  }
  Engine::Application::Quit();
  Engine::World::Reset();
  renderSystem.Uninstall();
  server.Close();
  Engine::AudioServer::Shutdown();
  PlayLock().reset();
  return rc;
}

const bool kRegistered = RegisterCommand({
    "play",
    "play [--level N] [--headless --frames F --screenshot FILE.png --width W --height H "
    "--open-console --phone] [--script FILE] [--seed S] [--no-tutorial] [--verbose] [--log-files]",
    "the game from its start-up screen (or level N directly, 1 for the first); headless renders F "
    "frames (default 120, 2 s) offscreen at W x H (default 1280 x 720) and saves a picture, with "
    "the developer console open on the last frame by --open-console, and as a phone's touch screen "
    "of 3 pixels to the point shows it by --phone (2532 x 1170 for a phone of 844 x 390); without "
    "a display the game "
    "says so and runs headless; --script plays the steps of FILE (wait, tap, key, type, tilt, "
    "shot, expect, expect-scene), exit 1 naming the line of the first that fails; --seed S makes "
    "the run's random choices repeatable; --no-tutorial starts levels without their tutorial; "
    "--verbose shows every log line on the terminal (else warnings and errors); --log-files writes "
    "this run's log lines to Logs/log_N.log in the data folder (as does \"createLogFile\": true "
    "in its \"Debug Console/debug settings.json\")",
    {"--level", "--frames", "--screenshot", "--seed", "--width", "--height", "--script"},
    {"--headless", "--verbose", "--open-console", "--no-tutorial", "--log-files", "--phone"},
    &RunPlay,
});

}  // namespace
}  // namespace Juros::App
