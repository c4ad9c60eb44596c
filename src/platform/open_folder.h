#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace calc {

// A file or folder opened by the system, closed with its object.
class OpenFile {
 public:
  OpenFile() = default;
  explicit OpenFile(int fd) : fd_(fd) {}
  OpenFile(OpenFile&& other) noexcept;
  OpenFile& operator=(OpenFile&& other) noexcept;
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile();

  int fd() const { return fd_; }
  bool isOpen() const { return fd_ >= 0; }
  // Hands the descriptor over; this object holds nothing afterwards.
  int release();

 private:
  int fd_ = -1;
};

// A folder opened for the files in it. Any account of a shared data folder may plant a link
// there, so the folders below the trusted root are opened one at a time from the root without
// following a link: no file outside can be reached through them.
struct OpenedFolder {
  OpenFile folder;
  int error = 0;     // errno when it could not be opened
  std::string link;  // the part of the path below the root that is a link, when one is
};

// Opens root/below; `make` makes the folders that are missing (root and all).
OpenedFolder openFolderBelow(const std::filesystem::path& root, const std::filesystem::path& below,
                             bool make);

// What a name in an open folder is, links not followed.
enum class EntryKind { Missing, Plain, Folder, Link, Other };
EntryKind entryKind(int folder, const std::string& name);

// Opens a plain file of the folder for reading; a link is not followed (ELOOP).
OpenFile openForReading(int folder, const std::string& name);

// Saves `bytes` as `name` whole or not at all, and so that a power cut keeps either the old
// file or the new one: a temporary file of an unpredictable name is made exclusively beside
// it, written, flushed to the disk, renamed into place, and the folder flushed. 0 or errno.
int saveWhole(int folder, const std::string& name, std::string_view bytes);
// The same for a name no other program may take: EEXIST when the name is there already.
int saveNew(int folder, const std::string& name, std::string_view bytes);
// After renaming or removing in a folder: its entries reach the disk. Best effort: some file
// systems cannot flush a folder, and then the rename stands as the system keeps it.
void flushFolder(int folder);

// Names of the temporaries the saves make (".NAME.DIGITS.tmp").
bool isTemporaryName(std::string_view name);

}  // namespace calc
