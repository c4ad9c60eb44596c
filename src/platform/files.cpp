/*
 * Reads, saves and removes files in one folder, and handles the record and text formats kept in
 * them. Each Folder operation opens the folder anew below its root, finds the entry whatever its
 * letter case, and works relative to that open folder. Names whose reading failed are remembered
 * in unreadable_, and later saves and removals consult that set, so content that could not be read
 * is not replaced. RecordView and RecordFile go through Folder for every access and hold no file
 * open. TextReader and TextWriter work on text in memory.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <limits>
#include <system_error>
#include <vector>

#include "platform/letter_case.h"
#include "platform/numtext.h"
#include "platform/text_blanks.h"

namespace calc {

namespace {

// A file name stays inside its folder whatever it holds.
std::string plainName(std::string_view name) {
  // Separators and zero bytes become underscores, and the names that would mean a folder get one
  // in front: "../a" becomes ".._a", ".." becomes "_.." and an empty name becomes "_".
  std::string out;
  for (char c : name) out += (c == '/' || c == '\\' || c == '\0') ? '_' : c;
  if (out.empty() || out == "." || out == "..") out = "_" + out;
  return out;
}

// How long a write's temporary file may live; one older than this was left by a run that
// ended in the middle of a write.
constexpr auto kStaleTemporaryAge = std::chrono::seconds(10);

std::string errorText(int error) {
  return std::error_code(error, std::generic_category()).message();
}

constexpr const char* kLinkReason = "a link, not a plain file: it is left alone";

}  // namespace

Folder::Folder(std::filesystem::path dir) : root_(dir), dir_(std::move(dir)) {}

Folder::Folder(const std::filesystem::path& root, const std::filesystem::path& below)
    : root_(root), below_(below.lexically_normal()), dir_(root / below) {
  // A normalized "." means the root itself, which the rest of the class expresses as an empty
  // path.
  if (below_ == ".") below_.clear();
}

// Returns 0 and hands over the open folder, or returns the error. A missing folder is not reported
// here: for a reader it only means that nothing is saved yet, and the writers, which ask for the
// folder to be made, report it themselves.
int Folder::openFolder(bool make, FileFault kind, std::string_view name, OpenFile& folder) const {
  OpenedFolder opened = openFolderBelow(root_, below_, make);
  if (opened.folder.isOpen()) {
    folder = std::move(opened.folder);
    return 0;
  }
  if (!opened.link.empty()) {
    fault(FileFault::Link, opened.link, kLinkReason);
  } else if (opened.error != ENOENT) {
    fault(kind, name, errorText(opened.error));
  }
  return opened.error;
}

std::string Folder::entryName(int folder, std::string_view name) const {
  const std::string plain = plainName(name);
  const std::string wanted = lowerCase(plain);
  // closedir also closes the descriptor it was given, so the listing runs on a copy and the
  // caller's folder stays open. The copy shares its read position with the original, so a second
  // listing of the same open folder could start where the first ended; callers open the folder
  // anew and list it once.
  const int listing = ::dup(folder);
  if (listing < 0) return plain;
  DIR* entries = ::fdopendir(listing);
  if (entries == nullptr) {
    ::close(listing);
    return plain;
  }
  std::string found = plain;
  while (const dirent* entry = ::readdir(entries)) {
    const std::string_view entry_name = entry->d_name;
    if (entry_name == "." || entry_name == "..") continue;
    // The first entry that matches without regard to case wins, and its spelling on disk is
    // returned. Without a match the cleaned name itself is the answer, which is the name a new
    // file gets.
    if (lowerCase(entry_name) == wanted) {
      found = entry_name;
      break;
    }
  }
  ::closedir(entries);
  return found;
}

std::filesystem::path Folder::resolve(std::string_view name) const {
  OpenedFolder opened = openFolderBelow(root_, below_, false);
  if (!opened.folder.isOpen()) return dir_ / plainName(name);
  return dir_ / entryName(opened.folder.fd(), name);
}

bool Folder::exists(std::string_view name) const {
  OpenedFolder opened = openFolderBelow(root_, below_, false);
  if (!opened.folder.isOpen()) return false;
  const int fd = opened.folder.fd();
  return entryKind(fd, entryName(fd, name)) == EntryKind::Plain;
}

std::vector<std::string> Folder::names() const {
  std::vector<std::string> found;
  OpenedFolder opened = openFolderBelow(root_, below_, false);
  const int listing = opened.folder.isOpen() ? ::dup(opened.folder.fd()) : -1;
  DIR* entries = listing < 0 ? nullptr : ::fdopendir(listing);
  if (entries == nullptr) {
    if (listing >= 0) ::close(listing);
    return found;
  }
  while (const dirent* entry = ::readdir(entries)) {
    // Links, folders and special files are left out, and with them "." and "..".
    if (entryKind(opened.folder.fd(), entry->d_name) == EntryKind::Plain) {
      found.emplace_back(entry->d_name);
    }
  }
  ::closedir(entries);
  return found;
}

FileState Folder::state(std::string_view name) const {
  OpenedFolder opened = openFolderBelow(root_, below_, false);
  if (!opened.folder.isOpen()) {
    // A folder that does not exist counts as a missing file, so a first save can go ahead and make
    // it. A link on the way or any other error counts as unreadable, which makes refusesSave stop
    // the save.
    return opened.error == ENOENT && opened.link.empty() ? FileState::Missing
                                                         : FileState::Unreadable;
  }
  const int fd = opened.folder.fd();
  const std::string entry = entryName(fd, name);
  switch (entryKind(fd, entry)) {
    case EntryKind::Missing:
      return FileState::Missing;
    case EntryKind::Plain:
      // Opening a special file could wait for ever (a pipe) or read without end (a device).
      return openForReading(fd, entry).isOpen() ? FileState::Readable : FileState::Unreadable;
    default:
      return FileState::Unreadable;
  }
}

std::optional<std::string> Folder::read(std::string_view name) const {
  return readStart(name, std::numeric_limits<std::size_t>::max());
}

// nullopt has two meanings: a missing file or folder gives it silently, while anything else also
// reports a fault. Once the entry itself has been found, a failure also puts its name in
// unreadable_.
std::optional<std::string> Folder::readStart(std::string_view name, std::size_t most_bytes) const {
  OpenFile folder;
  if (openFolder(false, FileFault::Read, name, folder) != 0) return std::nullopt;
  const std::string entry = entryName(folder.fd(), name);
  const EntryKind kind = entryKind(folder.fd(), entry);
  if (kind == EntryKind::Missing) return std::nullopt;
  std::string reason = "not a plain file";
  if (kind == EntryKind::Link) {
    // The key is the cleaned name in lower case, the same form readFailedBefore looks up, so a
    // later save under another spelling is refused too.
    unreadable_.insert(lowerCase(plainName(name)));
    fault(FileFault::Link, name, kLinkReason);
    return std::nullopt;
  }
  if (kind == EntryKind::Plain) {
    const OpenFile file = openForReading(folder.fd(), entry);
    if (file.isOpen()) {
      std::string bytes;
      char chunk[65536];
      bool failed = false;
      while (bytes.size() < most_bytes) {
        // The last block is cut to what is still wanted: with most_bytes at 100,000, a full first
        // block of 65,536 leaves 34,464 to ask for. A read interrupted by a signal is repeated,
        // and 0 bytes means the end of the file.
        const std::size_t wanted = std::min(sizeof chunk, most_bytes - bytes.size());
        const ssize_t got = ::read(file.fd(), chunk, wanted);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) failed = true;
        if (got <= 0) break;
        bytes.append(chunk, static_cast<std::size_t>(got));
      }
      if (!failed) return bytes;
    }
    reason = errorText(errno);
  }
  unreadable_.insert(lowerCase(plainName(name)));
  fault(FileFault::Read, name, reason);
  return std::nullopt;
}

// True when saving would replace something that could not be read, either earlier or now. A
// missing file passes, so new files can be made. The folder is opened again only to choose the
// report: a link on the way, a link in the file's place, or a plain refusal.
bool Folder::refusesSave(std::string_view name) {
  if (readFailedBefore(name) || state(name) == FileState::Unreadable) {
    OpenedFolder opened = openFolderBelow(root_, below_, false);
    if (!opened.link.empty()) {
      fault(FileFault::Link, opened.link, kLinkReason);
    } else if (opened.folder.isOpen() &&
               entryKind(opened.folder.fd(), entryName(opened.folder.fd(), name)) ==
                   EntryKind::Link) {
      fault(FileFault::Link, name, kLinkReason);
    } else {
      fault(FileFault::Save, name, "it could not be read, so it is left as it is");
    }
    return true;
  }
  return false;
}

bool Folder::write(std::string_view name, std::string_view bytes) {
  if (refusesSave(name)) return false;
  OpenFile folder;
  if (const int why = openFolder(true, FileFault::Save, name, folder); why != 0) {
    // openFolder keeps silent about ENOENT, so it is reported here; every other error has been
    // reported already.
    if (why == ENOENT) fault(FileFault::Save, name, errorText(why));
    return false;
  }
  // An existing file keeps its spelling: saving "SCORES.DAT" where "scores.dat" exists goes to
  // that entry instead of adding a second file. The hook gets this name too, and only after a
  // successful save.
  const std::string target = entryName(folder.fd(), name);
  if (const int why = saveWhole(folder.fd(), target, bytes); why != 0) {
    fault(FileFault::Save, name, errorText(why));
    return false;
  }
  if (hook_) hook_(target);
  return true;
}

NewFile Folder::writeNew(std::string_view name, std::string_view bytes) {
  OpenFile folder;
  if (const int why = openFolder(true, FileFault::Save, name, folder); why != 0) {
    if (why == ENOENT) fault(FileFault::Save, name, errorText(why));
    return NewFile::Failed;
  }
  const std::string target = plainName(name);
  // This finds a file whose name differs only in case, which the system itself may treat as a
  // different name. The same spelling is caught by saveNew, whose EEXIST also covers a file made
  // by another program since the listing.
  if (entryName(folder.fd(), name) != target) return NewFile::Taken;  // another case of it
  const int why = saveNew(folder.fd(), target, bytes);
  if (why == EEXIST) return NewFile::Taken;
  if (why != 0) {
    fault(FileFault::Save, name, errorText(why));
    return NewFile::Failed;
  }
  if (hook_) hook_(target);
  return NewFile::Written;
}

bool Folder::remove(std::string_view name) {
  if (readFailedBefore(name)) return false;
  OpenedFolder opened = openFolderBelow(root_, below_, false);
  if (!opened.folder.isOpen()) return false;
  const int fd = opened.folder.fd();
  const std::string entry = entryName(fd, name);
  const EntryKind kind = entryKind(fd, entry);
  // A link is left alone too: it is not ours to take away.
  if (kind != EntryKind::Plain && kind != EntryKind::Folder) return false;
  // With AT_REMOVEDIR the system removes a folder only when it is empty.
  if (::unlinkat(fd, entry.c_str(), kind == EntryKind::Folder ? AT_REMOVEDIR : 0) != 0) {
    return false;
  }
  flushFolder(fd);
  return true;
}

void Folder::removeStaleTemporaries() {
  removeStale([](std::string_view name) { return isTemporaryName(name); });
}

void Folder::removeStale(const std::function<bool(std::string_view)>& is_leftover) {
  OpenedFolder opened = openFolderBelow(root_, below_, false);
  if (!opened.folder.isOpen()) return;
  const int fd = opened.folder.fd();
  const int listing = ::dup(fd);
  DIR* entries = listing < 0 ? nullptr : ::fdopendir(listing);
  if (entries == nullptr) {
    if (listing >= 0) ::close(listing);
    return;
  }
  // Names are gathered first and removed after the listing is closed, so the folder does not
  // change while it is being read.
  std::vector<std::string> stale;
  const auto now = std::chrono::system_clock::now();
  while (const dirent* entry = ::readdir(entries)) {
    const std::string name = entry->d_name;
    if (!is_leftover(name)) continue;
    struct stat info {};
    if (::fstatat(fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)) {
      continue;
    }
    const auto written = std::chrono::system_clock::from_time_t(info.st_mtime);
    // The age limit spares the temporary file of a write still going on, perhaps in another
    // program. A file dated in the future has a negative age and stays.
    if (now - written > kStaleTemporaryAge) stale.push_back(name);
  }
  ::closedir(entries);
  for (const std::string& name : stale) ::unlinkat(fd, name.c_str(), 0);
  if (!stale.empty()) flushFolder(fd);
}

void Folder::fault(FileFault kind, std::string_view name, const std::string& reason) const {
  if (fault_hook_) fault_hook_(kind, std::string(name), reason);
}

bool Folder::readFailedBefore(std::string_view name) const {
  return unreadable_.count(lowerCase(plainName(name))) > 0;
}

std::string linkNotice(std::string_view name) {
  return std::string(name) + " IS NOT A PLAIN FILE: LEFT ALONE";
}

// A length below 1 is raised to 1, because recordCount and put divide by it.
RecordView::RecordView(const Folder& folder, std::string name, int record_length)
    : folder_(&folder), name_(std::move(name)), length_(std::max(1, record_length)) {}

RecordFile::RecordFile(Folder& folder, std::string name, int record_length)
    : RecordView(folder, std::move(name), record_length), writable_(&folder) {
  // Only a missing file is created empty; one that exists but cannot be read is left untouched.
  if (folder_->state(name_) == FileState::Missing) writable_->write(name_, "");
}

int RecordView::recordCount() const {
  const auto bytes = folder_->read(name_);
  if (!bytes) return 0;
  // Rounds up so that a part record at the end counts: 300 bytes in records of 128 make (300 +
  // 127) / 128 = 3.
  return static_cast<int>((bytes->size() + length_ - 1) / length_);
}

std::string RecordView::get(int n) const {
  // Starting from zero bytes gives every result the full length. In a 300-byte file with records
  // of 128, record 3 starts at 256 and gets 44 bytes, followed by 84 zeros. Numbers below 1 or
  // past the end give zeros only.
  std::string record(static_cast<std::size_t>(length_), '\0');
  const auto bytes = folder_->read(name_);
  if (!bytes || n < 1) return record;
  const std::size_t start = static_cast<std::size_t>(n - 1) * length_;
  if (start >= bytes->size()) return record;
  const std::size_t count = std::min<std::size_t>(length_, bytes->size() - start);
  std::copy_n(bytes->begin() + static_cast<std::ptrdiff_t>(start), count, record.begin());
  return record;
}

bool RecordFile::put(int n, std::string_view bytes) const {
  if (n < 1) return false;
  // The whole file is read, changed and written back. A missing file starts out empty. For a file
  // that is there but fails to read, the read has noted the name, so the write below refuses and
  // the near-empty content does not replace it.
  std::string content = folder_->read(name_).value_or("");
  const std::size_t start = static_cast<std::size_t>(n - 1) * length_;
  // Skipped records are filled with zero bytes: record 3 of length 10 in an empty file grows it to
  // 30 bytes, the first 20 of them zero. The record itself is cut or padded with blanks.
  if (content.size() < start + length_) content.resize(start + length_, '\0');
  content.replace(start, length_, padField(bytes, length_));
  // A part record at the end is made whole with the zero bytes it already reads as.
  content.resize((content.size() + length_ - 1) / length_ * length_, '\0');
  return writable_->write(name_, content);
}

std::string padField(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, std::min(text.size(), width)));
  out.resize(width, ' ');
  return out;
}

// The low byte comes first: 34 12 reads as 0x1234 and FE FF as -2. Going through unsigned char
// keeps a byte above 127 from spreading its sign over the other half. A number not wholly inside
// the record reads as 0.
std::int16_t int16At(std::string_view record, std::size_t offset) {
  if (offset + 1 >= record.size()) return 0;
  const auto low = static_cast<unsigned char>(record[offset]);
  const auto high = static_cast<unsigned char>(record[offset + 1]);
  return static_cast<std::int16_t>(low | (high << 8));
}

void setInt16At(std::string& record, std::size_t offset, std::int16_t value) {
  if (record.size() < offset + 2) record.resize(offset + 2, '\0');
  // The unsigned form gives negative values a defined bit pattern to split: -2 is 0xFFFE, stored
  // as FE FF.
  const auto bits = static_cast<std::uint16_t>(value);
  record[offset] = static_cast<char>(bits & 0xFF);
  record[offset + 1] = static_cast<char>(bits >> 8);
}

// A double blank ends the text, so "ANNA  12" gives "ANNA" and a field starting with two blanks
// gives nothing. Only a field without one has blanks and zero bytes trimmed at both ends.
std::string textBeforeDoubleBlank(std::string_view field) {
  const auto at = field.find("  ");
  if (at != std::string_view::npos) return std::string(field.substr(0, at));
  const auto is_blank = [](char c) { return c == ' ' || c == '\0'; };
  std::size_t begin = 0;
  std::size_t end = field.size();
  while (begin < end && is_blank(field[begin])) ++begin;
  while (end > begin && is_blank(field[end - 1])) --end;
  return std::string(field.substr(begin, end - begin));
}

bool TextReader::eof() const {
  // The character 0x1A marks the end even when bytes follow it; number and unquoted items stop in
  // front of it.
  return pos_ >= text_.size() || text_[pos_] == '\x1a';
}

void TextReader::skipBlanks() {
  while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
}

// Passes at most one comma or line end, with CR LF counting as one. Two commas in a row therefore
// leave an empty item between them.
void TextReader::skipSeparator() {
  skipBlanks();
  if (pos_ < text_.size() && text_[pos_] == ',') {
    ++pos_;
  } else if (pos_ < text_.size() && text_[pos_] == '\r') {
    ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
  } else if (pos_ < text_.size() && text_[pos_] == '\n') {
    ++pos_;
  }
}

// Unlike item, this skips line ends before the value and lets a blank end it, so "12 34" is two
// numbers but one item.
double TextReader::number() {
  while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\r' ||
                                 text_[pos_] == '\n')) {
    ++pos_;
  }
  const std::size_t start = pos_;
  while (pos_ < text_.size() && text_[pos_] != ' ' && text_[pos_] != ',' && text_[pos_] != '\r' &&
         text_[pos_] != '\n' && text_[pos_] != '\x1a') {
    ++pos_;
  }
  const double value = numValue(std::string_view(text_).substr(start, pos_ - start));
  skipSeparator();
  return value;
}

std::string TextReader::item() {
  skipBlanks();
  std::string out;
  // Inside quotes, commas, blanks and line ends belong to the text. Without a closing quote the
  // item runs to the end of the text.
  if (pos_ < text_.size() && text_[pos_] == '"') {
    ++pos_;
    while (pos_ < text_.size() && text_[pos_] != '"') out += text_[pos_++];
    if (pos_ < text_.size()) ++pos_;
  } else {
    while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\r' &&
           text_[pos_] != '\n' && text_[pos_] != '\x1a') {
      out += text_[pos_++];
    }
    out = withoutTrailingBlanks(std::move(out));
  }
  skipSeparator();
  return out;
}

std::string TextReader::line() {
  std::string out;
  while (pos_ < text_.size() && text_[pos_] != '\r' && text_[pos_] != '\n') out += text_[pos_++];
  // CR LF, a lone CR and a lone LF each end one line.
  if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
  if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
  return out;
}

TextWriter& TextWriter::number(double value) {
  // The blank after each number is what lets TextReader::number tell neighbours apart.
  text_ += numText(value) + " ";
  return *this;
}

TextWriter& TextWriter::text(std::string_view value) {
  text_ += value;
  return *this;
}

TextWriter& TextWriter::lineEnd() {
  text_ += "\r\n";
  return *this;
}

}  // namespace calc
