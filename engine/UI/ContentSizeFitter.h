#pragma once
// Sizes its own rectangle to what its content asks for (the preferred or the
// minimum size of the layout elements on the same object: a label's text, a
// layout group's children), per axis. A list that grows with its lines uses it.

#include "engine/Core/Component.h"
#include "engine/Core/LayoutInputs.h"
#include "engine/UI/ILayoutController.h"

namespace Engine {

class ContentSizeFitter : public Component, public ILayoutSelfController {
  JUROS_COMPONENT(ContentSizeFitter)
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  FitMode HorizontalFit() const { return m_fit[0]; }
  void SetHorizontalFit(FitMode mode) {
    m_fit[0] = mode;
    LayoutInputs::Changed();
  }
  FitMode VerticalFit() const { return m_fit[1]; }
  void SetVerticalFit(FitMode mode) {
    m_fit[1] = mode;
    LayoutInputs::Changed();
  }

  void SetLayoutSelf() override;

 private:
  FitMode m_fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace Engine
