#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_lock.h"

namespace calc {

// The children of one install. Each child has a folder holding their own disk1/ and disk2/.
// A single child's disks may still be the data root's own disk1/ and disk2/ (as one child's
// install always was); they move into children/NAME/ when a second child is added.
// children/ and removed/ are folders of the data root; children.txt there keeps the order in
// which the children were added.
struct Child {
  std::string name;              // as the child's own files give it
  std::filesystem::path folder;  // holds disk1/ and disk2/
};

// The lock file of a child's disks, in the child's folder (in the data root for its own pair).
inline constexpr const char* kInUseFile = "calculia.lock";
// The file of the data root that lists the children's folders in the order they were added.
inline constexpr const char* kChildOrderFile = "children.txt";

// The children in the order they were added; the data root's own disk pair, when there is
// one, comes first, and folders the order file does not name come last, by name. An install
// never started has none.
std::vector<Child> listChildren(const std::filesystem::path& data_root);

// The child of that name or folder name (any case); nullptr when there is none.
const Child* findChild(const std::vector<Child>& children, std::string_view name);

// The name the child's files give: the whole-number disk's MESS, else the fraction disk's
// "name", else the folder's name. Reading makes no file, and follows no link.
std::string childNameIn(const std::filesystem::path& folder);

// Keeps the disks of the child in `folder` to this program while the lock is held; Busy while
// another program has them open.
FileLock lockChildDisks(const std::filesystem::path& folder);
// Why the disks may not be opened with that lock on `file` (a lock file of the data folder):
// "calculia.lock IS NOT A PLAIN FILE: LEFT ALONE" for a planted link, "CALCULIA.LOCK IS
// READ-ONLY: SEE THE README" for a file that another account made read-only; empty otherwise.
std::string lockFault(const FileLock& lock, std::string_view file);
// Finishes a move of the data root's own pair that a program ended in the middle of, so that
// the two disks are together again; for the start of a program, before it picks a child.
void finishPairMove(const std::filesystem::path& data_root);
// Whether `folder` (locked a moment ago) still holds that child's disks: another program may
// have moved or removed them just before, or be moving them now.
bool childStillIn(const std::filesystem::path& data_root, const std::filesystem::path& folder);
// "ANN IS PLAYING ON ANOTHER COMPUTER OR WINDOW".
std::string playingElsewhere(std::string_view name);

struct ChildChange {
  bool ok = false;
  std::string error;  // why not, for the screen and standard error
  Child child;
  // When the disks of the child playing in this program moved: their new folder and, when
  // the lock had to be taken anew there, the lock to hold from now on.
  std::optional<std::filesystem::path> playing_here_moved;
  FileLock playing_here_lock;
};

// `playing_here` below is the folder of the child whose disks this program has open (empty
// when none): a change never waits for this program's own lock, and never takes that child's
// disks away from under it. Every other child's disks change only while no program has them.

// Adds a child of the typed name, kept to letters and digits, at most 8, with a new disk pair
// that has their name on both disks. The data root's own disk pair is first moved into a
// folder of its own, untouched.
ChildChange addChild(const std::filesystem::path& data_root, std::string_view typed_name,
                     const std::filesystem::path& playing_here = {});
// Moves the child's folder into removed/; nothing is deleted.
ChildChange removeChild(const std::filesystem::path& data_root, const Child& child,
                        const std::filesystem::path& playing_here = {});
// Gives the child's folder a new name (letters and digits, at most 8): the name `--child` and
// the export know them by. The data root's own pair moves into a folder of that name.
ChildChange renameChildFolder(const std::filesystem::path& data_root, const Child& child,
                              std::string_view typed_name,
                              const std::filesystem::path& playing_here = {});

}  // namespace calc
