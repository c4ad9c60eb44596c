/*
 * Reads a number typed on one screen line. The four public readers differ only in range, rounding
 * and refusal text; they all run typedNumber(), which collects characters, redraws the line after
 * each key and tests the text on Return. A refused entry is cleared and the loop goes on, so a
 * reader returns only with a number in its range.
 */
#include "parents/input_line.h"

#include <cctype>
#include <cmath>
#include <string>

#include "parents/screen_routines.h"
#include "platform/keys.h"
#include "platform/numtext.h"

namespace calc::parents {

namespace {

// Counts the sign and the point too.
constexpr std::size_t kMaxTyped = 12;
constexpr std::string_view kNotANumber = "PLEASE TYPE A NUMBER";

// A sign, digits and at most one point, with at least one digit.
bool isNumber(std::string_view text) {
  // "5." and ".5" pass; an empty text, "-" and "1-2" do not.
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  bool digit = false;
  bool point = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    // std::isdigit is undefined for a negative char, hence the cast.
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

constexpr NumberRange kAnyNumber{-HUGE_VAL, HUGE_VAL};
constexpr NumberRange kInt16{-32768, 32767};  // beyond it is no number a record keeps

std::string rangeRefusal(NumberRange range) {
  return std::string(kNotANumber) + " FROM " + plainNumText(range.lowest) + " TO " +
         plainNumText(range.highest);
}

double typedNumber(Machine& machine, int row, int col, std::string_view prompt,
                   const std::function<void()>& on_esc, bool whole, NumberRange range,
                   const std::string& refusal) {
  const std::string start = std::string(prompt) + "? ";
  std::string typed;
  bool refused = false;
  std::size_t shown = 0;  // the line's length on the screen, so a shorter one blanks the rest
  machine.clearKeys();
  for (;;) {
    std::string line = start + typed + "_ ";
    // shown includes the padding, so it never shrinks. After "12" is cut to "1" the line still
    // covers the old cursor mark.
    if (line.size() < shown) line += std::string(shown - line.size(), ' ');
    shown = line.size();
    machine.printAt(row, col, line);
    const std::string key = machine.waitKey();
    if (refused) {
      machine.printAt(row + 1, 1, std::string(refusal.size(), ' '));
      refused = false;
    }
    if (key == keys::kEsc) {
      on_esc();
    } else if (key == keys::kBackspace) {
      if (!typed.empty()) typed.pop_back();
    } else if (key == keys::kReturn) {
      machine.printAt(row, col, start + typed + "  ");
      // NAN fails both comparisons below, so text that is no number takes the same refusal path as
      // a number out of range.
      double value = isNumber(typed) ? numValue(typed) : NAN;
      // Rounding comes before the range test: with 0 to 99, a typed 99.6 becomes 100 and is
      // refused instead of slipping through.
      if (whole) value = std::round(value);
      if (value >= range.lowest && value <= range.highest) return value;
      machine.printAt(row + 1, 1, refusal);
      refused = true;
      typed.clear();
    } else if (keyIn(key, "0123456789.-+") && typed.size() < kMaxTyped) {
      typed += key;
    }
  }
}

}  // namespace

double readNumber(Machine& machine, int row, int col, std::string_view prompt,
                  const std::function<void()>& on_esc) {
  return typedNumber(machine, row, col, prompt, on_esc, false, kAnyNumber,
                     std::string(kNotANumber));
}

double readNumber(Machine& machine, int row, int col, std::string_view prompt, NumberRange range,
                  const std::function<void()>& on_esc) {
  return typedNumber(machine, row, col, prompt, on_esc, false, range, rangeRefusal(range));
}

int readInteger(Machine& machine, int row, int col, std::string_view prompt,
                const std::function<void()>& on_esc) {
  return static_cast<int>(
      typedNumber(machine, row, col, prompt, on_esc, true, kInt16, std::string(kNotANumber)));
}

// The range must itself fit an int, since the value is cast without a further test.
int readInteger(Machine& machine, int row, int col, std::string_view prompt, NumberRange range,
                const std::function<void()>& on_esc) {
  return static_cast<int>(
      typedNumber(machine, row, col, prompt, on_esc, true, range, rangeRefusal(range)));
}

}  // namespace calc::parents
