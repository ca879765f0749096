#include "engine/UI/KeyboardNavigation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Input/Input.h"
#include "engine/Render/RenderServer.h"
#include "engine/UI/Button.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/FocusScope.h"
#include "engine/UI/InputField.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Screen.h"
#include "engine/UI/Selectable.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Toggle.h"
#include "engine/UI/UIQuery.h"

namespace Engine {
namespace {

struct NavState {
  bool ring = false;
  std::vector<FocusScope*> scopes;  // enabled, in enabling order
  // The top scope of the last frame, and the keys pressed since it came on
  // top: a key held from the screen before repeats into nothing here.
  const FocusScope* lastTop = nullptr;
  std::vector<KeyCode> fresh;
};
NavState& N() {
  static NavState s;
  return s;
}

bool IsBelow(GameObject* object, GameObject* root) {
  for (Transform* t = object->transform(); t; t = t->Parent())
    if (t->gameObject() == root) return true;
  return false;
}

// The controls the focus can reach now, in drawing order.
std::vector<UIQuery::Control> Reachable() {
  std::vector<UIQuery::Control> all = UIQuery::VisibleControls();
  FocusScope* top = FocusScope::Top();
  std::vector<UIQuery::Control> out;
  for (auto& c : all) {
    if (!c.selectable->IsInteractable()) continue;
    if (top && !top->Reaches(c.selectable->gameObject())) continue;
    if (!c.reachable) continue;
    out.push_back(std::move(c));
  }
  return out;
}

void Focus(GameObject* object) {
  EventSystem::SetSelectedGameObject(object);
  N().ring = object != nullptr;
}

Vector2 Centre(const Rect& r) {
  return {r.x + r.width / 2, r.y + r.height / 2};
}

void MoveByArrow(Vector2 direction) {
  std::vector<UIQuery::Control> controls = Reachable();
  if (controls.empty()) return;
  GameObject* current = EventSystem::CurrentSelectedGameObject();
  const UIQuery::Control* from = nullptr;
  for (const auto& c : controls)
    if (c.selectable->gameObject() == current) from = &c;
  if (!from) {
    Focus(controls.front().selectable->gameObject());
    return;
  }
  Vector2 origin = Centre(from->screen);
  const UIQuery::Control* best = nullptr;
  float bestScore = 0;
  for (const auto& c : controls) {
    if (&c == from) continue;
    Vector2 d = Centre(c.screen) - origin;
    float along = d.x * direction.x + d.y * direction.y;
    if (along <= 1) continue;
    float across = std::fabs(d.x * direction.y - d.y * direction.x);
    float score = along + 2 * across;
    if (!best || score < bestScore) {
      best = &c;
      bestScore = score;
    }
  }
  if (best) Focus(best->selectable->gameObject());
}

void Press(GameObject* object) {
  if (auto* button = object->GetComponent<Button>()) {
    button->Press();
  } else if (auto* toggle = object->GetComponent<Toggle>()) {
    if (toggle->IsInteractable()) toggle->SetIsOn(!toggle->IsOn());
  } else if (auto* field = object->GetComponent<InputField>()) {
    field->ActivateInputField();
  }
}

}  // namespace

// ---- focus scopes ----

FocusScope* FocusScope::Top() {
  auto& scopes = N().scopes;
  for (auto it = scopes.rbegin(); it != scopes.rend(); ++it)
    if ((*it)->IsActiveAndEnabled()) return *it;
  return nullptr;
}

GameObject* FocusScope::FirstFocus() const {
  for (auto it = m_first.rbegin(); it != m_first.rend(); ++it) {
    GameObject* object = it->Get();
    if (!object || !UIQuery::IsShown(object)) continue;
    auto* selectable = object->GetComponent<Selectable>();
    if (selectable && selectable->IsInteractable()) return object;
  }
  return nullptr;
}

bool FocusScope::Reaches(GameObject* object) const {
  if (IsBelow(object, gameObject())) return true;
  for (const auto& root : m_alsoReach)
    if (root.Get() && IsBelow(object, root.Get())) return true;
  return false;
}

void FocusScope::OnEnable() {
  N().scopes.push_back(this);
  // A window opening over the focused control takes the focus from it: Enter
  // must not press a control of the screen beneath.
  if (GameObject* selected = EventSystem::CurrentSelectedGameObject();
      selected && Top() == this && !Reaches(selected))
    EventSystem::SetSelectedGameObject(nullptr);
}

void FocusScope::OnDisable() {
  auto& scopes = N().scopes;
  scopes.erase(std::remove(scopes.begin(), scopes.end(), this), scopes.end());
  // The focus does not stay on a control of a closed window.
  if (GameObject* selected = EventSystem::CurrentSelectedGameObject();
      selected && IsBelow(selected, gameObject()))
    EventSystem::SetSelectedGameObject(nullptr);
}

// ---- navigation ----

bool KeyboardNavigation::RingShown() {
  return N().ring && EventSystem::CurrentSelectedGameObject() != nullptr;
}

void KeyboardNavigation::ShowRing() {
  N().ring = true;
}

GameObject* KeyboardNavigation::MoveFocus(int step) {
  std::vector<UIQuery::Control> controls = Reachable();
  if (controls.empty()) return nullptr;
  GameObject* current = EventSystem::CurrentSelectedGameObject();
  int n = static_cast<int>(controls.size());
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (controls[static_cast<std::size_t>(i)].selectable->gameObject() == current) at = i;
  int next = at < 0 ? (step > 0 ? 0 : n - 1) : ((at + step) % n + n) % n;
  GameObject* target = controls[static_cast<std::size_t>(next)].selectable->gameObject();
  Focus(target);
  return target;
}

namespace {

// A screen or window that comes on top with none of its controls focused
// focuses its first one.
void FocusFirst(FocusScope* top) {
  GameObject* first = top ? top->FirstFocus() : nullptr;
  if (!first) return;
  GameObject* selected = EventSystem::CurrentSelectedGameObject();
  if (selected && top->Reaches(selected) && UIQuery::IsShown(selected)) return;
  EventSystem::SetSelectedGameObject(first);
}

bool Fresh(KeyCode key) {
  const auto& fresh = N().fresh;
  return std::find(fresh.begin(), fresh.end(), key) != fresh.end();
}

}  // namespace

void KeyboardNavigation::Process() {
  for (const PointerInput& p : Input::PointerEvents())
    if (p.kind == PointerInput::Kind::Down) N().ring = false;
  if (FocusScope* top = FocusScope::Top(); top != N().lastTop) {
    N().lastTop = top;
    N().fresh.clear();
    FocusFirst(top);
  } else if (top && !EventSystem::CurrentSelectedGameObject()) {
    FocusFirst(top);
  }
  const auto& keys = Input::KeyboardEvents();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const KeyboardInput& k = keys[i];
    if (k.kind == KeyboardInput::Kind::KeyUp) {
      auto& fresh = N().fresh;
      fresh.erase(std::remove(fresh.begin(), fresh.end(), k.key), fresh.end());
      continue;
    }
    if (k.kind != KeyboardInput::Kind::KeyDown) continue;
    if (!k.repeat) {
      if (!Fresh(k.key)) N().fresh.push_back(k.key);
    } else if (!Fresh(k.key)) {
      continue;  // held since before this screen came on top
    }
    GameObject* selected = EventSystem::CurrentSelectedGameObject();
    auto* field = selected ? selected->GetComponent<InputField>() : nullptr;
    bool typing = field && field->IsFocused();
    FocusScope* top = FocusScope::Top();
    bool arrows = !top || top->Arrows();
    bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    switch (k.key) {
      case KeyCode::Tab:
        MoveFocus(shift ? -1 : 1);
        break;
      case KeyCode::UpArrow:
      case KeyCode::DownArrow:
      case KeyCode::LeftArrow:
      case KeyCode::RightArrow: {
        bool sideways = k.key == KeyCode::LeftArrow || k.key == KeyCode::RightArrow;
        if (!arrows || (typing && sideways)) break;  // the caret takes left and right
        Vector2 way = k.key == KeyCode::UpArrow      ? Vector2{0, 1}
                      : k.key == KeyCode::DownArrow  ? Vector2{0, -1}
                      : k.key == KeyCode::RightArrow ? Vector2{1, 0}
                                                     : Vector2{-1, 0};
        // A focused slider takes the arrows along its axis; the others move on.
        auto* slider = selected ? selected->GetComponent<Slider>() : nullptr;
        if (slider && slider->IsInteractable() && slider->StepByArrow(way)) break;
        MoveByArrow(way);
        break;
      }
      case KeyCode::Return:
      case KeyCode::KeypadEnter:
      case KeyCode::Space:
        // Alt+Enter switches full screen and presses nothing.
        if (k.key != KeyCode::Space &&
            (Input::GetKey(KeyCode::LeftAlt) || Input::GetKey(KeyCode::RightAlt)))
          break;
        if (selected && !typing && !k.repeat) Press(selected);
        break;
      case KeyCode::Escape:
      case KeyCode::Back:
        // Escape first ends the typing in a text field; in an empty one
        // there is nothing to keep, and it goes back at once.
        if (k.repeat) break;
        if (typing && !field->Text().empty()) break;
        if (typing) field->DeactivateInputField();
        if (top) top->OnBack().Invoke();
        break;
      default:
        break;
    }
  }
}

