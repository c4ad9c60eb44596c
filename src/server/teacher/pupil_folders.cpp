#include "server/teacher/pupil_folders.h"

#include <stdlib.h>

#include "platform/files.h"
#include "shared/children.h"

namespace calc::server {

namespace fs = std::filesystem;

PupilFolders::PupilFolders(Store& store, const std::vector<Pupil>& pupils) {
  std::string pattern = (fs::temp_directory_path() / "calculia-teacher-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return;
  root_ = pattern;
  for (const Pupil& pupil : pupils) {
    // Folders by the pupil's number: names from people never become paths.
    const fs::path folder = root_ / "children" / std::to_string(pupil.id);
    std::error_code ec;
    fs::create_directories(folder / "disk1", ec);
    fs::create_directories(folder / "disk2", ec);
    if (ec) return;
    for (const auto& [info, bytes] : store.filesWithBytes(pupil.id)) {
      // The store holds only the disks' own names (checked at every save), each on its disk.
      if ((info.disk != "disk1" && info.disk != "disk2") || info.name.empty() ||
          info.name.front() == '.' || info.name.find('/') != std::string::npos) {
        continue;
      }
      Folder disk(folder / info.disk);
      if (!disk.write(info.name, bytes)) return;
    }
    // Named as their disks name them, as `calculia classroom export` lays a class out.
    members_.push_back({pupil.id, Child{childNameIn(folder), folder}});
  }
  ok_ = true;
}

PupilFolders::~PupilFolders() {
  std::error_code ec;
  if (!root_.empty()) fs::remove_all(root_, ec);
}

std::vector<Child> PupilFolders::children() const {
  std::vector<Child> out;
  for (const ClassMember& member : members_) out.push_back(member.child);
  return out;
}

}  // namespace calc::server
