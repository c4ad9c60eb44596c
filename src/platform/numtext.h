#pragma once

#include <string>
#include <string_view>

namespace calc {

// A number as the programs print it: one leading blank when not negative, up to 7 significant
// digits, no trailing zeros, no zero before the point, E form beyond 7 digits.
std::string numText(double value);
// The same without the blank before a number that is not negative, as files and traces hold it.
std::string plainNumText(double value);
// The same for 8-byte reals, with up to 16 significant digits ("D" in the exponent).
std::string numTextDouble(double value);
// The last two digits of a whole number, a zero first below 10: "07" (dates as files show them).
std::string twoDigits(int n);
// The number at the start of a text (blanks anywhere ignored); 0 when there is none.
double numValue(std::string_view text);

}  // namespace calc
