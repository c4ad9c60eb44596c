#include "parents/input_line.h"

#include <cctype>
#include <cmath>
#include <string>

#include "parents/screen_routines.h"
#include "platform/numtext.h"

namespace calc::parents {

namespace {

constexpr std::size_t kMaxTyped = 12;
constexpr std::string_view kNotANumber = "PLEASE TYPE A NUMBER";

// A sign, digits and at most one point, with at least one digit.
bool isNumber(std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  bool digit = false;
  bool point = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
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

double typedNumber(Machine& machine, int row, int col, std::string_view prompt,
                   const std::function<void()>& on_esc, bool whole) {
  const std::string start = std::string(prompt) + "? ";
  std::string typed;
  bool refused = false;
  machine.clearKeys();
  for (;;) {
    machine.printAt(row, col, start + typed + "_ ");
    const std::string key = machine.waitKey();
    if (refused) {
      machine.printAt(row + 1, 1, std::string(kNotANumber.size(), ' '));
      refused = false;
    }
    if (key == kEscKey) {
      on_esc();
    } else if (key == kBackspaceKey) {
      if (!typed.empty()) typed.pop_back();
    } else if (key == kReturnKey) {
      machine.printAt(row, col, start + typed + "  ");
      const double value = isNumber(typed) ? numValue(typed) : NAN;
      if (!whole && !std::isnan(value)) return value;
      if (whole && std::round(value) >= -32768 && std::round(value) <= 32767) {
        return std::round(value);
      }
      machine.printAt(row + 1, 1, kNotANumber);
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
  return typedNumber(machine, row, col, prompt, on_esc, false);
}

int readInteger(Machine& machine, int row, int col, std::string_view prompt,
                const std::function<void()>& on_esc) {
  return static_cast<int>(typedNumber(machine, row, col, prompt, on_esc, true));
}

}  // namespace calc::parents
