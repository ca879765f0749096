#pragma once
// The UI by keyboard alone. Tab and Shift+Tab move the focus to the next or
// previous visible control that reacts (in drawing order), the arrow keys to
// the nearest one in their direction, Enter or Space press the focused control
// (a button clicks, a toggle flips, a text field takes the typing), Escape or
// the phone's back key runs the back action of the top focus scope. Controls
// under the top focus scope are the only ones reached while it is enabled. Once
// the keyboard has moved the focus, a ring is drawn around the focused control
// until the pointer presses something.
//
// The UI system runs Process at the start of each frame, before the event
// system, and Draw at its render point.

namespace Engine {

class RenderServer;
class GameObject;

class KeyboardNavigation {
 public:
  static void Process();
  static void Draw(RenderServer& server);

  // The ring is shown (the keyboard moved the focus and the pointer has not
  // pressed since).
  static bool RingShown();
  // Shows the ring on the focused control, as after a keyboard move (a screen
  // that moves the focus for the keyboard's sake).
  static void ShowRing();
  // Moves the focus as Tab (+1) or Shift+Tab (-1) would; returns the newly
  // focused object or null.
  static GameObject* MoveFocus(int step);
  static void Reset();
};

}  // namespace Engine
