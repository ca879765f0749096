#pragma once
// The transform of a UI element: a rectangle placed relative to its parent's
// rectangle by anchors (points of the parent rectangle, 0..1 per axis), a pivot
// (the point of this rectangle that sits at the transform's position), the
// anchored position (the pivot's offset from the anchor point) and the size
// delta (the size beyond the distance between the anchors).
//
// Under a canvas the transform's world space is the screen: world x and y are
// pixels from the bottom-left corner of the output, y up. The canvas places its
// own rectangle over the whole screen and scales it by its scale factor.
//
// The anchored position is kept; the plain transform's local position follows
// it, so moving the transform (a tween of the local position, SetPosition) is
// taken as a move of the anchored position too.

#include <string>

#include "engine/Core/Transform.h"
#include "engine/Math/Math.h"

namespace Engine {

class RectTransform : public Transform {
  JUROS_COMPONENT(RectTransform)
 public:
  RectTransform() { MarkAsRect(); }

  // `t` as a UI rectangle, or null when it is a plain transform.
  static RectTransform* Of(Transform* t) {
    return t && t->IsRect() ? static_cast<RectTransform*>(t) : nullptr;
  }
  static const RectTransform* Of(const Transform* t) {
    return t && t->IsRect() ? static_cast<const RectTransform*>(t) : nullptr;
  }

  // Makes a scene object with a RectTransform, under `parent` when given.
  static RectTransform* Create(std::string name, Transform* parent = nullptr);

  Vector2 AnchorMin() const { return m_anchorMin; }
  void SetAnchorMin(Vector2 v);
  Vector2 AnchorMax() const { return m_anchorMax; }
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  Vector2 Pivot() const { return m_pivot; }
  void SetPivot(Vector2 v);
  Vector2 AnchoredPosition();
  void SetAnchoredPosition(Vector2 v);
  Vector2 SizeDelta() const { return m_sizeDelta; }
  void SetSizeDelta(Vector2 v);
  // Edges of the rectangle relative to the anchor corners.
  Vector2 OffsetMin();
  Vector2 OffsetMax();
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  // Stretches over the whole parent: anchors 0..1, no offsets.
  void StretchToParent();
  // The rectangle in its own units, relative to the pivot.
  Engine::Rect GetRect() const;
  Vector2 Size() const;
  // Sets the size along axis 0 (x) or 1 (y) keeping the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // Corners in world (screen) space: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 corners[4]);
  // Axis-aligned bounds of the corners, screen pixels, y up.
  Engine::Rect ScreenRect();
  bool ContainsScreenPoint(Vector2 screen);
  // A screen point in this rectangle's own units (relative to the pivot).
  Vector2 ScreenToLocalPoint(Vector2 screen);

  // Brings the local position in line with the anchors and the parent's
  // rectangle, taking an outside move of the local position as a new anchored
  // position. SyncWithParents does the same from the root down first.
  void Sync();
  void SyncWithParents();

 private:
  Engine::Rect ParentRect() const;
  Vector2 AnchorReference() const;
  void Apply();

  Vector2 m_anchorMin{0.5f, 0.5f};
  Vector2 m_anchorMax{0.5f, 0.5f};
  Vector2 m_pivot{0.5f, 0.5f};
  Vector2 m_anchoredPosition;
  Vector2 m_sizeDelta{100, 100};
  Vector2 m_syncedLocal;  // the local position this transform last wrote
  // The settings as last applied: a change of them is a change of the layout's inputs.
  struct Settings {
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    bool operator==(const Settings&) const = default;
  };
  Settings m_applied{m_anchorMin, m_anchorMax, m_pivot, m_anchoredPosition, m_sizeDelta};
};

}  // namespace Engine
