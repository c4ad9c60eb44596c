#include "shared/children.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/disk_names.h"
#include "platform/letter_case.h"
#include "platform/open_folder.h"
#include "platform/text_blanks.h"
#include "shared/data_files.h"
#include "shared/disk.h"
#include "shared/fractions/files.h"

namespace calc {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDiskNames[] = {kWholeNumberDisk, kFractionDisk};
constexpr std::size_t kMostFolderLength = 8;
constexpr int kMostTries = 1000;
// Held for the moment a change of the list takes, so two programs changing it at once keep
// each other's changes.
constexpr const char* kListLockFile = "children.lock";
// Names where the data root's pair is going while it moves, until both disks are there.
constexpr const char* kPairMoveFile = "pair-move.txt";

// A link is never taken for a folder: another account may have planted it.
bool isFolder(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(fs::symlink_status(path, ec));
}

bool holdsDisks(const fs::path& folder) {
  return std::any_of(std::begin(kDiskNames), std::end(kDiskNames),
                     [&](std::string_view disk) { return isFolder(folder / disk); });
}

bool sameFolder(const fs::path& a, const fs::path& b) {
  return !a.empty() && !b.empty() && a.lexically_normal() == b.lexically_normal();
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

// Renames a folder and flushes the folders it left and arrived in, so the move is on the disk.
void moveFolder(const fs::path& from, const fs::path& to, std::error_code& ec) {
  fs::rename(from, to, ec);
  if (ec) return;
  for (const fs::path& parent : {from.parent_path(), to.parent_path()}) {
    const OpenedFolder opened = openFolderBelow(parent, {}, false);
    if (opened.folder.isOpen()) flushFolder(opened.folder.fd());
  }
}

bool isSafeFolderName(std::string_view name) {
  return !name.empty() && name.size() <= kMostFolderLength + 4 &&
         std::all_of(name.begin(), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// The folder a half-done move of the data root's pair goes to, as its file names it
// ("children/NAME" or "removed/NAME"); empty when no move is under way or the file names none.
fs::path pairMoveTarget(const fs::path& data_root) {
  const auto bytes = Folder(data_root).read(kPairMoveFile);
  if (!bytes) return {};
  const std::string line = bytes->substr(0, bytes->find('\n'));
  const std::size_t slash = line.find('/');
  if (slash == std::string::npos) return {};
  const std::string parent = line.substr(0, slash);
  const std::string name = line.substr(slash + 1);
  if ((parent != "children" && parent != "removed") || !isSafeFolderName(name)) return {};
  return fs::path(parent) / name;
}

// Moves the disks still in the data root into `target` (below it); false with errno when one
// could not be moved.
bool moveDisksInto(const fs::path& data_root, const fs::path& target, bool make,
                   std::vector<std::string_view>& moved) {
  OpenedFolder from = openFolderBelow(data_root, {}, false);
  OpenedFolder to = openFolderBelow(data_root, target, make);
  if (!from.folder.isOpen() || !to.folder.isOpen()) {
    errno = to.link.empty() ? (from.folder.isOpen() ? to.error : from.error) : ELOOP;
    return false;
  }
  for (std::string_view disk : kDiskNames) {
    const std::string name(disk);
    if (entryKind(from.folder.fd(), name) != EntryKind::Folder ||
        entryKind(to.folder.fd(), name) != EntryKind::Missing) {
      continue;
    }
    if (::renameat(from.folder.fd(), name.c_str(), to.folder.fd(), name.c_str()) != 0) {
      return false;
    }
    moved.push_back(disk);
    flushFolder(to.folder.fd());
    flushFolder(from.folder.fd());
  }
  return true;
}

// Moves the data root's own disk pair into `target` (below the data root), all or nothing.
// The two disks move one after the other, so the move is written down first: a move cut
// short is finished at the next start.
bool movePairInto(const fs::path& data_root, const fs::path& target, std::string& error) {
  Folder root(data_root);
  if (!root.write(kPairMoveFile, target.generic_string() + "\n")) {
    error = "COULD NOT SAVE " + std::string(kPairMoveFile);
    return false;
  }
  std::vector<std::string_view> moved;
  if (!moveDisksInto(data_root, target, true, moved)) {
    const std::string why = std::strerror(errno);
    error = "COULD NOT MOVE THE DISKS TO " + target.filename().string() + ": " + why;
    std::error_code back;
    for (std::string_view done : moved) {
      moveFolder(data_root / target / done, data_root / done, back);
    }
    root.remove(kPairMoveFile);
    return false;
  }
  root.remove(kPairMoveFile);
  return true;
}

std::string folderNameFor(const std::string& name) {
  return safeFileName(name, "CHILD");
}

// The folder names of children/, one a line, in the order the children were added.
std::vector<std::string> readOrder(const fs::path& data_root) {
  std::vector<std::string> order;
  const auto bytes = Folder(data_root).read(kChildOrderFile);
  if (!bytes) return order;
  TextReader reader(*bytes);
  while (!reader.eof()) {
    std::string line = reader.line();
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (!line.empty()) order.push_back(line);
  }
  return order;
}

void writeOrder(const fs::path& data_root, const std::vector<std::string>& order) {
  std::string bytes;
  for (const std::string& name : order) bytes += name + "\n";
  Folder(data_root).write(kChildOrderFile, bytes);
}

// The order as the folders of children/ have it now, with the changes made.
void changeOrder(const fs::path& data_root, std::string_view gone, std::string_view added) {
  std::vector<std::string> order;
  for (const Child& child : listChildren(data_root)) {
    if (child.folder == data_root) continue;
    const std::string name = child.folder.filename().string();
    if (name != gone && name != added) order.push_back(name);
  }
  if (!added.empty()) order.emplace_back(added);
  writeOrder(data_root, order);
}

// Names in the order a person reads them: any case alike, and the numbers in them by their
// value, so K2 comes before K10.
bool readsBefore(std::string_view a, std::string_view b) {
  const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (digit(a[i]) && digit(b[j])) {
      const std::size_t a_end = a.find_first_not_of("0123456789", i);
      const std::size_t b_end = b.find_first_not_of("0123456789", j);
      std::string_view a_number = a.substr(i, a_end == std::string_view::npos ? a.npos : a_end - i);
      std::string_view b_number = b.substr(j, b_end == std::string_view::npos ? b.npos : b_end - j);
      while (a_number.size() > 1 && a_number.front() == '0') a_number.remove_prefix(1);
      while (b_number.size() > 1 && b_number.front() == '0') b_number.remove_prefix(1);
      if (a_number.size() != b_number.size()) return a_number.size() < b_number.size();
      if (a_number != b_number) return a_number < b_number;
      i = a_end == std::string_view::npos ? a.size() : a_end;
      j = b_end == std::string_view::npos ? b.size() : b_end;
      continue;
    }
    const char a_char = static_cast<char>(std::tolower(static_cast<unsigned char>(a[i])));
    const char b_char = static_cast<char>(std::tolower(static_cast<unsigned char>(b[j])));
    if (a_char != b_char) return a_char < b_char;
    ++i;
    ++j;
  }
  return a.size() - i < b.size() - j;
}

FileLock lockList(const fs::path& data_root) {
  return FileLock::await(data_root, kListLockFile);
}

// Why a change of the list may not go on with this lock; empty when it may.
std::string listLockFault(const FileLock& lock) {
  return lockFault(lock, kListLockFile);
}

// Takes the child's lock unless this program has their disks: a change never comes between
// another program and the disks it has open.
bool lockUnlessHere(const Child& child, const fs::path& playing_here, FileLock& lock,
                    std::string& error) {
  if (sameFolder(child.folder, playing_here)) return true;
  lock = lockChildDisks(child.folder);
  error = lockFault(lock, kInUseFile);
  if (lock.state() == FileLock::State::Busy) error = playingElsewhere(child.name);
  return error.empty();
}

// Moves the data root's own pair into children/`name`; the change tells where, with a lock on
// the new folder for the program that plays on them.
bool moveOwnPair(const fs::path& data_root, const std::string& name, const fs::path& playing_here,
                 ChildChange& change) {
  const fs::path target = data_root / "children" / name;
  std::error_code ec;
  fs::create_directories(target, ec);
  // Locked before the disks arrive, so no other program opens them in their new place first.
  FileLock moved_lock = lockChildDisks(target);
  if (!movePairInto(data_root, fs::path("children") / name, change.error)) return false;
  if (sameFolder(playing_here, data_root)) {
    change.playing_here_moved = target;
    change.playing_here_lock = std::move(moved_lock);
  }
  return true;
}

}  // namespace

std::string childNameIn(const fs::path& folder) {
  const Folder whole_number_disk(folder, kWholeNumberDisk);
  if (whole_number_disk.state("MESS") == FileState::Readable) {
    const std::string name = childNameOf(whole_number_disk);
    if (!name.empty()) return name;
  }
  const Folder fraction_disk(folder, kFractionDisk);
  if (fraction_disk.state(kNameFile) == FileState::Readable) {
    const std::string name =
        withoutTrailingBlanks(readNameRecord(RecordView(fraction_disk, kNameFile, kNameLength)));
    if (!name.empty()) return name.substr(0, kMostFolderLength);
  }
  return folder.filename().string();
}

std::vector<Child> listChildren(const fs::path& data_root) {
  std::vector<Child> children;
  if (holdsDisks(data_root)) children.push_back({childNameIn(data_root), data_root});
  std::vector<Child> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(data_root / "children", ec)) {
    if (isFolder(entry.path())) found.push_back({childNameIn(entry.path()), entry.path()});
  }
  for (const std::string& name : readOrder(data_root)) {
    const auto at = std::find_if(found.begin(), found.end(), [&](const Child& child) {
      return child.folder.filename() == name;
    });
    if (at == found.end()) continue;
    children.push_back(std::move(*at));
    found.erase(at);
  }
  std::sort(found.begin(), found.end(), [](const Child& a, const Child& b) {
    if (readsBefore(a.name, b.name)) return true;
    if (readsBefore(b.name, a.name)) return false;
    return a.folder < b.folder;
  });
  for (Child& child : found) children.push_back(std::move(child));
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

FileLock lockChildDisks(const fs::path& folder) {
  // A child's folder of children/ or removed/ is opened from the data root, link by link.
  const fs::path parent = folder.parent_path();
  if (parent.filename() == "children" || parent.filename() == "removed") {
    return FileLock::take(parent.parent_path(), parent.filename() / folder.filename() / kInUseFile);
  }
  return FileLock::take(folder, kInUseFile);
}

std::string lockFault(const FileLock& lock, std::string_view file) {
  if (lock.state() == FileLock::State::Planted) return linkNotice(file);
  if (lock.state() == FileLock::State::ReadOnly) {
    return upperCase(file) + " IS READ-ONLY: SEE THE README";
  }
  return {};
}

void finishPairMove(const fs::path& data_root) {
  if (Folder(data_root).state(kPairMoveFile) == FileState::Missing) return;
  const FileLock list_lock = lockList(data_root);
  if (!listLockFault(list_lock).empty()) return;
  const fs::path target = pairMoveTarget(data_root);
  // Nobody may play the pair meanwhile; a program that does is left to it.
  const FileLock pair_lock = lockChildDisks(data_root);
  if (pair_lock.state() == FileLock::State::Busy) return;
  std::vector<std::string_view> moved;
  if (!target.empty() && isFolder(data_root / target) &&
      !moveDisksInto(data_root, target, false, moved)) {
    return;
  }
  Folder(data_root).remove(kPairMoveFile);
}

bool childStillIn(const fs::path& data_root, const fs::path& folder) {
  // A pair on its way from the data root is in neither place until it is all there.
  const fs::path moving = pairMoveTarget(data_root);
  if (!moving.empty() &&
      (sameFolder(folder, data_root) || sameFolder(folder, data_root / moving))) {
    return false;
  }
  if (sameFolder(folder, data_root)) {
    // A new install's disks are made on its first start; a second child takes them away.
    return holdsDisks(data_root) || listChildren(data_root).empty();
  }
  return holdsDisks(folder);
}

std::string playingElsewhere(std::string_view name) {
  return upperCase(name) + " IS PLAYING ON ANOTHER COMPUTER OR WINDOW";
}

ChildChange addChild(const fs::path& data_root, std::string_view typed_name,
                     const fs::path& playing_here) {
  ChildChange change;
  const std::string name = safeFileName(typed_name, "");
  if (name.empty()) {
    change.error = "A NAME NEEDS LETTERS OR DIGITS";
    return change;
  }
  const FileLock list_lock = lockList(data_root);
  change.error = listLockFault(list_lock);
  if (!change.error.empty()) return change;
  for (const Child& child : listChildren(data_root)) {
    if (lowerCase(child.name) == lowerCase(name)) {
      change.error = child.name + " IS ON THE LIST ALREADY";
      return change;
    }
  }
  const fs::path children_folder = data_root / "children";
  std::error_code ec;
  if (holdsDisks(data_root)) {
    const Child first{childNameIn(data_root), data_root};
    FileLock first_lock;
    if (!lockUnlessHere(first, playing_here, first_lock, change.error)) return change;
    const std::string first_folder =
        freeName(children_folder, folderNameFor(first.name), kMostFolderLength);
    if (first_folder.empty()) {
      change.error = "NO FOLDER NAME IS FREE";
      return change;
    }
    if (!moveOwnPair(data_root, first_folder, playing_here, change)) return change;
    changeOrder(data_root, "", first_folder);
  }
  fs::create_directories(children_folder, ec);
  if (!isFolder(children_folder)) {
    change.error = linkNotice("children");
    return change;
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
  changeOrder(data_root, "", folder_name);
  change.ok = true;
  change.child = {childNameIn(folder), folder};
  return change;
}

ChildChange removeChild(const fs::path& data_root, const Child& child,
                        const fs::path& playing_here) {
  ChildChange change;
  change.child = child;
  if (sameFolder(child.folder, playing_here)) {
    change.error = upperCase(child.name) + " PLAYS IN THIS WINDOW";
    return change;
  }
  const FileLock list_lock = lockList(data_root);
  change.error = listLockFault(list_lock);
  if (!change.error.empty()) return change;
  FileLock child_lock;
  if (!lockUnlessHere(child, playing_here, child_lock, change.error)) return change;
  const fs::path removed = data_root / "removed";
  std::error_code ec;
  fs::create_directories(removed, ec);
  if (!isFolder(removed)) {
    change.error = linkNotice("removed");
    return change;
  }
  const bool own_pair = child.folder == data_root;
  const std::string base = own_pair ? folderNameFor(child.name) : child.folder.filename().string();
  const std::string name = freeName(removed, base, base.size() + 4);
  if (name.empty()) {
    change.error = "NO FOLDER NAME IS FREE";
    return change;
  }
  if (own_pair) {
    change.ok = movePairInto(data_root, fs::path("removed") / name, change.error);
    return change;
  }
  moveFolder(child.folder, removed / name, ec);
  if (ec) {
    change.error = "COULD NOT MOVE " + child.folder.filename().string() + ": " + ec.message();
    return change;
  }
  changeOrder(data_root, child.folder.filename().string(), "");
  change.ok = true;
  return change;
}

ChildChange renameChildFolder(const fs::path& data_root, const Child& child,
                              std::string_view typed_name, const fs::path& playing_here) {
  ChildChange change;
  change.child = child;
  const std::string name = safeFileName(typed_name, "");
  if (name.empty()) {
    change.error = "A NAME NEEDS LETTERS OR DIGITS";
    return change;
  }
  const FileLock list_lock = lockList(data_root);
  change.error = listLockFault(list_lock);
  if (!change.error.empty()) return change;
  const fs::path children_folder = data_root / "children";
  const std::string old_name = child.folder == data_root ? "" : child.folder.filename().string();
  if (old_name == name) {
    change.error = "THE FOLDER IS " + name + " ALREADY";
    return change;
  }
  // Only a change of case may keep a name that is taken: it is the child's own folder.
  if (taken(children_folder, name) && lowerCase(old_name) != lowerCase(name)) {
    change.error = "A FOLDER " + name + " IS THERE ALREADY";
    return change;
  }
  FileLock child_lock;
  if (!lockUnlessHere(child, playing_here, child_lock, change.error)) return change;
  std::error_code ec;
  fs::create_directories(children_folder, ec);
  if (!isFolder(children_folder)) {
    change.error = linkNotice("children");
    return change;
  }
  const fs::path folder = children_folder / name;
  if (child.folder == data_root) {
    if (!moveOwnPair(data_root, name, playing_here, change)) return change;
  } else {
    moveFolder(child.folder, folder, ec);
    if (ec) {
      change.error = "COULD NOT RENAME " + old_name + ": " + ec.message();
      return change;
    }
    // The lock stays with its file, which moved with the folder.
    if (sameFolder(child.folder, playing_here)) change.playing_here_moved = folder;
  }
  std::vector<std::string> order = readOrder(data_root);
  std::replace(order.begin(), order.end(), old_name, name);
  if (std::find(order.begin(), order.end(), name) == order.end()) order.push_back(name);
  writeOrder(data_root, order);
  change.ok = true;
  change.child = {childNameIn(folder), folder};
  return change;
}

}  // namespace calc
