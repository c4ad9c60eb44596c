#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace calc {

inline constexpr char kDivisionSign = static_cast<char>(246);

// The variables that survive every chain between the programs of the whole-number disk.
struct CarryBlock {
  std::string operation;  // "+", "-", "X", kDivisionSign, "/", "E" or empty
  std::int16_t demoChosen = 0;
  std::int16_t randomSeed = 0;  // 0-29999
  std::array<std::string, 15> glyphDraw{};
  std::array<std::int16_t, 15> glyphPaintX{};
  std::array<std::int16_t, 15> glyphPaintY{};
  std::int16_t divisionDemoIntro = 0;
  std::string childName;  // at most 8 characters
  std::array<std::string, 11> happyTunes{};
  std::array<std::string, 11> sadTunes{};
  std::int16_t soundFlag = 0;  // 0 off, anything else on
  std::int16_t parentRequest = 0;
  std::array<std::int16_t, 16> colourOf{};  // entry 1: 1 colour mode, 0 plain mode
  std::int16_t problemType = 0;
  std::string activityKey;

  bool colourMode() const { return colourOf[1] == 1; }
  bool soundOn() const { return soundFlag != 0; }
};

}  // namespace calc
