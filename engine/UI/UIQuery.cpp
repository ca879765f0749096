#include "engine/UI/UIQuery.h"

#include <algorithm>
#include <cctype>

#include "engine/Core/GameObject.h"
#include "engine/Text/RichTextParser.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Label.h"
#include "engine/UI/LayoutRebuilder.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Screen.h"
#include "engine/UI/Selectable.h"

namespace Engine {
namespace {

bool OnScreen(RectTransform* rt) {
  if (!rt) return false;
  Rect r = rt->ScreenRect();
  if (r.width <= 0.5f || r.height <= 0.5f) return false;
  float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  return r.x < w && r.XMax() > 0 && r.y < h && r.YMax() > 0;
}

// A canvas's tree, but for the nested canvases that draw by themselves: those
// come in their own turn of the drawing order (once each, where they draw).
template <class F>
void Walk(Transform* t, F&& f, bool root = true) {
  GameObject* go = t->gameObject();
  if (!go->ActiveInHierarchy()) return;
  if (!root)
    if (auto* nested = go->GetComponent<Canvas>();
        nested && nested->IsActiveAndEnabled() && nested->DrawsItself())
      return;
  f(go);
  for (std::size_t i = 0; i < t->ChildCount(); ++i) Walk(t->GetChild(i), f, false);
}

template <class F>
void WalkCanvases(F&& f) {
  LayoutRebuilder::UpdateAllCanvases();
  for (Canvas* canvas : Canvas::DrawOrder()) {
    if (!canvas->IsActiveAndEnabled()) continue;
    Walk(canvas->gameObject()->transform(), f);
  }
}

// The labels below `object`, not those of a nested control.
void CollectLabels(GameObject* object, bool root, std::string& out) {
  if (!object->ActiveInHierarchy()) return;
  if (!root && object->GetComponent<Selectable>()) return;
  if (auto* label = object->GetComponent<Label>(); label && label->IsActiveAndEnabled()) {
    std::string text = UIQuery::Plain(label->Text());
    if (!text.empty()) {
      if (!out.empty()) out += ' ';
      out += text;
    }
  }
  Transform* t = object->transform();
  for (std::size_t i = 0; i < t->ChildCount(); ++i)
    CollectLabels(t->GetChild(i)->gameObject(), false, out);
}

}  // namespace

std::string UIQuery::Plain(const std::string& text) {
  std::string stripped = RichTextParser::StripTags(text);
  std::string out;
  bool space = false;
  for (char c : stripped) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      space = !out.empty();
      continue;
    }
    if (space) out += ' ';
    space = false;
    out += c;
  }
  return out;
}

bool UIQuery::IsShown(GameObject* object) {
  if (!object || !object->ActiveInHierarchy()) return false;
  auto* rt = dynamic_cast<RectTransform*>(object->transform());
  if (!OnScreen(rt)) return false;
  Canvas* canvas = object->GetComponentInParent<Canvas>();
  if (!canvas || !canvas->IsActiveAndEnabled()) return false;
  return CanvasGroup::Inherited(object).alpha > 0.01f;
}

std::vector<std::string> UIQuery::VisibleTexts() {
  std::vector<std::string> texts;
  WalkCanvases([&](GameObject* go) {
    auto* label = go->GetComponent<Label>();
    if (!label || !label->IsActiveAndEnabled() || label->GetColor().a <= 0.01f) return;
    if (!IsShown(go)) return;
    std::string text = Plain(label->Text());
    if (!text.empty()) texts.push_back(std::move(text));
  });
  return texts;
}

std::vector<UIQuery::TextBox> UIQuery::VisibleTextBoxes() {
  std::vector<TextBox> boxes;
  WalkCanvases([&](GameObject* go) {
    auto* label = go->GetComponent<Label>();
    if (!label || !label->IsActiveAndEnabled() || label->GetColor().a <= 0.01f) return;
    if (!IsShown(go)) return;
    std::string text = Plain(label->Text());
    if (text.empty()) return;
    std::string name = go->Name();
    for (Engine::Transform* t = go->transform()->Parent(); t && t->Parent(); t = t->Parent())
      name = t->gameObject()->Name() + "/" + name;
    boxes.push_back(
        {std::move(text), std::move(name), label->TextRect(), label->SmallestFontPixels()});
  });
  return boxes;
}

std::vector<UIQuery::Control> UIQuery::VisibleControls() {
  std::vector<Control> controls;
  WalkCanvases([&](GameObject* go) {
    auto* selectable = go->GetComponent<Selectable>();
    if (!selectable || !selectable->IsActiveAndEnabled() || !IsShown(go)) return;
    Control c;
    c.selectable = selectable;
    CollectLabels(go, true, c.label);
    if (auto* field = dynamic_cast<InputField*>(selectable); field && c.label.empty()) {
      if (auto* placeholder = dynamic_cast<Label*>(field->Placeholder()))
        c.label = Plain(placeholder->Text());
    }
    if (c.label.empty()) c.label = go->Name();
    c.screen = static_cast<RectTransform*>(go->transform())->ScreenRect();
    Vector2 centre{c.screen.x + c.screen.width / 2, c.screen.y + c.screen.height / 2};
    GameObject* hit = EventSystem::Raycast(centre);
    for (GameObject* h = hit; h;
         h = h->transform()->Parent() ? h->transform()->Parent()->gameObject() : nullptr) {
      if (h == go) {
        c.reachable = true;
        break;
      }
      if (h->GetComponent<Selectable>()) break;  // another control takes the tap
    }
    controls.push_back(std::move(c));
  });
  return controls;
}

}  // namespace Engine
