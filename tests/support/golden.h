#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/png.h"
#include "platform/screen.h"

namespace calc::test {

inline std::filesystem::path goldenDir() {
#ifdef CALC_GOLDEN_DIR
  return CALC_GOLDEN_DIR;
#else
  return std::filesystem::path(__FILE__).parent_path().parent_path() / "golden";
#endif
}

// Compares a frame pixel for pixel with tests/golden/NAME.png. With CALC_UPDATE_GOLDEN=1 the
// golden file is written instead. A mismatch leaves the frame as NAME.actual.png in the working
// folder (the build's own tests/ under ctest, so two builds' runs never write one file).
inline ::testing::AssertionResult matchesGolden(const Frame& frame, const std::string& name) {
  const std::filesystem::path golden = goldenDir() / (name + ".png");
  const char* update = std::getenv("CALC_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    if (!writePng(frame, golden)) {
      return ::testing::AssertionFailure() << "cannot write " << golden;
    }
    return ::testing::AssertionSuccess();
  }
  Frame expected;
  if (!readPng(golden, expected)) {
    return ::testing::AssertionFailure()
           << "no golden picture " << golden << " (make it with CALC_UPDATE_GOLDEN=1)";
  }
  int differing = 0;
  if (expected.width == frame.width && expected.height == frame.height &&
      expected.pixels.size() == frame.pixels.size()) {
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
      if ((expected.pixels[i] & 0xFFFFFF) != (frame.pixels[i] & 0xFFFFFF)) ++differing;
    }
    if (differing == 0) return ::testing::AssertionSuccess();
  }
  const std::filesystem::path actual = std::filesystem::current_path() / (name + ".actual.png");
  writePng(frame, actual);
  return ::testing::AssertionFailure()
         << name << ": " << frame.width << "x" << frame.height << " against " << expected.width
         << "x" << expected.height << ", " << differing << " pixels differ; see " << actual;
}

}  // namespace calc::test
