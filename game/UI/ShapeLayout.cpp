#include "game/UI/ShapeLayout.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/Screen.h"

namespace UI {

using Engine::RectTransform;

namespace {
ScreenShape ShapeFor(Engine::Canvas* canvas) {
  if (!canvas) return ScreenShape::Regular;
  auto* scaler = canvas->RootCanvas()->Scaler();
  const Engine::Vector2 screen{static_cast<float>(Engine::Screen::Width()),
                               static_cast<float>(Engine::Screen::Height())};
  if (!scaler ||
      !scaler->IsCompact(screen, Engine::Screen::PixelRatio(), Engine::Screen::IsTouchScreen()))
    return ScreenShape::Regular;
  return screen.x >= screen.y ? ScreenShape::CompactLandscape : ScreenShape::CompactPortrait;
}
}  // namespace

ScreenShape CurrentShape(RectTransform* rect) {
  if (!rect) return ScreenShape::Regular;
  return ShapeFor(rect->gameObject()->GetComponentInParent<Engine::Canvas>());
}

void ShapeLayout::Remember(RectTransform* rect) {
  for (const Regular& r : m_regular)
    if (r.rect == rect) return;
  Regular r;
  r.rect = rect;
  r.saved = {rect->AnchorMin(),        rect->AnchorMax(), rect->Pivot(),
             rect->AnchoredPosition(), rect->SizeDelta(), rect->LocalScale(),
             rect->LocalEulerAngles()};
  m_regular.push_back(r);
}

void ShapeLayout::RememberFont(Engine::Label* label) {
  for (const Regular& r : m_regular)
    if (r.label == label) return;
  Regular r;
  r.label = label;
  r.fontSize = label->FontSize();
  m_regular.push_back(r);
}

void ShapeLayout::Place(RectTransform* rect, ScreenShape shape, const Placement& placement) {
  if (!rect || shape == ScreenShape::Regular) return;
  Remember(rect);
  m_entries.push_back({rect, shape, placement});
}

void ShapeLayout::PlaceCompact(RectTransform* rect, const Placement& placement) {
  Place(rect, ScreenShape::CompactLandscape, placement);
  Place(rect, ScreenShape::CompactPortrait, placement);
}

void ShapeLayout::SetFontSize(Engine::Label* label, ScreenShape shape, float size) {
  if (!label || shape == ScreenShape::Regular) return;
  RememberFont(label);
  m_fonts.push_back({label, shape, size});
}

void ShapeLayout::ShowOnly(Engine::GameObject* object, bool regular) {
  if (!object) return;
  Regular r;
  r.object = object;
  r.shownRegular = regular;
  m_regular.push_back(r);
  if (!regular) object->SetActive(m_shape != ScreenShape::Regular);
}

void ShapeLayout::EnableOnlyRegular(Engine::Component* component) {
  if (!component) return;
  Regular r;
  r.component = component;
  m_regular.push_back(r);
}

void ShapeLayout::Update() {
  // The canvas above is looked for again only when components came or went or
  // the parents changed.
  if (m_canvasStructure != Engine::GameObject::StructureEpoch() ||
      m_canvasHierarchy != Engine::GameObject::HierarchyEpoch()) {
    RectTransform* rect = RectTransform::Of(transform());
    m_canvas = rect ? rect->gameObject()->GetComponentInParent<Engine::Canvas>() : nullptr;
    m_canvasStructure = Engine::GameObject::StructureEpoch();
    m_canvasHierarchy = Engine::GameObject::HierarchyEpoch();
  }
  const ScreenShape shape = ShapeFor(m_canvas);
  if (shape != m_shape) Apply(shape);
}

void ShapeLayout::Apply(ScreenShape shape) {
  m_shape = shape;
  // Back to the regular layout first; the shape's own places follow.
  for (const Regular& r : m_regular) {
    if (r.rect) {
      r.rect->SetAnchors(r.saved.anchorMin, r.saved.anchorMax);
      r.rect->SetPivot(r.saved.pivot);
      r.rect->SetSizeDelta(r.saved.size);
      r.rect->SetAnchoredPosition(r.saved.position);
      r.rect->SetLocalScale(r.saved.scale);
      r.rect->SetLocalEulerAngles(r.saved.angles);
    }
    if (r.component) r.component->SetEnabled(shape == ScreenShape::Regular);
    if (r.label) r.label->SetFontSize(r.fontSize);
    if (r.object) r.object->SetActive((shape == ScreenShape::Regular) == r.shownRegular);
  }
  if (shape == ScreenShape::Regular) return;
  for (const Entry& e : m_entries) {
    if (e.shape != shape) continue;
    const Placement& p = e.placement;
    e.rect->SetAnchors(p.anchor, p.anchorMax);
    e.rect->SetPivot(p.pivot);
    e.rect->SetSizeDelta(p.size);
    e.rect->SetAnchoredPosition(p.offset);
    e.rect->SetLocalScale({p.scale, p.scale, 1});
    e.rect->SetLocalEulerAngles({0, 0, p.rotation});
  }
  for (const Font& f : m_fonts)
    if (f.shape == shape) f.label->SetFontSize(f.size);
}

void ShapeLayout::RemapReferences(const Engine::CloneMap& map) {
  for (Entry& e : m_entries) e.rect = map.Remap(e.rect);
  for (Font& f : m_fonts) f.label = map.Remap(f.label);
  for (Regular& r : m_regular) {
    r.rect = map.Remap(r.rect);
    r.label = map.Remap(r.label);
    r.object = map.Remap(r.object);
    r.component = map.Remap(r.component);
  }
}

}  // namespace UI
