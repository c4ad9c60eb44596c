#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace calc {

// Whether a file is there to be read. A folder or a special file of that name cannot be read.
enum class FileState { Missing, Readable, Unreadable };
enum class FileFault { Read, Save };

// One disk folder: the current directory of the programs. Names are matched without regard to
// case; a new file gets the exact name asked for. Every write goes to a temporary file that is
// then renamed into place, so a crash never leaves half a file.
//
// A file that is there but could not be read is never written over or deleted by this Folder
// afterwards: what the program wrote would come from defaults, not from the file.
class Folder {
 public:
  Folder() = default;
  explicit Folder(std::filesystem::path dir);

  const std::filesystem::path& dir() const { return dir_; }
  // The path an existing file of that name has, or the path a new one would get.
  std::filesystem::path resolve(std::string_view name) const;
  bool exists(std::string_view name) const;
  FileState state(std::string_view name) const;
  // nullopt when the file is missing or cannot be read.
  std::optional<std::string> read(std::string_view name) const;
  // The first `most_bytes` bytes only (fewer when the file is shorter), as read() would.
  std::optional<std::string> readStart(std::string_view name, std::size_t most_bytes) const;
  // False when the file keeps what it held: the write failed, or the file could not be read.
  bool write(std::string_view name, std::string_view bytes);
  bool remove(std::string_view name);
  // Removes what writes cut short left behind: the folder's temporary files of our own
  // naming (".NAME.DIGITS.tmp") untouched for longer than any write takes.
  void removeStaleTemporaries();
  // Told the name of every file written.
  void setWriteHook(std::function<void(const std::string&)> hook) { hook_ = std::move(hook); }
  using FaultHook =
      std::function<void(FileFault, const std::string& name, const std::string& reason)>;
  // Told of every read that failed on a file that is there, and of every write that failed.
  void setFaultHook(FaultHook hook) { fault_hook_ = std::move(hook); }

 private:
  void fault(FileFault kind, std::string_view name, const std::string& reason) const;
  bool readFailedBefore(std::string_view name) const;

  std::filesystem::path dir_;
  std::function<void(const std::string&)> hook_;
  FaultHook fault_hook_;
  // Lower-case names of the files whose read failed.
  mutable std::set<std::string> unreadable_;
};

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
