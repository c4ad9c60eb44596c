/*
 * Turns numbers into the text the programs print, and reads numbers back from text. Printing goes
 * through format, which gets rounded digits and a decimal exponent from significant and then picks
 * a fixed or an exponent layout. numValue goes the other way and takes both E and D as exponent
 * letters. No state is kept between calls.
 */
#include "platform/numtext.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace calc {

namespace {

// value rounded to `digits` significant digits: its digit string without trailing zeros and the
// decimal exponent of its first digit.
void significant(double value, int digits, std::string& mantissa, int& exponent) {
  char buffer[64];
  // The C library does the rounding: 1234.5 at 7 digits prints as "1.234500e+03", which leaves the
  // mantissa "12345" and the exponent 3.
  std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
  const std::string text(buffer);
  const auto e_at = text.find('e');
  mantissa.clear();
  for (std::size_t i = 0; i < e_at; ++i) {
    if (text[i] != '.') mantissa += text[i];
  }
  while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
  exponent = std::stoi(text.substr(e_at + 1));
}

std::string format(double value, int digits, char exponent_letter) {
  // Infinities and NaN have no digits to lay out, so they print like zero.
  if (value == 0 || !std::isfinite(value)) return " 0";
  std::string out = value < 0 ? "-" : " ";
  std::string mantissa;
  int exponent = 0;
  significant(std::fabs(value), digits, mantissa, exponent);
  const int count = static_cast<int>(mantissa.size());
  // Fixed layout is used only when the digits after the point, or the whole part, fit in `digits`.
  // At 7 digits .00123 needs 2 zeros and 3 digits, so it stays fixed; .001234567 needs 2 and 7, so
  // it becomes 1.234567E-03.
  const bool fixed = exponent >= 0 ? exponent < digits : (-exponent - 1 + count) <= digits;
  if (fixed && exponent >= 0) {
    out += mantissa.substr(0, std::min(count, exponent + 1));
    // Puts back zeros that significant cut: 1200 arrives as "12" with exponent 3 and needs two
    // more.
    if (count < exponent + 1) out += std::string(exponent + 1 - count, '0');
    if (count > exponent + 1) out += "." + mantissa.substr(exponent + 1);
    return out;
  }
  if (fixed) return out + "." + std::string(-exponent - 1, '0') + mantissa;
  out += mantissa.substr(0, 1);
  if (count > 1) out += "." + mantissa.substr(1);
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%c%c%02d", exponent_letter, exponent < 0 ? '-' : '+',
                std::abs(exponent));
  return out + buffer;
}

}  // namespace

std::string numText(double value) {
  // Narrowing to float first gives the digits a 4-byte real would hold.
  return format(static_cast<double>(static_cast<float>(value)), 7, 'E');
}

std::string plainNumText(double value) {
  std::string text = numText(value);
  if (text.front() == ' ') text.erase(0, 1);
  return text;
}

std::string numTextDouble(double value) {
  return format(value, 16, 'D');
}

std::string twoDigits(int n) {
  // n must not be negative, as its remainders would then fall below '0'.
  return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10);
}

double numValue(std::string_view text) {
  std::string compact;
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\n') compact += c;
  }
  std::size_t at = 0;
  std::string number;
  if (at < compact.size() && (compact[at] == '-' || compact[at] == '+')) number += compact[at++];
  bool any_digit = false;
  while (at < compact.size() && std::isdigit(static_cast<unsigned char>(compact[at]))) {
    number += compact[at++];
    any_digit = true;
  }
  if (at < compact.size() && compact[at] == '.') {
    number += compact[at++];
    while (at < compact.size() && std::isdigit(static_cast<unsigned char>(compact[at]))) {
      number += compact[at++];
      any_digit = true;
    }
  }
  // A lone sign or point holds no digit and counts as no number.
  if (!any_digit) return 0;
  if (at < compact.size() &&
      (compact[at] == 'E' || compact[at] == 'e' || compact[at] == 'D' || compact[at] == 'd')) {
    // strtod does not know D as an exponent letter, so either letter becomes "e".
    std::string exponent = "e";
    std::size_t e_at = at + 1;
    if (e_at < compact.size() && (compact[e_at] == '-' || compact[e_at] == '+')) {
      exponent += compact[e_at++];
    }
    bool exponent_digits = false;
    while (e_at < compact.size() && std::isdigit(static_cast<unsigned char>(compact[e_at]))) {
      exponent += compact[e_at++];
      exponent_digits = true;
    }
    // A letter without digits after it is left out: "5E+" reads as 5.
    if (exponent_digits) number += exponent;
  }
  return std::strtod(number.c_str(), nullptr);
}

}  // namespace calc
