#pragma once

#include <string>
#include <string_view>

namespace calc {

// Names of files, programs and children are matched without regard to case (ASCII letters).
std::string lowerCase(std::string_view text);
std::string upperCase(std::string_view text);
bool sameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace calc
