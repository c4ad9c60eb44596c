#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace calc::server {

// A class or pupil name as typed: blanks at either end taken off; then 1-30 characters, each
// a letter (of any alphabet), a digit, a blank, "-", "'" or ".". Nothing when it is not.
std::optional<std::string> checkedName(std::string_view typed);
inline constexpr std::size_t kLongestName = 30;

// The form two names are compared in: the same for names that differ only in case.
std::string nameKey(std::string_view name);

// The name as the disks keep it: code page 437 bytes, characters it lacks left out.
std::string diskName(std::string_view name);

}  // namespace calc::server
