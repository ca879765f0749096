#pragma once
// Children in a grid of equal cells, filled row by row from the top-left. The
// number of columns follows the width (flexible), or is fixed, or follows from
// a fixed number of rows.

#include <algorithm>

#include "engine/Core/LayoutInputs.h"
#include "engine/Math/Math.h"
#include "engine/UI/LayoutGroup.h"

namespace Engine {

class GridLayoutGroup : public LayoutGroup {
  JUROS_COMPONENT(GridLayoutGroup)
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 CellSize() const { return m_cellSize; }
  void SetCellSize(Vector2 size) {
    m_cellSize = size;
    LayoutInputs::Changed();
  }
  Vector2 Spacing() const { return m_spacing; }
  void SetSpacing(Vector2 spacing) {
    m_spacing = spacing;
    LayoutInputs::Changed();
  }
  Constraint GetConstraint() const { return m_constraint; }
  void SetConstraint(Constraint constraint) {
    m_constraint = constraint;
    LayoutInputs::Changed();
  }
  int ConstraintCount() const { return m_constraintCount; }
  // At least 1.
  void SetConstraintCount(int count) {
    m_constraintCount = std::max(1, count);
    LayoutInputs::Changed();
  }

  void SetLayoutChildren() override;

 protected:
  void CalculateLayoutInput(int axis) override;

 private:
  int FlexibleColumns(float width) const;

  Vector2 m_cellSize{100, 100};
  Vector2 m_spacing;
  Constraint m_constraint = Constraint::Flexible;
  int m_constraintCount = 2;
};

}  // namespace Engine
