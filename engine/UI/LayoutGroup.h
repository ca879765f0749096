#pragma once
// Base of the components that place their children: the padding inside the
// rectangle, where the children go when they do not fill it, and the sizes
// the group itself asks for (so groups nest and content-size fitters can wrap
// them). Children that are inactive or ignore layout are left alone. Placed
// children are anchored at the group's top-left corner.

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/LayoutInputs.h"
#include "engine/UI/ILayoutController.h"
#include "engine/UI/ILayoutElement.h"
#include "engine/UI/RectOffset.h"
#include "engine/UI/TextAnchor.h"

namespace Engine {

class RectTransform;

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroupController {
 public:
  LayoutGroup() = default;
  LayoutGroup(const LayoutGroup& other);

  const RectOffset& Padding() const { return m_padding; }
  void SetPadding(const RectOffset& padding) {
    m_padding = padding;
    LayoutInputs::Changed();
  }
  TextAnchor ChildAlignment() const { return m_childAlignment; }
  void SetChildAlignment(TextAnchor alignment) {
    m_childAlignment = alignment;
    LayoutInputs::Changed();
  }

  float MinSize(int axis) override;
  float PreferredSize(int axis) override;
  float FlexibleSize(int axis) override;

 protected:
  // Fills m_totalMin/Preferred/Flexible[axis] from m_children.
  virtual void CalculateLayoutInput(int axis) = 0;
  void CollectChildren();
  RectTransform* OwnRect() const;
  float RectSize(int axis) const;
  float AlignmentOnAxis(int axis) const;
  // Where content `requiredSpaceWithoutPadding` long starts along `axis`.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  // Places `child` at `pos` from the top-left along `axis`; with a size, sets it.
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);

  RectOffset m_padding;
  TextAnchor m_childAlignment = TextAnchor::UpperLeft;
  std::vector<RectTransform*> m_children;
  float m_totalMin[2] = {0, 0};
  float m_totalPreferred[2] = {0, 0};
  float m_totalFlexible[2] = {0, 0};
};

}  // namespace Engine
