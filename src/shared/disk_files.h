#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calc {

// The files a disk of a child holds: the ones its programs write, by their exact names, and on
// the fraction disk the per-student results files (named by resultsFileName). A copy of a
// child's disks kept elsewhere (the school server) takes these and nothing else.
//
// The name the disk's programs give the file `name` (matched without regard to case), or
// nothing when the disk ("disk1" or "disk2") holds no such file. A results file keeps the name
// it was given.
std::optional<std::string> diskFileName(std::string_view disk, std::string_view name);

// Whether the file is made alike on every new disk and never changed by play (the start-up
// file, the pictures): a device makes it itself when it is missing.
bool madeAlikeOnEveryDisk(std::string_view disk, std::string_view name);

// The fixed files of a disk, without the results files.
const std::vector<std::string>& fixedDiskFiles(std::string_view disk);

}  // namespace calc
