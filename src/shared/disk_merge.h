#pragma once

#include <string>
#include <string_view>

#include "platform/disk_names.h"

namespace calc {

// One file of a child's disk that two devices changed from the same starting copy: what the
// server holds now (`server`) and what a device sends (`device`), both grown from `base`.
// `disk` is kWholeNumberDisk or kFractionDisk, `name` the file's name on that disk. The answer
// keeps what both sides added, so a child's answers on either device are never lost.
std::string mergeDiskFile(std::string_view disk, std::string_view name, std::string_view base,
                          std::string_view server, std::string_view device);

}  // namespace calc
