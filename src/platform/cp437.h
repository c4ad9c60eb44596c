#pragma once

#include <string>
#include <string_view>

namespace calc {

// Code-page-437 bytes as UTF-8 text; code 0 becomes a blank.
std::string cp437ToUtf8(std::string_view bytes);

}  // namespace calc
