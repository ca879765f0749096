#include "engine/UI/UITree.h"

#include <typeinfo>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Log/Debug.h"
#include "engine/Render/RenderServer.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/ILayoutController.h"
#include "engine/UI/RectMask2D.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Screen.h"

namespace Engine {

namespace {

struct WalkState {
  CanvasGroup::State group;
  bool clip = false;
  Rect clipRect;
};

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Inside(const Rect& r, Vector2 p) {
  return p.x >= r.x && p.x <= r.XMax() && p.y >= r.y && p.y <= r.YMax();
}

void AddMask(GameObject* go, WalkState& state) {
  for (auto& c : go->Components()) {
    if (!c->IsActiveAndEnabled() || !dynamic_cast<RectMask2D*>(c.get())) continue;
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    if (!rt) continue;
    Rect r = rt->ScreenRect();
    state.clipRect = state.clip ? Intersect(state.clipRect, r) : r;
    state.clip = true;
  }
}

void ApplyGroups(GameObject* go, WalkState& state) {
  for (auto& c : go->Components())
    if (auto* group = dynamic_cast<CanvasGroup*>(c.get()); group && group->IsActiveAndEnabled())
      state.group = group->Apply(state.group);
}

// What a canvas drawn on its own inherits from the objects above it.
WalkState Inherited(GameObject* canvasObject) {
  WalkState state;
  Transform* parent = canvasObject->transform()->Parent();
  if (!parent) return state;
  state.group = CanvasGroup::Inherited(parent->gameObject());
  // Masks from the top down, so the intersection is the same as in a walk.
  GameObject* chain[64];
  int n = 0;
  for (Transform* t = parent; t && n < 64; t = t->Parent()) chain[n++] = t->gameObject();
  for (int i = n - 1; i >= 0; --i) AddMask(chain[i], state);
  return state;
}

bool SkipsChild(GameObject* child) {
  // A nested canvas that sorts by itself is walked on its own.
  for (auto& c : child->Components())
    if (auto* canvas = dynamic_cast<Canvas*>(c.get());
        canvas && canvas->IsActiveAndEnabled() && canvas->OverrideSorting())
      return true;
  return false;
}

struct Drawer {
  RenderServer& server;
  UIDrawContext context;

  void Walk(GameObject* go, WalkState state) {
    if (!go->ActiveSelf()) return;
    ApplyGroups(go, state);
    if (state.group.alpha > 0) {
      context.alpha = state.group.alpha;
      context.clip = state.clip;
      context.clipRect = state.clipRect;
      for (auto& c : go->Components()) {
        auto* graphic = dynamic_cast<Graphic*>(c.get());
        if (!graphic || !graphic->IsActiveAndEnabled()) continue;
        try {
          graphic->Submit(server, context);
        } catch (const std::exception& e) {
          Debug::LogException(e);
        }
      }
    }
    AddMask(go, state);
    for (Transform* child : go->transform()->Children()) {
      GameObject* cg = child->gameObject();
      if (!SkipsChild(cg)) Walk(cg, state);
    }
  }
};

struct Hitter {
  Vector2 point;
  std::vector<GameObject*>* hits;
  GameObject* top = nullptr;

  void Walk(GameObject* go, WalkState state) {
    if (!go->ActiveSelf()) return;
    ApplyGroups(go, state);
    if (state.group.blocksRaycasts && (!state.clip || Inside(state.clipRect, point))) {
      for (auto& c : go->Components()) {
        auto* graphic = dynamic_cast<Graphic*>(c.get());
        if (!graphic || !graphic->IsActiveAndEnabled() || !graphic->RaycastTarget()) continue;
        if (!graphic->Raycast(point)) continue;
        top = go;
        if (hits) hits->push_back(go);
        break;
      }
    }
    AddMask(go, state);
    for (Transform* child : go->transform()->Children()) {
      GameObject* cg = child->gameObject();
      if (!SkipsChild(cg)) Walk(cg, state);
    }
  }
};

// `c` as a T (a layout interface), asking dynamic_cast only of the component
// classes that are one: whether a class is, is kept per class (most are not,
// and GCC's cross-cast compares the classes' names as text).
template <class T>
T* LayoutAs(Component* c) {
  struct Answer {
    const std::type_info* type;
    bool is;
  };
  static std::vector<Answer> s_answers;
  const std::type_info* type = &typeid(*c);
  for (const Answer& a : s_answers)
    if (a.type == type) return a.is ? dynamic_cast<T*>(c) : nullptr;
  T* t = dynamic_cast<T*>(c);
  s_answers.push_back({type, t != nullptr});
  return t;
}

void LayoutNode(GameObject* go) {
  if (!go->ActiveSelf()) return;
  if (RectTransform* rt = RectTransform::Of(go->transform())) rt->Sync();
  const auto& components = go->Components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (auto* self = LayoutAs<ILayoutSelfController>(c); self && c->IsActiveAndEnabled())
      self->SetLayoutSelf();
  }
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (auto* group = LayoutAs<ILayoutGroupController>(c); group && c->IsActiveAndEnabled())
      group->SetLayoutChildren();
  }
  const auto& children = go->transform()->Children();
  for (std::size_t i = 0; i < children.size(); ++i) LayoutNode(children[i]->gameObject());
}

}  // namespace

void UITree::Draw(RenderServer& server) {
  Drawer drawer{server, {}};
  drawer.context.screenHeight = static_cast<float>(Screen::Height());
  for (Canvas* canvas : Canvas::DrawOrder()) {
    if (!canvas->IsActiveAndEnabled()) continue;
    drawer.context.order = canvas->EffectiveSortingOrder();
    drawer.context.scale = canvas->ScaleFactor();
    drawer.Walk(canvas->gameObject(), Inherited(canvas->gameObject()));
  }
}

GameObject* UITree::Raycast(Vector2 screen, std::vector<GameObject*>* hits) {
  Hitter hitter{screen, hits};
  for (Canvas* canvas : Canvas::DrawOrder()) {
    if (!canvas->IsActiveAndEnabled()) continue;
    hitter.Walk(canvas->gameObject(), Inherited(canvas->gameObject()));
  }
  return hitter.top;
}

void UITree::Layout(GameObject* root) {
  if (root && root->ActiveInHierarchy()) LayoutNode(root);
}

}  // namespace Engine
