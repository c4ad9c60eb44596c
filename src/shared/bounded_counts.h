#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace calc {

// Counts kept in fields of a bounded width that a report sets against each other (right
// against wrong): when one passes the bound, every one is scaled alike so that the largest is
// at the bound, which keeps the report's percentage where the true counts put it. Below 0 is 0.
template <std::size_t N>
std::array<int, N> withinBound(std::array<int, N> counts, int bound) {
  for (int& count : counts) count = std::max(count, 0);
  const int largest = *std::max_element(counts.begin(), counts.end());
  if (largest <= bound) return counts;
  const double scale = static_cast<double>(bound) / largest;
  for (int& count : counts) count = static_cast<int>(std::lround(count * scale));
  return counts;
}

}  // namespace calc
