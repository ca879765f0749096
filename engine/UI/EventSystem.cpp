#include "engine/UI/EventSystem.h"

#include <algorithm>

#include "engine/Core/Ref.h"
#include "engine/Input/Input.h"
#include "engine/Log/Debug.h"
#include "engine/UI/EventHandlers.h"
#include "engine/UI/UITree.h"

namespace Engine {

namespace {

struct PointerState {
  int id = kMousePointerId;
  bool pressed = false;
  bool dragging = false;
  bool eligibleForClick = false;
  bool useDragThreshold = true;
  Vector2 position;
  Vector2 pressPosition;
  Ref<GameObject> enter;
  Ref<GameObject> press;
  Ref<GameObject> rawPress;
  Ref<GameObject> drag;
};

struct EventState {
  std::vector<PointerState> pointers;
  Ref<GameObject> selected;
  bool selecting = false;
};

EventState& S() {
  static EventState s_state;
  return s_state;
}

PointerState& Pointer(int id) {
  for (PointerState& p : S().pointers)
    if (p.id == id) return p;
  S().pointers.push_back({});
  S().pointers.back().id = id;
  return S().pointers.back();
}

GameObject* ParentObject(GameObject* go) {
  Transform* p = go ? go->transform()->Parent() : nullptr;
  return p ? p->gameObject() : nullptr;
}

bool IsAncestorOrSelf(GameObject* ancestor, GameObject* go) {
  for (GameObject* g = go; g; g = ParentObject(g))
    if (g == ancestor) return true;
  return false;
}

PointerEventData MakeData(const PointerState& s, Vector2 delta) {
  PointerEventData d;
  d.pointerId = s.id;
  d.position = s.position;
  d.delta = delta;
  d.pressPosition = s.pressPosition;
  d.pointerEnter = s.enter.Get();
  d.pointerPress = s.press.Get();
  d.rawPointerPress = s.rawPress.Get();
  d.pointerDrag = s.drag.Get();
  d.dragging = s.dragging;
  d.eligibleForClick = s.eligibleForClick;
  d.useDragThreshold = s.useDragThreshold;
  d.clickCount = 1;
  return d;
}

// Exits the old hovered object and the parents it does not share with the new
// one, then enters the new object's side.
void UpdateHover(PointerState& s, GameObject* now, PointerEventData& d) {
  GameObject* old = s.enter.Get();
  if (old == now) return;
  GameObject* common = nullptr;
  for (GameObject* g = old; g && !common; g = ParentObject(g))
    if (IsAncestorOrSelf(g, now)) common = g;
  for (GameObject* g = old; g && g != common; g = ParentObject(g))
    EventSystem::Execute<IPointerExitHandler>(g,
                                              [&](IPointerExitHandler* h) { h->OnPointerExit(d); });
  s.enter = now;
  d.pointerEnter = now;
  for (GameObject* g = now; g && g != common; g = ParentObject(g))
    EventSystem::Execute<IPointerEnterHandler>(
        g, [&](IPointerEnterHandler* h) { h->OnPointerEnter(d); });
}

void Down(PointerState& s, Vector2 position) {
  if (s.pressed) return;  // a second down without an up: keep the first press
  s.position = s.pressPosition = position;
  GameObject* hit = EventSystem::Raycast(position);
  PointerEventData d = MakeData(s, {});
  UpdateHover(s, hit, d);

  // Pressing anything that does not take the selection deselects.
  GameObject* selectable = EventSystem::GetEventHandler<ISelectHandler>(hit);
  if (selectable != S().selected.Get()) EventSystem::SetSelectedGameObject(nullptr);

  s.pressed = true;
  s.dragging = false;
  s.eligibleForClick = true;
  s.useDragThreshold = true;
  s.rawPress = hit;
  GameObject* press = EventSystem::GetEventHandler<IPointerDownHandler>(hit);
  d = MakeData(s, {});
  if (press) {
    EventSystem::Execute<IPointerDownHandler>(press,
                                              [&](IPointerDownHandler* h) { h->OnPointerDown(d); });
  } else {
    press = EventSystem::GetEventHandler<IPointerClickHandler>(hit);
  }
  s.press = press;
  GameObject* drag = EventSystem::GetEventHandler<IDragHandler>(hit);
  s.drag = drag;
  if (drag) {
    d = MakeData(s, {});
    EventSystem::Execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler* h) { h->OnInitializePotentialDrag(d); });
    s.useDragThreshold = d.useDragThreshold;
  }
}

