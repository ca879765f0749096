#pragma once
// A component with an opinion about its rectangle's size, asked by layout
// groups and content-size fitters. Axis 0 is the width, 1 the height. A
// negative answer means "no opinion"; when several components of one object
// answer, the highest priority wins, and among equals the largest value.

namespace Engine {

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual float MinSize(int /*axis*/) { return -1; }
  virtual float PreferredSize(int /*axis*/) { return -1; }
  virtual float FlexibleSize(int /*axis*/) { return -1; }
  virtual int LayoutPriority() const { return 0; }
};

}  // namespace Engine
