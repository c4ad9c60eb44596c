#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace calc {

// The children of one install. Each child has a folder holding their own disk1/ and disk2/.
// A single child's disks may still be the data root's own disk1/ and disk2/ (as one child's
// install always was); they move into children/NAME/ when a second child is added.
// children/ and removed/ are folders of the data root.
struct Child {
  std::string name;              // as the child's own files give it
  std::filesystem::path folder;  // holds disk1/ and disk2/
};

// The children in the order of their folder names; the data root's own disk pair, when there
// is one, comes first. An install never started has none.
std::vector<Child> listChildren(const std::filesystem::path& data_root);

// The child of that name or folder name (any case); nullptr when there is none.
const Child* findChild(const std::vector<Child>& children, std::string_view name);

// The name the child's files give: the whole-number disk's MESS, else the fraction disk's
// "name", else the folder's name. Reading makes no file.
std::string childNameIn(const std::filesystem::path& folder);

struct ChildChange {
  bool ok = false;
  std::string error;  // why not, for the screen and standard error
  Child child;
};

// Adds a child of the typed name, kept to letters and digits, at most 8, with a new disk pair
// that has their name on both disks. The data root's own disk pair is first moved into a
// folder of its own, untouched.
ChildChange addChild(const std::filesystem::path& data_root, std::string_view typed_name);
// Moves the child's folder into removed/; nothing is deleted.
ChildChange removeChild(const std::filesystem::path& data_root, const Child& child);

}  // namespace calc
