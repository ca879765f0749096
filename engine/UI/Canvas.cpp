/*
 * Keeps the list of enabled canvases, finds the root and scale of each, and works out which ones
 * draw and in what order. Enabling a canvas adds it to a shared registry and fits it to the
 * screen; disabling or destroying it takes it out. The outermost canvas decides the scale for
 * those nested in it, and its scaler, if it has one, goes before its own factor. The root and the
 * scaler are cached against GameObject's epochs and looked up again when those move.
 */
#include "engine/UI/Canvas.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Core/GameObject.h"
#include "engine/Core/LayoutInputs.h"
#include "engine/Log/Debug.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/LayoutRebuilder.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Screen.h"
#include "engine/UI/UISystem.h"

namespace Engine {

namespace {
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> s_all;
  return s_all;
}
std::vector<Canvas*>& Ordered() {
  static std::vector<Canvas*> s_ordered;
  return s_ordered;
}
}  // namespace

// The registration flag and the cached root and scaler keep their defaults. A copied flag would
// make OnEnable skip the registry, and copied pointers would belong to the other canvas.
Canvas::Canvas(const Canvas& other)
    : Component(other),
      m_sortingOrder(other.m_sortingOrder),
      m_overrideSorting(other.m_overrideSorting),
      m_scaleFactor(other.m_scaleFactor) {}

Canvas::~Canvas() {
  Unregister();
}

void Canvas::SetScaleFactor(float factor) {
  // The negated test also refuses NaN. FitToScreen divides by this factor, so zero must never get
  // in.
  if (!(factor > 0)) throw std::invalid_argument("Canvas: the scale factor must be positive");
  m_scaleFactor = factor;
  LayoutInputs::Changed();  // its size and scale follow
}

RectTransform* Canvas::rectTransform() const {
  return RectTransform::Of(transform());
}

bool Canvas::IsRootCanvas() const {
  return const_cast<Canvas*>(this)->RootCanvas() == this;
}

Canvas* Canvas::RootCanvas() {
  // Found again when components came or went or the parents changed.
  if (m_rootStructure == GameObject::StructureEpoch() &&
      m_rootHierarchy == GameObject::HierarchyEpoch())
    return m_root;
  // The walk does not stop at the first canvas found, so the outermost one wins. With none above,
  // the canvas is its own root.
  Canvas* root = this;
  for (Transform* t = transform()->Parent(); t; t = t->Parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
  m_root = root;
  m_rootStructure = GameObject::StructureEpoch();
  m_rootHierarchy = GameObject::HierarchyEpoch();
  return root;
}

CanvasScaler* Canvas::Scaler() const {
  if (m_scalerEpoch != GameObject::StructureEpoch()) {
    m_scaler = GetComponent<CanvasScaler>();
    m_scalerEpoch = GameObject::StructureEpoch();
  }
  return m_scaler;
}

float Canvas::ScaleFactor() const {
  const Canvas* root = const_cast<Canvas*>(this)->RootCanvas();
  if (CanvasScaler* scaler = root->Scaler())
    return scaler->ComputeScale(
        {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())},
        Screen::PixelRatio(), Screen::IsTouchScreen());
  return root->m_scaleFactor;
}

int Canvas::EffectiveSortingOrder() const {
  // A nested canvas that does not override sorting asks the nearest canvas above, which may pass
  // the question on in turn. With order 5 on the root and 9 on a plain nested canvas, the nested
  // one reports 5.
  if (DrawsItself()) return m_sortingOrder;
  for (Transform* t = transform()->Parent(); t; t = t->Parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) return c->EffectiveSortingOrder();
  return m_sortingOrder;
}

bool Canvas::DrawsItself() const {
  return m_overrideSorting || IsRootCanvas();
}

void Canvas::FitToScreen() {
  RectTransform* rt = rectTransform();
  if (!rt || !IsRootCanvas()) return;
  float scale = ScaleFactor();
  float w = static_cast<float>(Screen::Width());
  float h = static_cast<float>(Screen::Height());
  // Where it already lies (every frame but the first and those after a resize),
  // there is nothing to set.
  const Vector2 centre{0.5f, 0.5f};
  if (rt->LocalRotation() == Quaternion::Identity() &&
      rt->LocalScale() == Vector3{scale, scale, 1} && rt->AnchorMin() == centre &&
      rt->AnchorMax() == centre && rt->Pivot() == centre &&
      rt->SizeDelta() == Vector2{w / scale, h / scale} &&
      rt->AnchoredPosition() == Vector2{w / 2, h / 2})
    return;
  rt->SetLocalRotation(Quaternion::Identity());
  rt->SetLocalScale({scale, scale, 1});
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->SetPivot({0.5f, 0.5f});
  // The size is in canvas units but the position is in pixels: on a 1600 by 1200 screen at scale
  // 2, the size is 800 by 600 and the centre lies at 800, 600.
  rt->SetSizeDelta({w / scale, h / scale});
  rt->SetAnchoredPosition({w / 2, h / 2});
}

void Canvas::Awake() {
  UISystem::Install();
  if (!rectTransform())
    Debug::LogError("Canvas on '" + gameObject()->Name() +
                    "' needs a RectTransform; create the object with RectTransform::Create");
}

void Canvas::OnEnable() {
  if (!m_registered) {
    Registry().push_back(this);
    m_registered = true;
  }
  FitToScreen();
}

void Canvas::OnDisable() {
  Unregister();
}

void Canvas::Unregister() {
  // Both OnDisable and the destructor come here, so a second call must do nothing.
  if (!m_registered) return;
  auto& v = Registry();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  m_registered = false;
}

const std::vector<Canvas*>& Canvas::All() {
  return Registry();
}

const std::vector<Canvas*>& Canvas::DrawOrder() {
  // The same vector is refilled on each call, so a list returned earlier changes with the next
  // call.
  auto& out = Ordered();
  out.clear();
  for (Canvas* c : Registry())
    if (c->rectTransform() && c->DrawsItself()) out.push_back(c);
  // Insertion sort: stable, in place, and there are only a few canvases.
  for (std::size_t i = 1; i < out.size(); ++i) {
    Canvas* c = out[i];
    int key = c->m_sortingOrder;
    std::size_t j = i;
    // Only strictly greater orders move up, which keeps equal ones in registry order.
    while (j > 0 && out[j - 1]->m_sortingOrder > key) {
      out[j] = out[j - 1];
      --j;
    }
    out[j] = c;
  }
  return out;
}

void Canvas::ForceUpdateCanvases() {
  LayoutRebuilder::UpdateAllCanvases();
}

}  // namespace Engine