void KeyboardNavigation::Draw(RenderServer& server) {
  if (!RingShown()) return;
  GameObject* selected = EventSystem::CurrentSelectedGameObject();
  auto* rt = dynamic_cast<RectTransform*>(selected->transform());
  if (!rt || !UIQuery::IsShown(selected)) return;
  Rect r = rt->ScreenRect();
  // Screen rectangles are y up; draw items are y down.
  float top = static_cast<float>(Screen::Height()) - r.YMax();
  constexpr int kOrder = 1 << 24;
  auto ring = [&](float grow, float width, Color color) {
    float x = r.x - grow, y = top - grow, w = r.width + 2 * grow, h = r.height + 2 * grow;
    server.Submit(UIDrawItem::Image({x, y, w, width}, nullptr, color, kOrder));
    server.Submit(UIDrawItem::Image({x, y + h - width, w, width}, nullptr, color, kOrder));
    server.Submit(UIDrawItem::Image({x, y, width, h}, nullptr, color, kOrder));
    server.Submit(UIDrawItem::Image({x + w - width, y, width, h}, nullptr, color, kOrder));
  };
  // A dark edge keeps the bright ring visible on light and dark screens alike.
  ring(7, 2, Color::FromRGBA8(0x1F, 0x2A, 0x44));
  ring(5, 4, Color::FromRGBA8(0xFF, 0xB3, 0x00));
}

void KeyboardNavigation::Reset() {
  N().ring = false;
  N().lastTop = nullptr;
  N().fresh.clear();
}

}  // namespace Engine
