#pragma once
// A see-through cut in the cut-out overlay above it: while enabled, its own
// rectangle (or the ellipse inside it) is a hole in the nearest CutoutOverlay
// among its parents, drawn clear and letting pointer events through to what
// lies beneath. It can follow a target: a UI rectangle (same place, size, turn
// and scale), or an object of the world seen through the main camera (its
// screen position plus an offset, a size in world units, its turn).

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Math.h"

namespace Engine {

class RectTransform;
class Transform;

class Unmask : public Component {
  JUROS_COMPONENT(Unmask)
 public:
  bool Ellipse() const { return m_ellipse; }
  void SetEllipse(bool on) { m_ellipse = on; }

  // What the hole follows when refitting: a RectTransform, or a world object
  // (then with the size and offset of the last FitTo of a world object).
  Transform* FitTarget() const { return m_fitTarget.Get(); }
  void SetFitTarget(Transform* target);
  // Refit to the target after every frame's late update.
  bool FitOnLateUpdate() const { return m_fitOnLateUpdate; }
  void SetFitOnLateUpdate(bool on) { m_fitOnLateUpdate = on; }

  // Takes the target rectangle's place, size, turn and scale.
  void FitTo(RectTransform* target);
  // Centres the hole on the target's world position plus `offset`, with the
  // target's turn and world scale and `size`: for a UI target `size` is in
  // this rectangle's units; for a world object it is in world units and the
  // position goes through the main camera (without a camera nothing moves).
  void FitTo(Transform* target, Vector2 size, Vector3 offset);
  void Refit();

  RectTransform* rectTransform() const;
  // The hole on the screen, pixels with y up.
  Rect HoleRect() const;

  void LateUpdate() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  Ref<Transform> m_fitTarget;
  bool m_fitOnLateUpdate = false;
  bool m_ellipse = false;
  Vector2 m_worldSize{1, 1};
  Vector3 m_worldOffset;
};

}  // namespace Engine
