#pragma once
// Components that set rectangles during the layout pass, which runs from each
// canvas down every frame before input is handled and before drawing. On one
// object the self controllers (content-size fitters) run before the ones that
// place the object's children (layout groups, paging views).

namespace Engine {

class ILayoutSelfController {
 public:
  virtual ~ILayoutSelfController() = default;
  virtual void SetLayoutSelf() = 0;
};

class ILayoutGroupController {
 public:
  virtual ~ILayoutGroupController() = default;
  virtual void SetLayoutChildren() = 0;
};

}  // namespace Engine
