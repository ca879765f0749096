#pragma once
// Per-frame times of one benchmark run, and what the benchmarks print of them:
// mean, median and how many frames took longer than a bound.

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <vector>

namespace bench {

class FrameTimes {
 public:
  void Reserve(std::size_t n) { m_us.reserve(n); }
  void Add(double microseconds) { m_us.push_back(microseconds); }
  std::size_t Count() const { return m_us.size(); }
  double Sum() const { return std::accumulate(m_us.begin(), m_us.end(), 0.0); }
  double Mean() const { return m_us.empty() ? 0 : Sum() / static_cast<double>(m_us.size()); }
  double Median() const {
    if (m_us.empty()) return 0;
    std::vector<double> sorted = m_us;
    const std::size_t mid = sorted.size() / 2;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(mid),
                     sorted.end());
    double m = sorted[mid];
    if (sorted.size() % 2 == 0) {
      const double below =
          *std::max_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(mid));
      m = (m + below) / 2;
    }
    return m;
  }
  long long Over(double microseconds) const {
    return std::count_if(m_us.begin(), m_us.end(), [&](double t) { return t > microseconds; });
  }

 private:
  std::vector<double> m_us;
};

}  // namespace bench
