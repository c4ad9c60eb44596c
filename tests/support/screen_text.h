#pragma once

#include <string>

#include "platform/machine.h"
#include "platform/screen.h"

namespace calc::test {

// The text rows of the screen as shown, each ending in a line feed.
inline std::string screenText(const Machine& machine) {
  std::string text;
  for (int row = 1; row <= Screen::kRows; ++row) text += machine.screen().rowText(row) + "\n";
  return text;
}

}  // namespace calc::test
