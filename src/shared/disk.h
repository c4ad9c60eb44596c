#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"

namespace calc {

// Puts every file a new diskette has onto the disk folder where it is missing ("disk1" the
// whole-number disk, "disk2" the fraction disk). Files that are there are left alone.
void prepareDisk(const Folder& disk, std::string_view disk_name);

// A typed name made fit to be a file name of the disk: letters and digits only, at most
// 8 of them; `fallback` when nothing is left.
std::string safeFileName(std::string_view typed, std::string_view fallback);

}  // namespace calc
