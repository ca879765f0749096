#pragma once
// Builds the debugger window: a canvas of its own drawn above the game's
// canvases, and under it the window (hidden until F3) with its title bar (the
// two tabs, the font-size buttons and a close button; dragging the bar moves
// the window), the console and logger texts in one scroll view, the command
// line with its send and clear buttons, and the resize handle in the top-right
// corner. Every part gets the same settings asset, so what one changes the
// others and the console settings file see.
//
// The window starts where the settings put it: anchored to the bottom-left
// corner of the screen at ConsolePosition, ConsoleSize big.

#include <memory>

#include "framework/Essentials/Debugging/Console/DebuggerView.h"
#include "framework/Essentials/Debugging/Settings/DebugSettings.h"

namespace Essentials::Debugging::Console {

class DebuggerWindow {
 public:
  // Above any canvas of the game.
  static constexpr int kSortingOrder = 30000;

  // The window of this run: made with DebugSettings::GetDebugSettings() on
  // first call, the live one afterwards. The game's start-up calls it once.
  static DebuggerView* Create();
  // The same with the given settings (used when the window is first made).
  static DebuggerView* Create(std::shared_ptr<Settings::DebugSettings> settings);
};

}  // namespace Essentials::Debugging::Console
