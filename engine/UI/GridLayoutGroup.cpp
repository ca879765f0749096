#include "engine/UI/GridLayoutGroup.h"

#include <cmath>

#include "engine/UI/RectTransform.h"

namespace Engine {

namespace {
int CeilDiv(int a, int b) {
  return b <= 0 ? 0 : (a + b - 1) / b;
}
}  // namespace

int GridLayoutGroup::FlexibleColumns(float width) const {
  float step = m_cellSize.x + m_spacing.x;
  if (step <= 0) return 1;
  return std::max(
      1,
      static_cast<int>(std::floor((width - m_padding.Horizontal() + m_spacing.x + 0.001f) / step)));
}

void GridLayoutGroup::CalculateLayoutInput(int axis) {
  int n = static_cast<int>(m_children.size());
  if (axis == 0) {
    int minCols = 1, preferredCols = 1;
    if (m_constraint == Constraint::FixedColumnCount) {
      minCols = preferredCols = m_constraintCount;
    } else if (m_constraint == Constraint::FixedRowCount) {
      minCols = preferredCols = CeilDiv(n, m_constraintCount);
    } else {
      preferredCols = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
    }
    auto width = [&](int cols) {
      return m_padding.Horizontal() + m_cellSize.x * cols + m_spacing.x * std::max(0, cols - 1);
    };
    m_totalMin[0] = width(minCols);
    m_totalPreferred[0] = width(preferredCols);
    m_totalFlexible[0] = -1;
    return;
  }
  int rows;
  if (m_constraint == Constraint::FixedColumnCount) {
    rows = CeilDiv(n, m_constraintCount);
  } else if (m_constraint == Constraint::FixedRowCount) {
    rows = m_constraintCount;
  } else {
    rows = CeilDiv(n, FlexibleColumns(RectSize(0)));
  }
  float height = m_padding.Vertical() + m_cellSize.y * rows + m_spacing.y * std::max(0, rows - 1);
  m_totalMin[1] = m_totalPreferred[1] = height;
  m_totalFlexible[1] = -1;
}

void GridLayoutGroup::SetLayoutChildren() {
  CollectChildren();
  int n = static_cast<int>(m_children.size());
  if (n == 0) return;
  int cols;
  if (m_constraint == Constraint::FixedColumnCount) {
    cols = m_constraintCount;
  } else if (m_constraint == Constraint::FixedRowCount) {
    cols = CeilDiv(n, m_constraintCount);
  } else {
    cols = FlexibleColumns(RectSize(0));
  }
  int usedCols = std::clamp(cols, 1, n);
  int usedRows = CeilDiv(n, usedCols);
  Vector2 required{usedCols * m_cellSize.x + (usedCols - 1) * m_spacing.x,
                   usedRows * m_cellSize.y + (usedRows - 1) * m_spacing.y};
  Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  for (int i = 0; i < n; ++i) {
    int col = i % usedCols, row = i / usedCols;
    SetChildAlongAxis(m_children[i], 0, start.x + (m_cellSize.x + m_spacing.x) * col, m_cellSize.x);
    SetChildAlongAxis(m_children[i], 1, start.y + (m_cellSize.y + m_spacing.y) * row, m_cellSize.y);
  }
}

}  // namespace Engine
