#pragma once
// The layout of the debugger window's log list: its shown texts one under the
// other, each as wide as the list (less the padding) and as tall as its lines
// at that width; the list asks for their total height, which its content-size
// fitter gives it, so the scroll view scrolls over exactly the shown lines.
//
// A general layout group that sizes widths would first ask every text for its
// unwrapped width, and a text block keeps the layout of one width only, so the
// texts would be laid out twice in every layout pass. Here the widths come from
// the anchors and only the height at the real width is asked for.

#include "engine/Core/Component.h"
#include "engine/Core/LayoutInputs.h"
#include "engine/UI/ILayoutController.h"
#include "engine/UI/ILayoutElement.h"
#include "engine/UI/RectOffset.h"

namespace Essentials::Debugging::Console {

class LogListLayout : public Engine::Component,
                      public Engine::ILayoutElement,
                      public Engine::ILayoutGroupController {
 public:
  const Engine::RectOffset& Padding() const { return m_padding; }
  void SetPadding(const Engine::RectOffset& padding) {
    m_padding = padding;
    Engine::LayoutInputs::Changed();
  }

  // Height only: the padding and the shown texts' heights.
  float PreferredSize(int axis) override;
  void SetLayoutChildren() override;

 private:
  // Stretches every shown child across the list; returns the list's height.
  float PlaceChildren(bool setHeights);

  Engine::RectOffset m_padding;
};

}  // namespace Essentials::Debugging::Console