void Move(PointerState& s, Vector2 position) {
  Vector2 delta = position - s.position;
  s.position = position;
  PointerEventData d = MakeData(s, delta);
  // Touches hover only while down; the mouse always.
  if (s.id == kMousePointerId || s.pressed) UpdateHover(s, EventSystem::Raycast(position), d);
  if (!s.pressed) return;
  GameObject* drag = s.drag.Get();
  if (!drag) return;
  if (!s.dragging) {
    float threshold = EventSystem::DragThreshold();
    if (s.useDragThreshold && (position - s.pressPosition).SqrMagnitude() < threshold * threshold)
      return;
    s.dragging = true;
    d = MakeData(s, delta);
    EventSystem::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler* h) { h->OnBeginDrag(d); });
    // Dragging something else than what took the press cancels the press.
    GameObject* press = s.press.Get();
    if (press && press != drag) {
      EventSystem::Execute<IPointerUpHandler>(press,
                                              [&](IPointerUpHandler* h) { h->OnPointerUp(d); });
      s.press = nullptr;
      s.rawPress = nullptr;
      s.eligibleForClick = false;
    }
  }
  d = MakeData(s, delta);
  EventSystem::Execute<IDragHandler>(drag, [&](IDragHandler* h) { h->OnDrag(d); });
}

void Up(PointerState& s, Vector2 position) {
  if (position.x != s.position.x || position.y != s.position.y) Move(s, position);
  if (!s.pressed) return;
  PointerEventData d = MakeData(s, {});
  GameObject* press = s.press.Get();
  if (press)
    EventSystem::Execute<IPointerUpHandler>(press,
                                            [&](IPointerUpHandler* h) { h->OnPointerUp(d); });
  GameObject* hit = EventSystem::Raycast(position);
  GameObject* clickHandler = EventSystem::GetEventHandler<IPointerClickHandler>(hit);
  if (press && press == clickHandler && s.eligibleForClick)
    EventSystem::Execute<IPointerClickHandler>(
        press, [&](IPointerClickHandler* h) { h->OnPointerClick(d); });
  if (s.dragging)
    if (GameObject* drag = s.drag.Get())
      EventSystem::Execute<IEndDragHandler>(drag, [&](IEndDragHandler* h) { h->OnEndDrag(d); });
  s.pressed = false;
  s.dragging = false;
  s.eligibleForClick = false;
  s.press = nullptr;
  s.rawPress = nullptr;
  s.drag = nullptr;
  if (s.id != kMousePointerId) {
    d = MakeData(s, {});
    UpdateHover(s, nullptr, d);
  }
}

void Scroll(PointerState& s, Vector2 position, Vector2 steps) {
  s.position = position;
  GameObject* handler =
      EventSystem::GetEventHandler<IScrollHandler>(EventSystem::Raycast(position));
  PointerEventData d = MakeData(s, {});
  d.scrollDelta = steps;
  EventSystem::Execute<IScrollHandler>(handler, [&](IScrollHandler* h) { h->OnScroll(d); });
}

}  // namespace

GameObject* EventSystem::CurrentSelectedGameObject() {
  return S().selected.Get();
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  EventState& s = S();
  if (s.selecting) {
    Debug::LogWarning("EventSystem: a selection change asked for while one is in progress");
    return;
  }
  GameObject* old = s.selected.Get();
  if (old == object) return;
  s.selecting = true;
  s.selected = object;
  Execute<IDeselectHandler>(old, [](IDeselectHandler* h) { h->OnDeselect(); });
  Execute<ISelectHandler>(object, [](ISelectHandler* h) { h->OnSelect(); });
  s.selecting = false;
}

GameObject* EventSystem::Raycast(Vector2 screen) {
  return UITree::Raycast(screen, nullptr);
}

void EventSystem::RaycastAll(Vector2 screen, std::vector<GameObject*>& hits) {
  hits.clear();
  UITree::Raycast(screen, &hits);
  std::reverse(hits.begin(), hits.end());
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
  for (const PointerState& p : S().pointers)
    if (p.id == pointerId) return p.enter.Get() != nullptr;
  return false;
}

void EventSystem::ProcessPointer(const PointerInput& input) {
  PointerState& s = Pointer(input.pointerId);
  switch (input.kind) {
    case PointerInput::Kind::Down:
      Down(s, input.position);
      break;
    case PointerInput::Kind::Move:
      Move(s, input.position);
      break;
    case PointerInput::Kind::Up:
      Up(s, input.position);
      break;
    case PointerInput::Kind::Scroll:
      Scroll(s, input.position, input.scroll);
      break;
  }
}

void EventSystem::ProcessKeyboard(const KeyboardInput& input) {
  GameObject* selected = S().selected.Get();
  if (!selected) return;
  Execute<IKeyboardHandler>(selected, [&](IKeyboardHandler* h) { h->OnKeyboard(input); });
}

void EventSystem::Process() {
  // Handlers may not add input, but copy-free iteration needs indexes anyway.
  const auto& pointers = Input::PointerEvents();
  for (std::size_t i = 0; i < pointers.size(); ++i) ProcessPointer(pointers[i]);
  const auto& keys = Input::KeyboardEvents();
  for (std::size_t i = 0; i < keys.size(); ++i) ProcessKeyboard(keys[i]);
}

void EventSystem::Reset() {
  S().pointers.clear();
  S().selected = nullptr;
  S().selecting = false;
}

}  // namespace Engine
