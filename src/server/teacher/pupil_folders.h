#pragma once

#include <filesystem>
#include <vector>

#include "server/store/store.h"
#include "server/teacher/summaries.h"

namespace calc::server {

// Pupils' disks laid out in a scratch folder as a data folder's children are, for the shared
// readers, which read folders; the folder goes when this does. The summaries read only.
class PupilFolders {
 public:
  // What is to be read: the class table and the hardest facts need only the histories, the
  // names, the per-fact files and the fraction results; a pupil's page and the export need all.
  enum class Reads { ClassTable, Everything };
  PupilFolders(Store& store, const std::vector<Pupil>& pupils, Reads reads = Reads::Everything);
  ~PupilFolders();
  PupilFolders(const PupilFolders&) = delete;
  PupilFolders& operator=(const PupilFolders&) = delete;

  // False when the scratch folder could not be made or written.
  bool ok() const { return ok_; }
  const std::vector<ClassMember>& members() const { return members_; }
  std::vector<Child> children() const;
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
  std::vector<ClassMember> members_;
  bool ok_ = false;
};

}  // namespace calc::server
