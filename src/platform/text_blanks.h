#pragma once

#include <string>
#include <string_view>

namespace calc {

// The text followed by enough blanks to fill `width` characters; a longer text stays whole.
std::string leftAligned(std::string text, std::size_t width);
// The text after enough blanks to end at `width` characters; a longer text stays whole.
std::string rightAligned(std::string_view text, std::size_t width);
// A whole number's digits so aligned.
std::string rightAligned(long value, std::size_t width);
// The text without the blanks at either end.
std::string withoutOuterBlanks(std::string_view text);
// The text without the blanks at its end.
std::string withoutTrailingBlanks(std::string text);
// A fixed-length record field without what pads it: blanks, and the zero bytes of a record
// past the written ones.
std::string withoutTrailingPadding(std::string text);

}  // namespace calc
