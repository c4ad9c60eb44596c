#include "frderby/fraction_text.h"

#include <algorithm>

#include "shared/fractions/letter_images.h"

namespace calc::frderby {

namespace {

constexpr int kDenominatorOffset = 15;
constexpr int kFlatOffset = 7;  // a flat character's top below the text's top
constexpr int kMixedGap = 3;    // between the whole part and the fraction of a mixed number

int rowWidth(std::string_view text) {
  return static_cast<int>(text.size()) * kLetterWidth;
}

// A fraction of digits is stacked; an equation's "N/5" is a division written in a row, as the
// lessons show it.
bool stacked(std::string_view text) {
  const auto bar = text.find('/');
  return bar != std::string_view::npos && bar > 0 && bar + 1 < text.size() &&
         text.find_first_not_of("0123456789/") == std::string_view::npos;
}

}  // namespace

FractionText::FractionText(const FractionCarryBlock& block) {
  for (int k = 1; k <= kAlphabetImages; ++k) {
    letters_[static_cast<std::size_t>(k)] = letterImageOf(block, k);
  }
}

int FractionText::widthOf(std::string_view text) {
  if (const auto blank = text.find(' '); blank != std::string_view::npos) {
    return rowWidth(text.substr(0, blank)) + kMixedGap + widthOf(text.substr(blank + 1));
  }
  if (!stacked(text)) return rowWidth(text);
  const auto bar = text.find('/');
  return std::max(rowWidth(text.substr(0, bar)), rowWidth(text.substr(bar + 1))) + 4;
}

void FractionText::drawRow(Machine& machine, int x, int y, std::string_view text) const {
  for (const char c : text) {
    const int k = letterImageNumber(c);
    if (k > 0) machine.putImage(x, y, letters_[static_cast<std::size_t>(k)], PutAction::Overwrite);
    x += kLetterWidth;
  }
}

void FractionText::drawFlat(Machine& machine, int x, int top, std::string_view text) const {
  drawRow(machine, x, top + kFlatOffset, text);
}

void FractionText::draw(Machine& machine, int x, int top, std::string_view text) const {
  if (text.size() == 1 && text[0] == kDivisionSign) {
    machine.fillBox(x + 1, top + kBarOffset, x + kLetterWidth - 3, top + kBarOffset + 1, 3);
    machine.fillBox(x + 3, top + kBarOffset - 5, x + 5, top + kBarOffset - 3, 3);
    machine.fillBox(x + 3, top + kBarOffset + 4, x + 5, top + kBarOffset + 6, 3);
    return;
  }
  if (const auto blank = text.find(' '); blank != std::string_view::npos) {
    const std::string_view whole = text.substr(0, blank);
    drawFlat(machine, x, top, whole);
    draw(machine, x + rowWidth(whole) + kMixedGap, top, text.substr(blank + 1));
    return;
  }
  if (!stacked(text)) {
    drawFlat(machine, x, top, text);
    return;
  }
  const auto bar = text.find('/');
  const int width = widthOf(text);
  const std::string_view numerator = text.substr(0, bar);
  const std::string_view denominator = text.substr(bar + 1);
  drawRow(machine, x + (width - rowWidth(numerator)) / 2, top, numerator);
  machine.fillBox(x, top + kBarOffset, x + width - 2, top + kBarOffset + 1, 3);
  drawRow(machine, x + (width - rowWidth(denominator)) / 2, top + kDenominatorOffset, denominator);
}

}  // namespace calc::frderby
