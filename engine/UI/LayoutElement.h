#pragma once
// Sizes set by hand for layout groups (negative: not set), taking priority
// over what images and labels would say; or left out of its group's layout.

#include "engine/Core/Component.h"
#include "engine/Core/LayoutInputs.h"
#include "engine/UI/ILayoutElement.h"

namespace Engine {

class LayoutElement : public Component, public ILayoutElement {
  JUROS_COMPONENT(LayoutElement)
 public:
  bool IgnoreLayout() const { return m_ignoreLayout; }
  void SetIgnoreLayout(bool on) { Set(m_ignoreLayout, on); }
  void SetMinWidth(float v) { Set(m_min[0], v); }
  void SetMinHeight(float v) { Set(m_min[1], v); }
  void SetPreferredWidth(float v) { Set(m_preferred[0], v); }
  void SetPreferredHeight(float v) { Set(m_preferred[1], v); }
  void SetFlexibleWidth(float v) { Set(m_flexible[0], v); }
  void SetFlexibleHeight(float v) { Set(m_flexible[1], v); }

  float MinSize(int axis) override { return m_ignoreLayout ? -1 : m_min[axis != 0]; }
  float PreferredSize(int axis) override { return m_ignoreLayout ? -1 : m_preferred[axis != 0]; }
  float FlexibleSize(int axis) override { return m_ignoreLayout ? -1 : m_flexible[axis != 0]; }
  int LayoutPriority() const override { return 1; }

 private:
  template <class T>
  static void Set(T& field, T value) {
    if (field != value) LayoutInputs::Changed();
    field = value;
  }

  bool m_ignoreLayout = false;
  float m_min[2] = {-1, -1};
  float m_preferred[2] = {-1, -1};
  float m_flexible[2] = {-1, -1};
};

}  // namespace Engine
