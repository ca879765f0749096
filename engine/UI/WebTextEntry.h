#pragma once
// Text entry through the browser's own editing, for the input fields in the
// browser build: a phone shows its on-screen keyboard only for an editable
// element of the page, never for a canvas. Over each input field that a tap
// would reach the page keeps an invisible <input> of the same place and size
// (inputmode "numeric" for a number pad), so the pupil's tap lands on it, the
// browser focuses it and the phone's keyboard opens. What the element holds
// (typed keys, a word being composed, accents, pasted text) becomes the
// field's text as it changes; Enter and the keyboard's "done" submit, and the
// element losing focus ends the edit. The canvas keeps drawing the field, its
// text and its caret as before.
//
// The field calls these; on the desktop they do nothing.

namespace Engine {

class InputField;

class WebTextEntry {
 public:
  // Each frame: places (or hides) the field's element.
  static void Track(InputField& field);
  // The field is disabled or destroyed: its element goes.
  static void Forget(InputField& field);
  // The game started or ended the field's editing (a tap, the keyboard's Tab,
  // code): the element takes or gives up the browser's focus to match.
  static void Focused(InputField& field);
  static void Ended(InputField& field);
};

}  // namespace Engine
