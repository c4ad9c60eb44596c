#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/disk_names.h"
#include "platform/files.h"

namespace calc {

// The name a new diskette's MESS holds until the child's own is entered.
inline constexpr const char* kNewChildName = "FRIEND";

// Puts every file a new diskette has onto the disk folder where it is missing (disk_name is
// kWholeNumberDisk or kFractionDisk). Files that are there are left alone.
void prepareDisk(Folder& disk, std::string_view disk_name);
// Both disks of a new child in `folder` (disk1/ and disk2/, which must be there), with the
// child's name where each disk keeps it.
void prepareChildDisks(const std::filesystem::path& folder, std::string_view child_name);

// A typed name made fit to be a file name of the disk: letters and digits only, at most
// 8 of them; `fallback` when nothing is left.
std::string safeFileName(std::string_view typed, std::string_view fallback);

}  // namespace calc
