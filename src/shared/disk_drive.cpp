#include "shared/disk_drive.h"

#include <system_error>

#include "platform/disk_names.h"

namespace calc {

std::string startUpFileOf(std::string_view disk_name) {
  return disk_name == kFractionDisk ? "WAKEUP2.EXE" : "WAKEUP1.EXE";
}

std::string startUpFileBytes(std::string_view disk_name) {
  return "Calculia " + std::string(disk_name) + " start-up\r\n";
}

bool diskInDrive(const std::filesystem::path& data_root, std::string_view disk_name) {
  const std::filesystem::path folder = data_root / std::string(disk_name);
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(folder, ec))) return true;
  // A link in the disk's place is no disk: nothing is read or taken away through it.
  Folder disk(data_root, std::string(disk_name));
  const std::string start_up = startUpFileOf(disk_name);
  const auto bytes = disk.read(start_up);
  if (!bytes) return false;
  if (bytes->empty()) {
    disk.remove(start_up);
    return false;
  }
  return true;
}

}  // namespace calc
