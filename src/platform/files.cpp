#include "platform/files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <system_error>

#include "platform/letter_case.h"
#include "platform/numtext.h"
#include "platform/text_blanks.h"

namespace calc {

namespace {

// A file name stays inside its folder whatever it holds.
std::string plainName(std::string_view name) {
  std::string out;
  for (char c : name) out += (c == '/' || c == '\\' || c == '\0') ? '_' : c;
  if (out.empty() || out == "." || out == "..") out = "_" + out;
  return out;
}

// How long a write's temporary file may live; one older than this was left by a run that
// ended in the middle of a write.
constexpr auto kStaleTemporaryAge = std::chrono::seconds(10);

std::string temporaryName(const std::string& target, std::uint32_t unique) {
  return "." + target + "." + std::to_string(unique) + ".tmp";
}

bool isTemporaryName(const std::string& name) {
  constexpr std::string_view kEnd = ".tmp";
  if (name.size() < 1 + 1 + 1 + 1 + kEnd.size() || name[0] != '.' ||
      !std::string_view(name).ends_with(kEnd)) {
    return false;
  }
  const std::string_view middle = std::string_view(name).substr(1, name.size() - 1 - kEnd.size());
  const std::size_t dot = middle.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == middle.size()) return false;
  return std::all_of(middle.begin() + static_cast<std::ptrdiff_t>(dot) + 1, middle.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

std::string errorText(int error) {
  return std::error_code(error, std::generic_category()).message();
}

}  // namespace

Folder::Folder(std::filesystem::path dir) : dir_(std::move(dir)) {}

std::filesystem::path Folder::resolve(std::string_view name) const {
  const std::string plain = plainName(name);
  const std::string wanted = lowerCase(plain);
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir_, ec)) {
    const std::string found = entry.path().filename().string();
    if (lowerCase(found) == wanted) return entry.path();
  }
  return dir_ / plain;
}

bool Folder::exists(std::string_view name) const {
  std::error_code ec;
  return std::filesystem::is_regular_file(resolve(name), ec);
}

FileState Folder::state(std::string_view name) const {
  const std::filesystem::path path = resolve(name);
  std::error_code ec;
  const auto type = std::filesystem::status(path, ec).type();
  if (type == std::filesystem::file_type::not_found) return FileState::Missing;
  // Opening a special file could wait for ever (a pipe) or read without end (a device).
  if (type != std::filesystem::file_type::regular) return FileState::Unreadable;
  const std::ifstream in(path, std::ios::binary);
  return in ? FileState::Readable : FileState::Unreadable;
}

std::optional<std::string> Folder::read(std::string_view name) const {
  return readStart(name, std::numeric_limits<std::size_t>::max());
}

std::optional<std::string> Folder::readStart(std::string_view name, std::size_t most_bytes) const {
  const std::filesystem::path path = resolve(name);
  std::error_code ec;
  const auto type = std::filesystem::status(path, ec).type();
  if (type == std::filesystem::file_type::not_found) return std::nullopt;
  std::string reason = ec ? ec.message() : "not a plain file";
  if (type == std::filesystem::file_type::regular) {
    std::ifstream in(path, std::ios::binary);
    if (in) {
      std::string bytes;
      if (most_bytes == std::numeric_limits<std::size_t>::max()) {
        std::ostringstream whole;
        whole << in.rdbuf();
        bytes = whole.str();
      } else {
        bytes.resize(most_bytes);
        in.read(bytes.data(), static_cast<std::streamsize>(most_bytes));
        bytes.resize(static_cast<std::size_t>(in.gcount()));
      }
      if (!in.bad()) return bytes;
    }
    reason = errorText(errno);
  }
  unreadable_.insert(lowerCase(plainName(name)));
  fault(FileFault::Read, name, reason);
  return std::nullopt;
}

bool Folder::write(std::string_view name, std::string_view bytes) {
  if (readFailedBefore(name) || state(name) == FileState::Unreadable) {
    fault(FileFault::Save, name, "it could not be read, so it is left as it is");
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  const std::filesystem::path target = resolve(name);
  static std::mt19937 unique{std::random_device{}()};
  const std::filesystem::path temporary =
      dir_ / temporaryName(target.filename().string(), static_cast<std::uint32_t>(unique()));
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      const std::string reason = errorText(errno);
      std::filesystem::remove(temporary, ec);
      fault(FileFault::Save, name, reason);
      return false;
    }
  }
  std::filesystem::rename(temporary, target, ec);
  if (ec) {
    const std::string reason = ec.message();
    std::filesystem::remove(temporary, ec);
    fault(FileFault::Save, name, reason);
    return false;
  }
  if (hook_) hook_(target.filename().string());
  return true;
}

bool Folder::remove(std::string_view name) {
  if (readFailedBefore(name)) return false;
  std::error_code ec;
  return std::filesystem::remove(resolve(name), ec);
}

void Folder::removeStaleTemporaries() {
  std::error_code ec;
  const auto now = std::filesystem::file_time_type::clock::now();
  for (const auto& entry : std::filesystem::directory_iterator(dir_, ec)) {
    if (!entry.is_regular_file(ec) || !isTemporaryName(entry.path().filename().string())) continue;
    const auto written = entry.last_write_time(ec);
    if (!ec && now - written > kStaleTemporaryAge) std::filesystem::remove(entry.path(), ec);
  }
}

void Folder::fault(FileFault kind, std::string_view name, const std::string& reason) const {
  if (fault_hook_) fault_hook_(kind, std::string(name), reason);
}

bool Folder::readFailedBefore(std::string_view name) const {
  return unreadable_.count(lowerCase(plainName(name))) > 0;
}

RecordView::RecordView(const Folder& folder, std::string name, int record_length)
    : folder_(&folder), name_(std::move(name)), length_(std::max(1, record_length)) {}

RecordFile::RecordFile(Folder& folder, std::string name, int record_length)
    : RecordView(folder, std::move(name), record_length), writable_(&folder) {
  if (folder_->state(name_) == FileState::Missing) writable_->write(name_, "");
}

int RecordView::recordCount() const {
  const auto bytes = folder_->read(name_);
  if (!bytes) return 0;
  return static_cast<int>((bytes->size() + length_ - 1) / length_);
}

std::string RecordView::get(int n) const {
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
  std::string content = folder_->read(name_).value_or("");
  const std::size_t start = static_cast<std::size_t>(n - 1) * length_;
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

std::int16_t int16At(std::string_view record, std::size_t offset) {
  if (offset + 1 >= record.size()) return 0;
  const auto low = static_cast<unsigned char>(record[offset]);
  const auto high = static_cast<unsigned char>(record[offset + 1]);
  return static_cast<std::int16_t>(low | (high << 8));
}

void setInt16At(std::string& record, std::size_t offset, std::int16_t value) {
  if (record.size() < offset + 2) record.resize(offset + 2, '\0');
  const auto bits = static_cast<std::uint16_t>(value);
  record[offset] = static_cast<char>(bits & 0xFF);
  record[offset + 1] = static_cast<char>(bits >> 8);
}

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
  return pos_ >= text_.size() || text_[pos_] == '\x1a';
}

void TextReader::skipBlanks() {
  while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
}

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
  if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
  if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
  return out;
}

TextWriter& TextWriter::number(double value) {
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
