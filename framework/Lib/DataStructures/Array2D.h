#pragma once
// A fixed two-dimensional array indexed [column, row], stored flat. Grids use it
// for their cells; an empty array has width and height 0.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Lib::DataStructures {

template <class E>
class Array2D {
 public:
  Array2D() = default;
  Array2D(int width, int height) : m_width(width), m_height(height) {
    if (width < 0 || height < 0) {
      throw std::invalid_argument("Array2D size must not be negative, got " +
                                  std::to_string(width) + " x " + std::to_string(height));
    }
    m_elements.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  }

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  int Count() const { return m_width * m_height; }
  bool InRange(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

  E& operator()(int x, int y) { return m_elements[Index(x, y)]; }
  const E& operator()(int x, int y) const { return m_elements[Index(x, y)]; }

  // Checked access for callers that take indices from outside.
  E& At(int x, int y) {
    Check(x, y);
    return (*this)(x, y);
  }
  const E& At(int x, int y) const {
    Check(x, y);
    return (*this)(x, y);
  }

  // Row-major storage: row 0 first, columns left to right within a row.
  auto begin() { return m_elements.begin(); }
  auto end() { return m_elements.end(); }
  auto begin() const { return m_elements.begin(); }
  auto end() const { return m_elements.end(); }

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
           static_cast<std::size_t>(x);
  }
  void Check(int x, int y) const {
    if (!InRange(x, y)) {
      throw std::out_of_range("Array2D index [" + std::to_string(x) + ", " + std::to_string(y) +
                              "] outside " + std::to_string(m_width) + " x " +
                              std::to_string(m_height));
    }
  }

  int m_width = 0;
  int m_height = 0;
  std::vector<E> m_elements;
};

}  // namespace Lib::DataStructures
