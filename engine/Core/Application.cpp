/*
 * Keeps the process-wide data folder, quit state and focus state. Quit and SetFocus store the new
 * state, tell the components through World, and then call the subscribers. A signal takes a
 * detour: the handler only stores its number, and PollQuitSignal later turns it into an ordinary
 * Quit.
 */
#include "engine/Core/Application.h"

#include <signal.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "engine/Core/World.h"
#include "engine/Log/Debug.h"

namespace Engine {
namespace {
std::optional<std::filesystem::path> s_dataPath;

std::filesystem::path DefaultDataPath() {
  // A variable that is set but empty counts as unset, and the next choice is tried.
  if (const char* env = std::getenv("JUROS_DATA_DIR"); env && *env) return env;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "juros";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "juros";
  return std::filesystem::current_path() / "juros-data";
}
}  // namespace

const std::filesystem::path& Application::PersistentDataPath() {
  // The environment is read only if no path is set yet; after that the stored path is returned
  // unchanged.
  if (!s_dataPath) {
    s_dataPath = DefaultDataPath();
    std::error_code ec;
    std::filesystem::create_directories(*s_dataPath, ec);
    if (ec)
      Debug::LogWarning("Cannot create the data folder " + s_dataPath->string() + ": " +
                        ec.message());
  }
  return *s_dataPath;
}

void Application::SetPersistentDataPath(const std::filesystem::path& path) {
  s_dataPath = path;
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec) Debug::LogWarning("Cannot create the data folder " + path.string() + ": " + ec.message());
}

CallbackList<void()>& Application::Quitting() {
  static auto* s_list = new CallbackList<void()>();  // outlives every static subscriber
  return *s_list;
}

CallbackList<void(bool)>& Application::FocusChanged() {
  static auto* s_list = new CallbackList<void(bool)>();
  return *s_list;
}

void Application::Quit() {
  if (s_quitting) return;
  // Set before the callbacks, so one that calls Quit again returns at once and IsQuitting is
  // already true for them.
  s_quitting = true;
  World::BroadcastQuit();
  Quitting().Invoke();
}

void Application::SetFocus(bool focused) {
  s_focused = focused;
  World::BroadcastFocus(focused);
  FocusChanged().Invoke(focused);
}

namespace {
// A signal handler may interrupt any statement; this is the type the language lets it write.
volatile std::sig_atomic_t s_quitSignal = 0;

extern "C" void NoteQuitSignal(int signal) {
  s_quitSignal = signal;
}
}  // namespace

void Application::InstallQuitSignals() {
  struct sigaction action {};
  action.sa_handler = NoteQuitSignal;
  sigemptyset(&action.sa_mask);
  // Lets restartable system calls resume after the handler instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int Application::QuitSignal() {
  return s_quitSignal;
}

bool Application::PollQuitSignal() {
  // The second test keeps the warning to one per quit, since the signal number stays set for
  // QuitSignal to report.
  if (s_quitSignal != 0 && !s_quitting) {
    Debug::LogWarning(std::string("Quitting: ") + (s_quitSignal == SIGINT ? "SIGINT" : "SIGTERM") +
                      " received");
    Quit();
  }
  return s_quitting;
}

void Application::ResetForTests() {
  s_quitting = false;
  s_focused = true;
  s_quitSignal = 0;
}

}  // namespace Engine
