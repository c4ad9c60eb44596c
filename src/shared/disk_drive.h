#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/disk_names.h"
#include "platform/files.h"

namespace calc {

// Both disks live side by side in the data root; a disk is in the drive while its folder holds
// its start-up program file (WAKEUP1.EXE on kWholeNumberDisk, WAKEUP2.EXE on kFractionDisk).
std::string startUpFileOf(std::string_view disk_name);
// The start-up file as a new diskette has it.
std::string startUpFileBytes(std::string_view disk_name);

// Whether the disk can be started: a disk never used yet is a new diskette, filled on its first
// start. Looking leaves nothing behind: an empty start-up file is no program and is taken away.
bool diskInDrive(const std::filesystem::path& data_root, std::string_view disk_name);

}  // namespace calc
