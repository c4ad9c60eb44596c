#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/open_folder.h"

namespace calc {

// Whether a file is there to be read. A folder or a special file of that name cannot be read.
enum class FileState { Missing, Readable, Unreadable };
// Link: a link stands where a file or folder of ours should be; it is left alone.
enum class FileFault { Read, Save, Link };
// What a save of a name no other program may take came to.
enum class NewFile { Written, Taken, Failed };

// One disk folder: the current directory of the programs. Names are matched without regard to
// case; a new file gets the exact name asked for. Every write goes to a temporary file that is
// flushed to the disk and then renamed into place, so neither a crash nor a power cut leaves
// half a file.
//
// Another account may plant a link in a shared folder: no link is followed below the folder's
// trusted root, a linked file is neither read nor written, and the fault hook is told.
//
// A file that is there but could not be read is never written over or deleted by this Folder
// afterwards: what the program wrote would come from defaults, not from the file.
class Folder {
 public:
  Folder() = default;
  // The whole of `dir` is trusted, as the user named it.
  explicit Folder(std::filesystem::path dir);
  // root/below, where no part of `below` may be a link.
  Folder(const std::filesystem::path& root, const std::filesystem::path& below);

  const std::filesystem::path& dir() const { return dir_; }
  // The path an existing file of that name has, or the path a new one would get.
  std::filesystem::path resolve(std::string_view name) const;
  bool exists(std::string_view name) const;
  // The names of the plain files in it.
  std::vector<std::string> names() const;
  FileState state(std::string_view name) const;
  // nullopt when the file is missing or cannot be read.
  std::optional<std::string> read(std::string_view name) const;
  // The first `most_bytes` bytes only (fewer when the file is shorter), as read() would.
  std::optional<std::string> readStart(std::string_view name, std::size_t most_bytes) const;
  // False when the file keeps what it held: the write failed, or the file could not be read.
  bool write(std::string_view name, std::string_view bytes);
  // Saves a file under a name no other program can take at the same time: Taken when a file
  // of that name is there already.
  NewFile writeNew(std::string_view name, std::string_view bytes);
  bool remove(std::string_view name);
  // Removes what writes cut short left behind: the folder's temporary files of our own
  // naming (".NAME.DIGITS.tmp") untouched for longer than any write takes.
  void removeStaleTemporaries();
  // The same for the leftovers `is_leftover` knows by name.
  void removeStale(const std::function<bool(std::string_view)>& is_leftover);
  // Told the name of every file written.
  void setWriteHook(std::function<void(const std::string&)> hook) { hook_ = std::move(hook); }
  using FaultHook =
      std::function<void(FileFault, const std::string& name, const std::string& reason)>;
  // Told of every read that failed on a file that is there, and of every write that failed.
  void setFaultHook(FaultHook hook) { fault_hook_ = std::move(hook); }

 private:
  void fault(FileFault kind, std::string_view name, const std::string& reason) const;
  bool readFailedBefore(std::string_view name) const;
  // The folder opened, or the fault told (a link in its path as a Link, else as `kind`).
  int openFolder(bool make, FileFault kind, std::string_view name, OpenFile& folder) const;
  // The name the file has in the open folder, or the one a new file gets.
  std::string entryName(int folder, std::string_view name) const;
  // Refuses a save over a file that could not be read or is not ours to write.
  bool refusesSave(std::string_view name);

  std::filesystem::path root_;
  std::filesystem::path below_;
  std::filesystem::path dir_;
  std::function<void(const std::string&)> hook_;
  FaultHook fault_hook_;
  // Lower-case names of the files whose read failed.
  mutable std::set<std::string> unreadable_;
};

// What a planted link is told as: "MESS IS NOT A PLAIN FILE: LEFT ALONE".
std::string linkNotice(std::string_view name);

// Fixed-length records numbered from 1, only read: a missing file stays missing and reads as
// empty. A record beyond the end reads as zero bytes, and so does every record of a file that
// cannot be read.
class RecordView {
 public:
  RecordView(const Folder& folder, std::string name, int record_length);

  int recordLength() const { return length_; }
  int recordCount() const;
  std::string get(int n) const;
  FileState state() const { return folder_->state(name_); }

 protected:
  const Folder* folder_ = nullptr;
  std::string name_;
  int length_ = 1;
};

// The programs' record files, read and written.
class RecordFile : public RecordView {
 public:
  // Opening makes a missing file, empty: the programs were written for a disk where opening a
  // record file is how it comes to be, and a later reader expects to find it. So opening one
  // takes a folder that may be written.
  RecordFile(Folder& folder, std::string name, int record_length);

  // Pads with blanks or cuts to the record length; records between the end and n are zero bytes.
  bool put(int n, std::string_view bytes) const;

 private:
  Folder* writable_ = nullptr;  // the view's folder, for the writes
};

// Fields of a record: fixed-width texts padded with blanks, 2-byte integers low byte first.
std::string padField(std::string_view text, std::size_t width);
std::int16_t int16At(std::string_view record, std::size_t offset);
void setInt16At(std::string& record, std::size_t offset, std::int16_t value);
// Text before the first pair of blanks, or the whole text trimmed when there is none.
std::string textBeforeDoubleBlank(std::string_view field);

// Reads comma- or line-separated items of a text file.
class TextReader {
 public:
  explicit TextReader(std::string content) : text_(std::move(content)) {}
  bool eof() const;
  // A number item: separated by blanks, commas or line ends; 0 when none is left.
  double number();
  // A text item: leading blanks skipped, up to a comma or a line end; quotes enclose commas.
  std::string item();
  // A whole line without its line end.
  std::string line();

 private:
  void skipBlanks();
  void skipSeparator();
  std::string text_;
  std::size_t pos_ = 0;
};

// Builds a text file: numbers as number-to-text plus one blank, lines ending in CR LF.
class TextWriter {
 public:
  TextWriter& number(double value);
  TextWriter& text(std::string_view value);
  TextWriter& lineEnd();
  const std::string& content() const { return text_; }

 private:
  std::string text_;
};

}  // namespace calc
