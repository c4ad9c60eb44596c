/*
 * Reads and writes the small files of the fraction disk: the student's name, the sound setting,
 * two car settings and one results file a student. The settings are single records at number 1,
 * while a results file holds a record of two counts per report node, found by node number.
 * readResults and writeNodeCounts both get the file name from resultsFileName, so a change there
 * cuts students off from results already saved.
 */
#include "shared/fractions/files.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "platform/cp437.h"
#include "platform/letter_case.h"
#include "platform/numtext.h"
#include "platform/text_blanks.h"

namespace calc {

namespace {

// Files of the fraction disk that have no dot, so a reduced name could be one of them.
constexpr std::array<std::string_view, 3> kDiskFilesWithoutDot = {kNameFile, kSoundFile,
                                                                  kCarstuffFile};

// A count above what five bytes hold would be cut to its first digits.
std::string countField(int count) {
  return padField(numText(std::clamp(count, 0, kMostSavedCount)), kCarFieldWidth);
}

bool safeInName(char c, bool first) {
  // isalnum must not be given a negative char, hence the unsigned value.
  const auto u = static_cast<unsigned char>(c);
  if (u >= 128) return false;
  return std::isalnum(u) || c == '-' || c == '_' || c == '\'' || (c == ' ' && !first);
}

bool ownFileWithUnderscores(std::string_view name) {
  // Trailing underscores are ignored in the comparison, so a disk file's name that already has
  // some is caught too.
  const std::size_t end = name.find_last_not_of('_');
  const std::string_view stem = name.substr(0, end == std::string_view::npos ? 0 : end + 1);
  for (const std::string_view own : kDiskFilesWithoutDot) {
    if (sameIgnoringCase(stem, own)) return true;
  }
  return false;
}

int fieldValue(std::string_view field) {
  return static_cast<int>(std::lround(numValue(field)));
}

}  // namespace

std::string readNameRecord(Folder& disk) {
  return readNameRecord(RecordFile(disk, kNameFile, kNameLength));
}

std::string readNameRecord(const RecordView& name_file) {
  // A name file written elsewhere in UTF-8 reads as the code page's letters, as if typed here.
  const std::string field = name_file.get(1);
  const bool beyond_ascii = std::any_of(
      field.begin(), field.end(), [](char c) { return static_cast<unsigned char>(c) >= 128; });
  // When the conversion gives nothing the bytes are kept, as for a name already stored in the code
  // page.
  return beyond_ascii ? utf8ToCp437(field).value_or(field) : field;
}

bool writeNameRecord(Folder& disk, std::string_view name) {
  return RecordFile(disk, kNameFile, kNameLength).put(1, padField(name, kNameLength));
}

std::string studentNameOf(std::string_view record) {
  // A record of zero bytes (no name file yet) holds no name either.
  const std::string name = withoutTrailingPadding(std::string(record));
  return name.empty() ? std::string("Tovi") : name;
}

char readSoundRecord(Folder& disk) {
  return RecordFile(disk, kSoundFile, 1).get(1)[0];
}

bool writeSoundRecord(Folder& disk, char setting) {
  return RecordFile(disk, kSoundFile, 1).put(1, std::string(1, setting));
}

int soundFlagOf(char setting) {
  // A digit gives its own value, so '1' is 1; other bytes, a zero byte included, give 0.
  return std::isdigit(static_cast<unsigned char>(setting)) ? setting - '0' : 0;
}

CarstuffRecord readCarstuff(Folder& disk) {
  const std::string record = RecordFile(disk, kCarstuffFile, 2 * kCarFieldWidth).get(1);
  return {record.substr(0, kCarFieldWidth), record.substr(kCarFieldWidth, kCarFieldWidth)};
}

bool writeCarstuff(Folder& disk, const CarstuffRecord& record) {
  return RecordFile(disk, kCarstuffFile, 2 * kCarFieldWidth)
      .put(1, padField(record.problems_to_win, kCarFieldWidth) +
                  padField(record.whiz_speed, kCarFieldWidth));
}

std::string resultsFileName(std::string_view student_name) {
  static constexpr std::string_view kHex = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < student_name.size(); ++i) {
    const char c = student_name[i];
    // A trailing blank is no inner blank.
    const bool last = i + 1 == student_name.size();
    // A blank at either end is encoded and one inside is kept: "A B " becomes "A B%20".
    if (safeInName(c, i == 0) && !(c == ' ' && last)) {
      out += c;
    } else {
      const auto u = static_cast<unsigned char>(c);
      out += '%';
      // High half first, then the low half: '?' is 63, so 3 and 15 give "%3F".
      out += kHex[u >> 4];
      out += kHex[u & 15];
    }
  }
  // An encoded byte has two digits after its %, so a lone % cannot come from another name.
  if (out.empty()) return "%";
  // With X as one of the disk's own files, student X gets X_ and student X_ gets X__, so the two
  // stay apart from the file and from each other.
  if (ownFileWithUnderscores(out)) out += '_';
  return out;
}

ResultsTable readResults(const Folder& disk, std::string_view student_name) {
  ResultsTable table{};
  const std::string name = resultsFileName(student_name);
  if (!disk.exists(name)) return table;
  constexpr auto kLength = static_cast<std::size_t>(kResultsRecordLength);
  const std::string bytes = disk.readStart(name, kReportNodes * kLength).value_or("");
  for (std::size_t node = 1; node <= kReportNodes; ++node) {
    const std::size_t start = (node - 1) * kLength;
    if (start >= bytes.size()) break;
    // A record cut short by the end of the file is filled up, so both substr calls stay in range.
    const std::string record = padField(bytes.substr(start, kLength), kLength);
    table[node] = {fieldValue(record.substr(0, kCarFieldWidth)),
                   fieldValue(record.substr(kCarFieldWidth, kCarFieldWidth))};
  }
  return table;
}

bool writeNodeCounts(Folder& disk, std::string_view student_name,
                     const std::vector<NodeRecord>& records) {
  const std::string name = resultsFileName(student_name);
  // Records past the end of the file come in as zero bytes, as a record file has them.
  std::string content = disk.read(name).value_or("");
  constexpr auto kLength = static_cast<std::size_t>(kResultsRecordLength);
  for (const NodeRecord& record : records) {
    // Node 1 sits at byte 0, so a lower node has no place in the file.
    if (record.node < 1) continue;
    const std::size_t start = static_cast<std::size_t>(record.node - 1) * kLength;
    if (content.size() < start + kLength) content.resize(start + kLength, '\0');
    content.replace(start, kLength,
                    countField(record.counts.correct) + countField(record.counts.wrong));
  }
  // One write for the whole list; nodes not in it keep the bytes that were read.
  return disk.write(name, content);
}

}  // namespace calc
