#pragma once
// Pieces the screens around the levels share: a full-screen canvas with the
// game's background, titles, a progress bar, a check box, a text field and the
// side panel with the music and sound switches.

#include <string>

#include "engine/Core/Callback.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/InputField.h"
#include "engine/UI/RectMask2D.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Toggle.h"

namespace Core {
class MenuManager;
}
namespace UI {
class AudioSwitches;
}

namespace Scenes::ScreenParts {

extern const Engine::Color kInk;
extern const Engine::Color kPaper;
extern const Engine::Color kGold;
extern const Engine::Color kBackground;

// A root canvas filled with the background colour.
Engine::RectTransform* Screen(const std::string& name, int sortingOrder = 0);
// A bold title centred at `heightShare` of the screen's height.
Engine::Label* Title(Engine::RectTransform* canvas, const std::string& text, float heightShare,
                     float size);
// A caption and a bar below the screen's middle; returns the bar's fill.
Engine::Image* ProgressBar(Engine::RectTransform* canvas, const std::string& caption);
// A check box with its text (both take the tap).
Engine::Toggle* CheckBox(Engine::RectTransform* parent, Engine::Vector2 anchor,
                         Engine::Vector2 offset, const std::string& text,
                         const Engine::Callback<void()>& onChange);
// A text box with a placeholder and a character limit.
Engine::InputField* TextField(Engine::RectTransform* parent, Engine::Vector2 anchor,
                              Engine::Vector2 offset, const std::string& placeholder, int limit,
                              const Engine::Callback<void(const std::string&)>& onChange);
// The two switches (icon buttons named "Música" and "Sons", each with a caption
// that says its state) at the top of `parent`.
UI::AudioSwitches* AudioSwitchRow(Engine::RectTransform* parent, Engine::Vector2 offset);
// An icon button named `name`.
Engine::Button* IconButton(Engine::RectTransform* parent, const std::string& name,
                           const std::string& picture, Engine::Vector2 anchor,
                           Engine::Vector2 offset, float size,
                           const Engine::Callback<void()>& onClick);

// The longest name the profile keeps, in characters.
constexpr int kNameLimit = 24;
// "7/24": the characters of `text` of the name's limit.
std::string NameCount(const std::string& text);
// A count of the name's characters that follows what is typed in `field`.
Engine::Label* NameCounter(Engine::InputField* field, Engine::RectTransform* rect);
// Whatever is typed or pasted, `field` keeps its digits only.
void KeepDigits(Engine::InputField* field);

// A slider's handle area: a line along the middle of `track`, so that the
// handle across it keeps its own size (a round handle stays round whatever
// the track's height).
Engine::RectTransform* HandleLine(Engine::RectTransform* track);

struct SidePanel {
  Engine::RectTransform* area = nullptr;  // the panel's content
  Engine::Image* background = nullptr;
};
// The main menu's side panel on the right, opened by the menu button.
SidePanel BuildSidePanel(Engine::RectTransform* canvas, Core::MenuManager* menu);

}  // namespace Scenes::ScreenParts
