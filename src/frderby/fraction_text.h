#pragma once

#include <array>
#include <string_view>

#include "platform/machine.h"
#include "shared/fractions/carry_block.h"

namespace calc::frderby {

// Fractions in the fraction disk's small characters: a fraction stacks its numerator over a
// bar over its denominator; whole numbers, signs and letters stand at the height of the bar.
inline constexpr int kTextHeight = 27;  // from the top of a numerator to the foot of a denominator
inline constexpr int kBarOffset = 13;   // the bar's first pixel row below the top
// The division sign of code page 437, drawn as a bar with a dot above and below.
inline constexpr char kDivisionSign = '\xF6';

class FractionText {
 public:
  explicit FractionText(const FractionCarryBlock& block);

  // Pixels the text takes across.
  static int widthOf(std::string_view text);
  // Draws text (a number, fraction, mixed number, sign or letters) with its top at y.
  // kDivisionSign alone is the division sign.
  void draw(Machine& machine, int x, int top, std::string_view text) const;
  // The characters one after the other at the height of the bar, as typed.
  void drawFlat(Machine& machine, int x, int top, std::string_view text) const;

 private:
  void drawRow(Machine& machine, int x, int y, std::string_view text) const;

  std::array<Image, kAlphabetImages + 1> letters_{};
};

}  // namespace calc::frderby
