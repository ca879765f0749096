#pragma once
// Small helpers for building screens in code: rectangles anchored in their
// parent, images from the shipped pictures, labels and buttons.

#include <functional>
#include <memory>
#include <string>

#include "engine/Math/Math.h"
#include "engine/Render/Sprite.h"
#include "engine/Text/TextAlignment.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"
#include "game/UI/ShapeLayout.h"

namespace Scenes::UIBuilder {

// A root canvas scaled from a 1280 x 720 reference.
Engine::RectTransform* Canvas(const std::string& name, int sortingOrder);
// On a touch screen (a phone or a tablet) the canvas lays its screen out for a
// shorter side of 500 units instead (more on a squarer screen, so that the
// longer side has 860), and never less than 0.75 points to the unit (480 units
// on a phone of 360 points): a control of 64 units is then at least 48 points,
// a finger's size. The screen says where its parts go then, through the layout
// returned (the same one on each call), fitting 480 x 853 units.
constexpr float kCompactShortSide = 500;
constexpr float kCompactLongSide = 860;
constexpr float kCompactBelowPoints = 1400;
constexpr float kCompactPointsPerUnit = 0.75f;
UI::ShapeLayout* CompactLayout(Engine::RectTransform* canvas);
// A rectangle anchored at `anchor` of its parent (0..1 each way), its pivot at
// the same point, placed `offset` units from it, `size` units large.
Engine::RectTransform* Rect(const std::string& name, Engine::Transform* parent,
                            Engine::Vector2 anchor, Engine::Vector2 offset, Engine::Vector2 size);
// A rectangle filling its parent, less `inset` units on every side.
Engine::RectTransform* Fill(const std::string& name, Engine::Transform* parent, float inset = 0);
Engine::Image* AddImage(Engine::RectTransform* rect, const std::string& file,
                        Engine::Color color = Engine::Color::White());
Engine::Label* AddLabel(Engine::RectTransform* rect, const std::string& text, float size,
                        Engine::TextAlignment align = Engine::TextAlignment::Left,
                        Engine::Color color = Engine::Color::White());
// A button with a picture and a caption; `onClick` runs on each click.
Engine::Button* AddButton(Engine::RectTransform* rect, const std::string& picture,
                          const std::string& caption, const Engine::Callback<void()>& onClick);

}  // namespace Scenes::UIBuilder
