#pragma once
// Scripted play (`juros play --script FILE`): one step a line, run on the frame
// loop, for tests, demos and people checking the game.
//
//   wait SECONDS          let the game run (real seconds)
//   tap TEXT              press the visible control whose label is TEXT
//   key NAME [SECONDS]    press and release a key (Escape, Enter, Space, Tab,
//                         Shift+Tab, Up, Down, Left, Right, Back, Backspace, A..Z, 0..9, F1..F12),
//                         holding it down for SECONDS when given (arrows tilt the ball)
//   type TEXT             type TEXT into the control that has the keyboard
//   tilt X Y SECONDS      hold the device tilted (in g) for SECONDS, then level it
//   shot FILE.png         save a picture of the screen
//   expect TEXT           some visible text contains TEXT
//   expect-scene NAME     the active scene is NAME
//
// Lines starting with # are comments; blank lines are skipped. `tap`, `expect`
// and `expect-scene` wait up to kPatience seconds for the screen to come to
// what they ask (screens animate and load); then the script stops with the
// line and the reason. An unknown step stops the script before it starts.

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Juros::App {

struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class PlayScript {
 public:
  static constexpr float kPatience = 5.0f;

  // Throws ScriptError naming the line of a step it does not know.
  static PlayScript Parse(const std::string& text, const std::string& fileName);
  static PlayScript Load(const std::string& fileName);

  // Where `shot` writes its pictures.
  void SetScreenshot(std::function<void(const std::string&)> save) { m_save = std::move(save); }

  // Runs the script's work for the coming frame (`dt` real seconds since the
  // last call). Returns false once the script has ended. Throws ScriptError
  // with the line when a step fails.
  bool Advance(float dt);
  std::size_t StepCount() const { return m_steps.size(); }

 private:
  enum class Kind { Wait, Tap, Key, Type, Tilt, Shot, Expect, ExpectScene };
  struct Step {
    Kind kind = Kind::Wait;
    int line = 0;
    std::string text;
    float x = 0, y = 0, seconds = 0;
    std::vector<int> keys;  // Engine::KeyCode values, pressed in order
  };

  // One frame of the current step; true when the step is done.
  bool Run(Step& step);
  [[noreturn]] void Fail(const Step& step, const std::string& why) const;

  std::string m_file;
  std::vector<Step> m_steps;
  std::size_t m_next = 0;
  float m_elapsed = 0;  // in the current step
  int m_phase = 0;      // in the current step
  bool m_started = false;
  std::function<void(const std::string&)> m_save;
};

}  // namespace Juros::App
