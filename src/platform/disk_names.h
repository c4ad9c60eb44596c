#pragma once

#include <string_view>

namespace calc {

// The folders of a child's two disks in a data root. The machine starts on the first.
inline constexpr std::string_view kWholeNumberDisk = "disk1";
inline constexpr std::string_view kFractionDisk = "disk2";

}  // namespace calc
