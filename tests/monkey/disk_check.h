#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace calc::monkey {

// Every file of the disk folders of a data root, the children's too: "disk1/NAME" or
// "children/FOLDER/disk1/NAME" to its bytes.
using DiskSnapshot = std::map<std::string, std::string>;
DiskSnapshot snapshotDisks(const std::filesystem::path& data_root);

// The files outside the disks that planted links point at, with their modes.
DiskSnapshot snapshotOutside(const std::filesystem::path& data_root);
// Each file of `before` that changed in bytes or mode, or went: "outside/NAME: ...".
std::vector<std::string> outsideChanges(const DiskSnapshot& before, const DiskSnapshot& after);

// What is wrong with a disk file as its reader would load it: line counts and number items of
// the per-fact and time-test files, whole records of the record files, an operation in
// chain.dat. Empty when the file is sound or of a kind not checked.
std::vector<std::string> fileFaults(std::string_view name, std::string_view bytes);

// The faults of every file that differs from `before` (new or rewritten), each "NAME: fault".
std::vector<std::string> rejectedFiles(const DiskSnapshot& before, const DiskSnapshot& after);

}  // namespace calc::monkey
