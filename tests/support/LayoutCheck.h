#pragma once
// What a person sees wrong on a screen, found from the laid-out UI: a text that
// does not fit its box (it runs over the box's edges, over a button's picture
// or under the next line), two controls a tap can reach that lie over each
// other, and a slider's handle that is not round. One line per fault, naming
// the screen's objects; none when the screen is sound. Texts inside a scroll
// view or a mask are meant to run past their window and are left out.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectMask2D.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Slider.h"
#include "engine/UI/UIQuery.h"

namespace LayoutCheck {

inline std::string PathOf(Engine::GameObject* object) {
  std::string path = object->Name();
  for (Engine::Transform* t = object->transform()->Parent(); t; t = t->Parent())
    path = t->gameObject()->Name() + "/" + path;
  return path;
}

inline bool InScrollOrMask(Engine::GameObject* object) {
  for (Engine::Transform* t = object->transform()->Parent(); t; t = t->Parent()) {
    Engine::GameObject* go = t->gameObject();
    if (go->GetComponent<Engine::RectMask2D>() || go->GetComponent<Engine::ScrollRect>())
      return true;
  }
  return false;
}

inline bool Below(Engine::GameObject* object, Engine::GameObject* root) {
  for (Engine::Transform* t = object->transform(); t; t = t->Parent())
    if (t->gameObject() == root) return true;
  return false;
}

inline std::vector<std::string> Faults() {
  std::vector<std::string> faults;
  // Texts that do not fit: taller than their box by more than a part of a
  // line, or, on one line, wider than it.
  for (Engine::Label* label : Engine::World::FindObjectsOfType<Engine::Label>()) {
    Engine::GameObject* go = label->gameObject();
    if (!label->IsActiveAndEnabled() || label->Text().empty() || label->GetColor().a <= 0.01f ||
        !Engine::UIQuery::IsShown(go) || InScrollOrMask(go))
      continue;
    auto* rt = dynamic_cast<Engine::RectTransform*>(go->transform());
    if (!rt) continue;
    const Engine::Vector2 box = rt->Size();
    if (box.x <= 0 || box.y <= 0) continue;
    const float slack = std::max(2.0f, 0.2f * label->FontSize());
    const float tall = label->PreferredSize(1);
    if (tall > box.y + slack)
      faults.push_back("the text \"" + Engine::UIQuery::Plain(label->Text()) + "\" (" + PathOf(go) +
                       ") needs " + std::to_string(static_cast<int>(tall)) +
                       " units of height in a box of " + std::to_string(static_cast<int>(box.y)));
    if (!label->Wrap()) {
      const float wide = label->PreferredSize(0);
      if (wide > box.x + slack)
        faults.push_back("the text \"" + Engine::UIQuery::Plain(label->Text()) + "\" (" +
                         PathOf(go) + ") needs " + std::to_string(static_cast<int>(wide)) +
                         " units of width in a box of " + std::to_string(static_cast<int>(box.x)));
    }
  }
  // Controls a tap reaches that lie over each other (a control inside another,
  // such as a check box's text, is one control).
  std::vector<Engine::UIQuery::Control> controls;
  for (auto& c : Engine::UIQuery::VisibleControls())
    if (c.reachable) controls.push_back(c);
  for (std::size_t i = 0; i < controls.size(); ++i) {
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      const Engine::Rect& a = controls[i].screen;
      const Engine::Rect& b = controls[j].screen;
      const float w = std::min(a.XMax(), b.XMax()) - std::max(a.x, b.x);
      const float h = std::min(a.YMax(), b.YMax()) - std::max(a.y, b.y);
      if (w <= 2 || h <= 2) continue;
      Engine::GameObject* ga = controls[i].selectable->gameObject();
      Engine::GameObject* gb = controls[j].selectable->gameObject();
      if (Below(ga, gb) || Below(gb, ga)) continue;
      faults.push_back("the controls \"" + controls[i].label + "\" and \"" + controls[j].label +
                       "\" overlap");
    }
  }
  // Sliders' handles: round, as drawn.
  for (Engine::Slider* slider : Engine::World::FindObjectsOfType<Engine::Slider>()) {
    if (!slider->IsActiveAndEnabled() || !Engine::UIQuery::IsShown(slider->gameObject())) continue;
    Engine::RectTransform* handle = slider->HandleRect();
    if (!handle) continue;
    const Engine::Rect r = handle->ScreenRect();
    if (r.width <= 0 || r.height <= 0) continue;
    const float ratio = r.width / r.height;
    if (ratio < 0.9f || ratio > 1.1f)
      faults.push_back("the slider " + PathOf(slider->gameObject()) + " has a handle of " +
                       std::to_string(static_cast<int>(r.width)) + " x " +
                       std::to_string(static_cast<int>(r.height)) + " pixels, not round");
  }
  return faults;
}

}  // namespace LayoutCheck
