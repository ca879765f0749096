#pragma once
// What a person sees wrong on a screen, found from the laid-out UI: a text that
// does not fit its box (it runs over the box's edges, over a button's picture
// or under the next line), two controls a tap can reach that lie over each
// other, a control a tap reaches over another that shows through a dimming
// layer beside it (a popup's close button over the screen's menu button), and
// a slider's handle that is not round. One line per fault, naming
// the screen's objects; none when the screen is sound. Texts inside a scroll
// view or a mask are meant to run past their window and are left out.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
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

// The pictures and colour fills of the shown UI in the order they are drawn,
// each with its rectangle and whether it hides what is under it (a picture,
// or a fill that is mostly opaque; a dimming layer lets things show through).
struct Drawn {
  Engine::GameObject* object;
  Engine::Rect rect;
  bool hides;
};

inline void WalkDrawn(Engine::Transform* t, std::vector<Drawn>& out, bool root) {
  Engine::GameObject* go = t->gameObject();
  if (!go->ActiveInHierarchy()) return;
  if (!root)
    if (auto* nested = go->GetComponent<Engine::Canvas>();
        nested && nested->IsActiveAndEnabled() && nested->DrawsItself())
      return;
  auto* image = go->GetComponent<Engine::Image>();
  auto* rt = dynamic_cast<Engine::RectTransform*>(go->transform());
  if (image && image->IsActiveAndEnabled() && rt && Engine::UIQuery::IsShown(go)) {
    const float alpha = image->GetColor().a * Engine::CanvasGroup::Inherited(go).alpha;
    if (alpha > 0.01f && image->FillAmount() > 0.01f)
      out.push_back({go, rt->ScreenRect(), alpha >= 0.8f});
  }
  for (std::size_t i = 0; i < t->ChildCount(); ++i) WalkDrawn(t->GetChild(i), out, false);
}

inline std::vector<Drawn> DrawnInOrder() {
  std::vector<Drawn> out;
  for (Engine::Canvas* canvas : Engine::Canvas::DrawOrder())
    if (canvas->IsActiveAndEnabled()) WalkDrawn(canvas->gameObject()->transform(), out, true);
  return out;
}

inline bool Inside(const Engine::Rect& r, Engine::Vector2 p) {
  return p.x >= r.x && p.x <= r.XMax() && p.y >= r.y && p.y <= r.YMax();
}

// Whether `control` is seen at `point`: nothing drawn after it there hides it.
inline bool SeenAt(const std::vector<Drawn>& drawn, Engine::GameObject* control,
                   Engine::Vector2 point) {
  bool after = false;
  for (const Drawn& d : drawn) {
    if (Below(d.object, control)) {
      after = true;
      continue;
    }
    if (after && d.hides && Inside(d.rect, point)) return false;
  }
  return after;
}

// Whether the covered control `under` shows right beside `over`, where a
// pupil sees both: on a ring around `over` (out to a quarter of its size).
inline bool ShowsBeside(const std::vector<Drawn>& drawn, const Engine::UIQuery::Control& under,
                        const Engine::Rect& over) {
  constexpr int kSteps = 12;
  const float reach = std::max(4.0f, std::min(over.width, over.height) / 4);
  for (float d : {2.0f, reach / 2, reach}) {
    const Engine::Rect ring{over.x - d, over.y - d, over.width + 2 * d, over.height + 2 * d};
    for (int i = 0; i <= kSteps; ++i) {
      const float t = static_cast<float>(i) / kSteps;
      const Engine::Vector2 points[] = {{ring.x + t * ring.width, ring.y},
                                        {ring.x + t * ring.width, ring.YMax()},
                                        {ring.x, ring.y + t * ring.height},
                                        {ring.XMax(), ring.y + t * ring.height}};
      for (const Engine::Vector2& p : points)
        if (Inside(under.screen, p) && SeenAt(drawn, under.selectable->gameObject(), p))
          return true;
    }
  }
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
  std::vector<Engine::UIQuery::Control> controls, covered;
  for (auto& c : Engine::UIQuery::VisibleControls())
    (c.reachable ? controls : covered).push_back(c);
  auto overlap = [](const Engine::Rect& a, const Engine::Rect& b) {
    const float w = std::min(a.XMax(), b.XMax()) - std::max(a.x, b.x);
    const float h = std::min(a.YMax(), b.YMax()) - std::max(a.y, b.y);
    return w > 2 && h > 2;
  };
  const std::vector<Drawn> drawn = covered.empty() ? std::vector<Drawn>{} : DrawnInOrder();
  for (const auto& over : controls) {
    for (const auto& under : covered) {
      Engine::GameObject* go = over.selectable->gameObject();
      Engine::GameObject* gu = under.selectable->gameObject();
      if (!overlap(over.screen, under.screen) || Below(go, gu) || Below(gu, go)) continue;
      if (ShowsBeside(drawn, under, over.screen))
        faults.push_back("the control \"" + over.label + "\" lies over \"" + under.label +
                         "\", which shows beside it");
    }
  }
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
