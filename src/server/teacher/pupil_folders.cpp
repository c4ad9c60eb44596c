#include "server/teacher/pupil_folders.h"

#include <stdlib.h>

#include <fstream>
#include <set>

#include "platform/disk_names.h"
#include "platform/letter_case.h"
#include "shared/children.h"

namespace calc::server {

namespace fs = std::filesystem;

namespace {

// The files the class table and the hardest facts read.
bool readForClassTable(const std::string& disk, const std::string& name) {
  static const std::set<std::string> kWholeNumber = {"history.csv", "mess",     "plusdat",
                                                     "minus.dat",   "mult.dat", "div.dat"};
  const std::string key = lowerCase(name);
  if (disk == kWholeNumberDisk) return kWholeNumber.count(key) > 0;
  // The fraction disk's history, its name and the students' results files (names without a
  // dot), but its other settings.
  return key == "history.csv" || key == "name" ||
         (key.find('.') == std::string::npos && key != "sound" && key != "carstuff");
}

}  // namespace

PupilFolders::PupilFolders(Store& store, const std::vector<Pupil>& pupils, Reads reads) {
  std::string pattern = (fs::temp_directory_path() / "calculia-teacher-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return;
  root_ = pattern;
  for (const Pupil& pupil : pupils) {
    // Folders by the pupil's number: names from people never become paths.
    const fs::path folder = root_ / "children" / std::to_string(pupil.id);
    std::error_code ec;
    fs::create_directories(folder / kWholeNumberDisk, ec);
    fs::create_directories(folder / kFractionDisk, ec);
    if (ec) return;
    for (const auto& [info, bytes] : store.filesWithBytes(pupil.id)) {
      // The store holds only the disks' own names (checked at every save), each on its disk.
      if ((info.disk != kWholeNumberDisk && info.disk != kFractionDisk) || info.name.empty() ||
          info.name.front() == '.' || info.name.find('/') != std::string::npos) {
        continue;
      }
      if (reads == Reads::ClassTable && !readForClassTable(info.disk, info.name)) continue;
      // A scratch copy, read once and gone: written plainly, without the flushes that keep a
      // disk whole through a power cut.
      std::ofstream out(folder / info.disk / info.name, std::ios::binary | std::ios::trunc);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      if (!out) return;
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
