#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace calc {

// Code-page-437 bytes as UTF-8 text; code 0 becomes a blank.
std::string cp437ToUtf8(std::string_view bytes);

// UTF-8 text as code-page-437 bytes: ASCII as it is, other characters as the code page's byte
// for them, characters it has no byte for left out. nullopt when the text is not UTF-8; a
// character cut off at the very end (a field cut to its length) is left out too.
std::optional<std::string> utf8ToCp437(std::string_view text);

// Whether a code-page-437 byte is a letter: A-Z, a-z and the accented ones (128-154, 160-165
// and 225).
bool isCp437Letter(unsigned char code);
// The capital of a code-page-437 letter where the code page has one (e with diaeresis has
// none and stays).
unsigned char cp437Upper(unsigned char code);

}  // namespace calc
