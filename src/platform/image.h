#pragma once

#include <cstdint>
#include <vector>

namespace calc {

// A stored rectangle of graphics pixels (colours 0-3).
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

// How a stored rectangle combines with the pixels under it.
enum class PutAction { Overwrite, Inverse, And, Or, Xor };

}  // namespace calc
