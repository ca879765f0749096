#pragma once
// Application services: the persistent data folder, quit and focus notices.

#include <filesystem>

#include "engine/Core/CallbackList.h"

namespace Engine {

class Application {
 public:
  // The folder for saves, profiles and logs. Chosen, in order, by
  // SetPersistentDataPath (the --data-dir option), the JUROS_DATA_DIR environment
  // variable, $XDG_DATA_HOME/juros, ~/.local/share/juros. Created on first use.
  static const std::filesystem::path& PersistentDataPath();
  static void SetPersistentDataPath(const std::filesystem::path& path);

  // Raised once when the application starts to quit.
  static CallbackList<void()>& Quitting();
  static void Quit();
  static bool IsQuitting() { return s_quitting; }
  // Tells components and subscribers that focus was lost or regained.
  static void SetFocus(bool focused);
  static bool HasFocus() { return s_focused; }
  static CallbackList<void(bool)>& FocusChanged();
  // Ctrl-C (SIGINT) and SIGTERM end the run the way a quit does: the handler
  // only notes the signal, and the next frame calls Quit on the main thread, so
  // everything that saves on quit saves. Installed by the program's main loop.
  static void InstallQuitSignals();
  // The signal that asked the run to end (SIGINT, SIGTERM), or 0.
  static int QuitSignal();
  // Quits when a quit signal has arrived and the application is not quitting
  // yet (the frame loop calls it at the start of every frame); returns
  // IsQuitting().
  static bool PollQuitSignal();
  // For tests: forget the quit state.
  static void ResetForTests();

 private:
  static inline bool s_quitting = false;
  static inline bool s_focused = true;
};

}  // namespace Engine
