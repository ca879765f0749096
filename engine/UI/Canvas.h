#pragma once
// The root of a UI tree drawn over the world on the screen. A root canvas
// covers the whole output: its RectTransform is sized to the screen divided by
// the scale factor (from a CanvasScaler on the same object, else the canvas's
// own factor), so its children are laid out in reference units and drawn in
// pixels.
//
// Canvases are drawn in increasing sorting order (equal orders in the order they
// were enabled); inside one canvas later siblings draw over earlier ones. A
// canvas nested in another draws as part of it, unless it overrides sorting:
// then it draws with its own sorting order (a tutorial lifts a panel above its
// dark overlay this way).
//
// The canvas must sit on an object whose transform is a RectTransform
// (RectTransform::Create, or GameObject::ReplaceTransform right after creation).

#include <cstdint>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Math/Math.h"

namespace Engine {

class CanvasScaler;
class RectTransform;

class Canvas : public Component {
  JUROS_COMPONENT(Canvas)
 public:
  Canvas() = default;
  Canvas(const Canvas& other);
  ~Canvas() override;

  int SortingOrder() const { return m_sortingOrder; }
  void SetSortingOrder(int order) { m_sortingOrder = order; }
  bool OverrideSorting() const { return m_overrideSorting; }
  void SetOverrideSorting(bool on) { m_overrideSorting = on; }
  // Used when the object has no CanvasScaler.
  void SetScaleFactor(float factor);

  RectTransform* rectTransform() const;
  bool IsRootCanvas() const;
  Canvas* RootCanvas();
  // The scaler on this canvas's object, or null.
  CanvasScaler* Scaler() const;
  // Screen pixels per canvas unit.
  float ScaleFactor() const;
  // The order its elements draw with: its own when it draws by itself,
  // else the enclosing canvas's.
  int EffectiveSortingOrder() const;
  // A root canvas, or one that overrides sorting.
  bool DrawsItself() const;

  // Places a root canvas over the screen (done before layout every frame).
  void FitToScreen();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Every enabled canvas, in the order they were enabled.
  static const std::vector<Canvas*>& All();
  // Canvases that draw by themselves, in drawing order (bottom first).
  static const std::vector<Canvas*>& DrawOrder();
  // Lays out every canvas now (fitters, layout groups, paging views).
  static void ForceUpdateCanvases();

 private:
  void Unregister();

  int m_sortingOrder = 0;
  bool m_overrideSorting = false;
  float m_scaleFactor = 1;
  bool m_registered = false;
  // The scaler, found again when components came or went.
  mutable CanvasScaler* m_scaler = nullptr;
  mutable std::uint64_t m_scalerEpoch = 0;
  Canvas* m_root = nullptr;
  std::uint64_t m_rootStructure = 0;
  std::uint64_t m_rootHierarchy = 0;
};

}  // namespace Engine
