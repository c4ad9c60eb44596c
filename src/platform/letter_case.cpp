/*
 * Converts and compares text one char at a time with the C library's case functions, so the result
 * keeps the input's length and follows the C locale in force.
 */
#include "platform/letter_case.h"

#include <algorithm>
#include <cctype>

namespace calc {

std::string lowerCase(std::string_view text) {
  std::string out(text);
  // tolower is defined only for unsigned char values and EOF, hence the unsigned char parameter.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string upperCase(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return out;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace calc
