#pragma once
// The screens' layouts for a phone. A screen is built for the regular shape (a
// 1280 x 720 layout scaled to the window); on a phone's small touch screen its
// canvas scaler switches to the compact layout (see Engine::CanvasScaler), held
// sideways (landscape) or upright (portrait). ShapeLayout, on a screen's root
// canvas, moves the rectangles it was given to their place for the shape of
// the moment, and back to where they were built when the screen is regular
// again, so a phone turned during play lays the screen out anew.

#include <cstdint>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Math/Math.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"

namespace Engine {
class Canvas;
}

namespace UI {

enum class ScreenShape { Regular, CompactLandscape, CompactPortrait };

// The shape of the screen now, for the root canvas of `rect` (Regular when it
// has no scaler or the compact layout does not apply).
ScreenShape CurrentShape(Engine::RectTransform* rect);

// Where a rectangle goes: anchored at `anchor` of its parent with the pivot at
// the same point, `offset` units from it, `size` units large (times `scale`).
struct Placement {
  Placement(Engine::Vector2 anchorAt, Engine::Vector2 offsetBy, Engine::Vector2 sized,
            float scaled = 1)
      : anchor(anchorAt),
        anchorMax(anchorAt),
        pivot(anchorAt),
        offset(offsetBy),
        size(sized),
        scale(scaled) {}
  // Stretched between two anchors, `sizeDelta` larger than the space between.
  static Placement Stretch(Engine::Vector2 min, Engine::Vector2 max, Engine::Vector2 pivotAt,
                           Engine::Vector2 offsetBy, Engine::Vector2 sizeDelta) {
    Placement p(min, offsetBy, sizeDelta);
    p.anchorMax = max;
    p.pivot = pivotAt;
    return p;
  }

  Engine::Vector2 anchor, anchorMax, pivot;
  Engine::Vector2 offset;
  Engine::Vector2 size;
  float scale = 1;
  float rotation = 0;  // degrees about the view axis
};

class ShapeLayout : public Engine::Component {
  JUROS_COMPONENT(ShapeLayout)
 public:
  void Place(Engine::RectTransform* rect, ScreenShape shape, const Placement& placement);
  // The same placement for both compact shapes.
  void PlaceCompact(Engine::RectTransform* rect, const Placement& placement);
  void SetFontSize(Engine::Label* label, ScreenShape shape, float size);
  // Shown only in the regular shape (keyboard hints, say), or only compact.
  void ShowOnly(Engine::GameObject* object, bool regular);
  // A component (a layout group, say) at work only in the regular shape.
  void EnableOnlyRegular(Engine::Component* component);

  ScreenShape Shape() const { return m_shape; }
  // Lays the screen out for the shape of the moment (each frame, before the
  // layout; only a change of shape moves anything).
  void Update() override;
  void Apply(ScreenShape shape);
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  struct Saved {
    Engine::Vector2 anchorMin, anchorMax, pivot, position, size;
    Engine::Vector3 scale, angles;
  };
  struct Entry {
    Engine::RectTransform* rect = nullptr;
    ScreenShape shape = ScreenShape::Regular;
    Placement placement;
  };
  struct Font {
    Engine::Label* label = nullptr;
    ScreenShape shape = ScreenShape::Regular;
    float size = 0;
  };
  struct Regular {
    Engine::RectTransform* rect = nullptr;
    Saved saved;
    Engine::Label* label = nullptr;
    float fontSize = 0;
    Engine::GameObject* object = nullptr;
    bool shownRegular = true;
    Engine::Component* component = nullptr;
  };
  void Remember(Engine::RectTransform* rect);
  void RememberFont(Engine::Label* label);

  Engine::Canvas* m_canvas = nullptr;
  std::uint64_t m_canvasStructure = 0;
  std::uint64_t m_canvasHierarchy = 0;
  std::vector<Entry> m_entries;
  std::vector<Font> m_fonts;
  std::vector<Regular> m_regular;
  ScreenShape m_shape = ScreenShape::Regular;
};

}  // namespace UI
