#include "shared/children.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "platform/letter_case.h"
#include "shared/data_files.h"
#include "shared/disk.h"
#include "shared/fractions/files.h"

namespace calc {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDiskNames[] = {"disk1", "disk2"};
constexpr std::size_t kMostFolderLength = 8;
constexpr int kMostTries = 1000;

bool isFolder(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool holdsDisks(const fs::path& folder) {
  return std::any_of(std::begin(kDiskNames), std::end(kDiskNames),
                     [&](std::string_view disk) { return isFolder(folder / disk); });
}

// Whether `parent` has an entry of that name in any case: names differ in more than case on
// every file system the data root may be on.
bool taken(const fs::path& parent, std::string_view name) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(parent, ec)) {
    if (lowerCase(entry.path().filename().string()) == lowerCase(name)) return true;
  }
  return false;
}

// `base`, or base with a number that makes it a new name in `parent`, kept to `most` characters;
// empty when no such name is found.
std::string freeName(const fs::path& parent, const std::string& base, std::size_t most) {
  for (int n = 1; n <= kMostTries; ++n) {
    const std::string number = n == 1 ? "" : std::to_string(n);
    const std::string name = base.substr(0, most - number.size()) + number;
    if (!taken(parent, name)) return name;
  }
  return {};
}

// Moves the data root's own disk pair into `target`, all or nothing.
bool movePairInto(const fs::path& data_root, const fs::path& target, std::string& error) {
  std::error_code ec;
  fs::create_directories(target, ec);
  if (ec) {
    error = "COULD NOT MAKE " + target.filename().string() + ": " + ec.message();
    return false;
  }
  std::vector<std::string_view> moved;
  for (std::string_view disk : kDiskNames) {
    if (!isFolder(data_root / disk)) continue;
    fs::rename(data_root / disk, target / disk, ec);
    if (ec) {
      error = "COULD NOT MOVE " + std::string(disk) + ": " + ec.message();
      std::error_code back;
      for (std::string_view done : moved) fs::rename(target / done, data_root / done, back);
      return false;
    }
    moved.push_back(disk);
  }
  return true;
}

std::string folderNameFor(const std::string& name) {
  return safeFileName(name, "CHILD");
}

}  // namespace

std::string childNameIn(const fs::path& folder) {
  const Folder whole_number_disk(folder / "disk1");
  if (whole_number_disk.state("MESS") == FileState::Readable) {
    const std::string name = readChildName(whole_number_disk);
    if (!name.empty()) return name;
  }
  const Folder fraction_disk(folder / "disk2");
  if (fraction_disk.state(kNameFile) == FileState::Readable) {
    std::string name = readNameRecord(fraction_disk);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (!name.empty()) return name.substr(0, kMostFolderLength);
  }
  return folder.filename().string();
}

std::vector<Child> listChildren(const fs::path& data_root) {
  std::vector<Child> children;
  if (holdsDisks(data_root)) children.push_back({childNameIn(data_root), data_root});
  std::vector<fs::path> folders;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(data_root / "children", ec)) {
    if (isFolder(entry.path())) folders.push_back(entry.path());
  }
  std::sort(folders.begin(), folders.end());
  for (const fs::path& folder : folders) children.push_back({childNameIn(folder), folder});
  return children;
}

const Child* findChild(const std::vector<Child>& children, std::string_view name) {
  for (const Child& child : children) {
    if (lowerCase(child.name) == lowerCase(name)) return &child;
  }
  for (const Child& child : children) {
    if (lowerCase(child.folder.filename().string()) == lowerCase(name)) return &child;
  }
  return nullptr;
}

ChildChange addChild(const fs::path& data_root, std::string_view typed_name) {
  ChildChange change;
  const std::string name = safeFileName(typed_name, "");
  if (name.empty()) {
    change.error = "A NAME NEEDS LETTERS OR DIGITS";
    return change;
  }
  for (const Child& child : listChildren(data_root)) {
    if (lowerCase(child.name) == lowerCase(name)) {
      change.error = child.name + " IS ON THE LIST ALREADY";
      return change;
    }
  }
  const fs::path children_folder = data_root / "children";
  std::error_code ec;
  fs::create_directories(children_folder, ec);
  if (holdsDisks(data_root)) {
    const std::string first =
        freeName(children_folder, folderNameFor(childNameIn(data_root)), kMostFolderLength);
    if (first.empty() || !movePairInto(data_root, children_folder / first, change.error)) {
      if (change.error.empty()) change.error = "NO FOLDER NAME IS FREE";
      return change;
    }
  }
  const std::string folder_name = freeName(children_folder, name, kMostFolderLength);
  if (folder_name.empty()) {
    change.error = "NO FOLDER NAME IS FREE";
    return change;
  }
  const fs::path folder = children_folder / folder_name;
  for (std::string_view disk : kDiskNames) {
    fs::create_directories(folder / disk, ec);
    if (ec) {
      change.error = "COULD NOT MAKE " + folder_name + ": " + ec.message();
      return change;
    }
  }
  prepareChildDisks(folder, name);
  change.ok = true;
  change.child = {childNameIn(folder), folder};
  return change;
}

ChildChange removeChild(const fs::path& data_root, const Child& child) {
  ChildChange change;
  change.child = child;
  const fs::path removed = data_root / "removed";
  std::error_code ec;
  fs::create_directories(removed, ec);
  const bool own_pair = child.folder == data_root;
  const std::string base = own_pair ? folderNameFor(child.name) : child.folder.filename().string();
  const std::string name = freeName(removed, base, base.size() + 4);
  if (name.empty()) {
    change.error = "NO FOLDER NAME IS FREE";
    return change;
  }
  if (own_pair) {
    change.ok = movePairInto(data_root, removed / name, change.error);
    return change;
  }
  fs::rename(child.folder, removed / name, ec);
  if (ec) {
    change.error = "COULD NOT MOVE " + child.folder.filename().string() + ": " + ec.message();
    return change;
  }
  change.ok = true;
  return change;
}

}  // namespace calc
