#include "monkey/disk_check.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <utility>

#include "monkey/start_states.h"
#include "platform/disk_names.h"
#include "platform/letter_case.h"
#include "platform/numtext.h"
#include "shared/data_files.h"
#include "shared/family_files.h"
#include "shared/history_file.h"
#include "shared/operations.h"
#include "shared/total_file.h"

namespace calc::monkey {

namespace {

// Lines of a text file; false when one of them does not end in CR LF.
bool splitLines(std::string_view bytes, std::vector<std::string>& lines) {
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string_view::npos) return false;
    const std::string_view line = bytes.substr(start, end - start);
    if (line.find('\n') != std::string_view::npos) return false;
    lines.emplace_back(line);
    start = end + 2;
  }
  return true;
}

// The number items of a line in number-to-text form; false when one is something else or not
// finite.
bool numbersOf(const std::string& line, std::vector<double>& numbers) {
  static const std::regex kNumber(R"(-?(\d+\.?\d*|\.\d+)([ED][+-]?\d+)?)");
  std::istringstream in(line);
  std::string item;
  while (in >> item) {
    if (!std::regex_match(item, kNumber)) return false;
    const double value = numValue(item);
    if (!std::isfinite(value)) return false;
    numbers.push_back(value);
  }
  return true;
}

// A text file of `line_count` lines with `per_line` numbers each (line 1 may differ).
std::vector<std::string> numberFileFaults(std::string_view bytes, std::size_t line_count,
                                          std::size_t first_line_items, std::size_t per_line) {
  std::vector<std::string> lines;
  if (!splitLines(bytes, lines)) return {"a line does not end in CR LF"};
  if (lines.size() != line_count) {
    return {std::to_string(lines.size()) + " lines, not " + std::to_string(line_count)};
  }
  for (std::size_t n = 0; n < lines.size(); ++n) {
    std::vector<double> numbers;
    const std::size_t wanted = n == 0 ? first_line_items : per_line;
    if (!numbersOf(lines[n], numbers) || numbers.size() != wanted) {
      return {"line " + std::to_string(n + 1) + " is not " + std::to_string(wanted) +
              " numbers: \"" + lines[n] + "\""};
    }
    if (n == 0 && first_line_items == 1 && (numbers[0] < 1 || numbers[0] > 9)) {
      return {"problem level " + lines[n] + " is not 1-9"};
    }
  }
  return {};
}

bool isOneOf(const std::string& name, std::string (*file_name)(Operation)) {
  for (Operation op :
       {Operation::Add, Operation::Subtract, Operation::Multiply, Operation::Divide}) {
    if (name == lowerCase(file_name(op))) return true;
  }
  return false;
}

constexpr std::array<std::pair<const char*, int>, 8> kRecordLengths = {
    {{"chain.dat", kChainRecordLength},
     {"display.dat", kDisplayRecordLength},
     {"mess", kMessRecordLength},
     {"all100.dat", kAll100RecordLength},
     {"birth.day", kBirthDayRecordLength},
     {"frndlst", kFriendRecordLength},
     {"secmess.dat", 1},
     {"total.dat", kTotalRecordLength}}};

}  // namespace

namespace {

// The files of one child's disk pair, named from `prefix` on.
void snapshotPair(const std::filesystem::path& folder, const std::string& prefix,
                  DiskSnapshot& files) {
  for (const std::string_view disk : {kWholeNumberDisk, kFractionDisk}) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder / disk, ec)) {
      // A planted link is kept as where it points: it must stay a link.
      if (entry.is_symlink()) {
        files[prefix + std::string(disk) + "/" + entry.path().filename().string()] =
            "link to " + std::filesystem::read_symlink(entry.path()).string();
        continue;
      }
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      files[prefix + std::string(disk) + "/" + entry.path().filename().string()] = bytes.str();
    }
  }
}

}  // namespace

DiskSnapshot snapshotOutside(const std::filesystem::path& data_root) {
  DiskSnapshot files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(data_root / kOutsideFolder, ec)) {
    struct stat info {};
    if (::lstat(entry.path().c_str(), &info) != 0) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << "mode " << (info.st_mode & 07777) << "\n" << in.rdbuf();
    files[std::string(kOutsideFolder) + "/" + entry.path().filename().string()] = bytes.str();
  }
  return files;
}

std::vector<std::string> outsideChanges(const DiskSnapshot& before, const DiskSnapshot& after) {
  std::vector<std::string> changes;
  for (const auto& [path, bytes] : before) {
    const auto now = after.find(path);
    if (now == after.end() || now->second != bytes) {
      changes.push_back(path + ": changed through a planted link");
    }
  }
  return changes;
}

DiskSnapshot snapshotDisks(const std::filesystem::path& data_root) {
  DiskSnapshot files;
  snapshotPair(data_root, "", files);
  // A child added on the choosing screen or in the parent options has a pair of their own.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(data_root / "children", ec)) {
    if (!entry.is_directory()) continue;
    snapshotPair(entry.path(), "children/" + entry.path().filename().string() + "/", files);
  }
  return files;
}

std::vector<std::string> fileFaults(std::string_view name, std::string_view bytes) {
  const std::string key = lowerCase(name);
  if (isOneOf(key, factFileName)) return numberFileFaults(bytes, 101, 1, 2);
  if (isOneOf(key, timeTestFileName)) return numberFileFaults(bytes, 9, 2, 2);
  if (key == "order" || key == "testpad.dat") {
    std::vector<std::string> lines;
    if (!splitLines(bytes, lines)) return {"a line does not end in CR LF"};
  }
  // A history that changed ends with the sound line just added; damaged lines before it are
  // the reader's to pass over.
  if (key == "history.csv") {
    if (!bytes.ends_with("\r\n")) return {"the last line does not end in CR LF"};
    const std::string_view body = bytes.substr(0, bytes.size() - 2);
    const std::size_t start = body.rfind('\n');
    const std::string_view last = start == std::string_view::npos ? body : body.substr(start + 1);
    if (parseHistory(last).empty()) return {"the last line is not a history line"};
  }
  for (const auto& [file, length] : kRecordLengths) {
    if (key != file) continue;
    if (bytes.size() % static_cast<std::size_t>(length) != 0) {
      return {std::to_string(bytes.size()) + " bytes, not whole records of " +
              std::to_string(length)};
    }
    if (key == "chain.dat") {
      if (bytes.empty()) return {"empty"};
      // A blank is no operation: the parent options asked for from the operation menu.
      if (std::string_view("+-X/ ").find(bytes[0]) == std::string_view::npos) {
        return {"byte 1 is neither an operation nor a blank"};
      }
    }
  }
  return {};
}

std::vector<std::string> rejectedFiles(const DiskSnapshot& before, const DiskSnapshot& after) {
  std::vector<std::string> faults;
  for (const auto& [path, bytes] : after) {
    auto old = before.find(path);
    // A pair that moved into a child's folder keeps its files as they were, damage and all.
    if (old == before.end() && path.starts_with("children/")) {
      const std::size_t folder_end = path.find('/', std::string_view("children/").size());
      old = before.find(path.substr(folder_end + 1));
    }
    if (old != before.end() && old->second == bytes) continue;
    const std::string name = path.substr(path.rfind('/') + 1);
    if (name.starts_with(".")) continue;  // a write cut short by a killed run
    for (const std::string& fault : fileFaults(name, bytes)) faults.push_back(path + ": " + fault);
  }
  return faults;
}

}  // namespace calc::monkey
