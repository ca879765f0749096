#pragma once
// Children in a row or a column with spacing between them. With child size
// control a child gets between its minimum and preferred size as room allows,
// plus a share of what is left by its flexible size (force expand counts every
// child as flexible); without it a child keeps its size and is only placed.

#include "engine/Core/LayoutInputs.h"
#include "engine/UI/LayoutGroup.h"

namespace Engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float Spacing() const { return m_spacing; }
  void SetSpacing(float spacing) {
    m_spacing = spacing;
    LayoutInputs::Changed();
  }
  bool ChildControlWidth() const { return m_controlSize[0]; }
  void SetChildControlWidth(bool on) {
    m_controlSize[0] = on;
    LayoutInputs::Changed();
  }
  bool ChildControlHeight() const { return m_controlSize[1]; }
  void SetChildControlHeight(bool on) {
    m_controlSize[1] = on;
    LayoutInputs::Changed();
  }
  bool ChildForceExpandWidth() const { return m_forceExpand[0]; }
  void SetChildForceExpandWidth(bool on) {
    m_forceExpand[0] = on;
    LayoutInputs::Changed();
  }
  bool ChildForceExpandHeight() const { return m_forceExpand[1]; }
  void SetChildForceExpandHeight(bool on) {
    m_forceExpand[1] = on;
    LayoutInputs::Changed();
  }

  void SetLayoutChildren() override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : m_vertical(vertical) {}
  void CalculateLayoutInput(int axis) override;

 private:
  void GetChildSizes(RectTransform* child, int axis, float& min, float& preferred,
                     float& flexible) const;
  void SetChildrenAlongAxis(int axis);

  bool m_vertical;
  float m_spacing = 0;
  bool m_controlSize[2] = {true, true};
  bool m_forceExpand[2] = {true, true};
};

}  // namespace Engine
