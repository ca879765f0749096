#pragma once
// What a person sees on the screen now, for scripted play and tests: the
// visible texts, and the visible controls with their labels. Visible means on
// an active object under an enabled canvas, not faded out by canvas groups,
// with a rectangle on the screen. A control's label is the plain text (rich-
// text tags dropped, white space collapsed) of the labels below it that belong
// to no nested control, else its input field's placeholder, else its object's
// name.

#include <string>
#include <vector>

#include "engine/Math/Math.h"

namespace Engine {

class GameObject;
class Selectable;

class UIQuery {
 public:
  struct Control {
    Selectable* selectable = nullptr;
    std::string label;
    Rect screen;  // y up, pixels
    // A tap at the centre of `screen` lands on this control (nothing covers it).
    bool reachable = false;
  };

  // Every visible text, drawn order.
  static std::vector<std::string> VisibleTexts();
  struct TextBox {
    std::string text;  // plain
    std::string name;  // the label's object, with its parents' below the canvas ("Money/Goal")
    Rect screen;       // where its lines lie, y up, pixels
    float em = 0;      // its smallest font size, pixels
  };
  // The same texts with their place and size on the screen.
  static std::vector<TextBox> VisibleTextBoxes();
  // Every visible control (button, toggle, input field, slider), drawn order.
  static std::vector<Control> VisibleControls();
  // `text` with tags dropped and runs of white space made one space, trimmed.
  static std::string Plain(const std::string& text);
  // Whether `object` is shown: active, under an enabled canvas, not faded out.
  static bool IsShown(GameObject* object);
};

}  // namespace Engine
