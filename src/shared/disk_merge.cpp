#include "shared/disk_merge.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/files.h"
#include "platform/letter_case.h"
#include "platform/numtext.h"
#include "shared/data_files.h"
#include "shared/focus_file.h"
#include "shared/fractions/files.h"
#include "shared/history_file.h"
#include "shared/total_file.h"

namespace calc {
namespace {

// How a file's two new copies come together when both sides changed it.
enum class Kind {
  Lines,       // every line of both, once, in time order
  FactCounts,  // per-fact files: counts added, the problem level a setting
  TimeTest,    // goals a setting, records the better one
  All100,      // settings record by record, the report counters added
  Totals,      // TOTAL.DAT: every count added
  Results,     // the fraction disk's results of one student: every count added
  Setting,     // the server's: the teacher's or the newest parent's choice
  Device,      // the device's: a hand-over of the moment, or a file we know nothing of
};

bool isOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::any_of(names.begin(), names.end(),
                     [name](std::string_view known) { return sameIgnoringCase(name, known); });
}

bool isOperationFile(std::string_view name, std::string (*file_of)(Operation)) {
  for (const Operation op :
       {Operation::Add, Operation::Subtract, Operation::Multiply, Operation::Divide}) {
    if (sameIgnoringCase(name, file_of(op))) return true;
  }
  return false;
}

Kind kindOf(std::string_view disk, std::string_view name) {
  if (sameIgnoringCase(name, kHistoryFileName)) return Kind::Lines;
  if (disk == "disk1") {
    if (isOperationFile(name, factFileName)) return Kind::FactCounts;
    if (isOperationFile(name, timeTestFileName)) return Kind::TimeTest;
    if (sameIgnoringCase(name, kAll100File)) return Kind::All100;
    if (sameIgnoringCase(name, kTotalFile)) return Kind::Totals;
    if (isOneOf(name, {"display.dat", "MESS", "SECMESS.DAT", "BIRTH.DAY", "FRNDLST", "ORDER",
                       "CALCULIA.BAT", kFocusFileName})) {
      return Kind::Setting;
    }
    return Kind::Device;
  }
  if (disk == "disk2") {
    if (isOneOf(name, {kNameFile, kSoundFile, kCarstuffFile, "TESTPAD.DAT"})) {
      return Kind::Setting;
    }
    // A student's results file is named after the student, never with a dot; the disk's own
    // files without one are the settings above.
    if (name.find('.') == std::string_view::npos) return Kind::Results;
  }
  return Kind::Device;
}

// What a count became when each side added its own since the base: a side below the base was
// cleared, and then only the other side's additions stay.
int mergedCount(double base, double server, double device, int most) {
  const auto whole = [most](double n) {
    return std::isnan(n) ? 0.0 : std::round(std::clamp(n, 0.0, static_cast<double>(most)));
  };
  const double sum = whole(server) + whole(device) - whole(base);
  return static_cast<int>(std::clamp(sum, 0.0, static_cast<double>(most)));
}

// A setting's value: the side that changed it, the server's when both did.
template <typename T>
const T& mergedSetting(const T& base, const T& server, const T& device) {
  return server == base ? device : server;
}

// --- line files ------------------------------------------------------------------------------

std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> out;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) out.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return out;
}

bool isHeader(std::string_view line) {
  return line.starts_with("date,");
}

// The date and time a history line begins with, "YYYY-MM-DD,HH:MM:SS"; empty for a line that
// is no sound history line.
std::string_view whenOf(std::string_view line) {
  if (parseHistory(line).empty()) return {};
  const std::size_t date_end = line.find(',');
  const std::size_t time_end = line.find(',', date_end + 1);
  return line.substr(0, time_end);
}

std::map<std::string_view, int> lineCounts(std::string_view text) {
  std::map<std::string_view, int> counts;
  for (const std::string_view line : linesOf(text)) ++counts[line];
  return counts;
}

// Every line of the server's, and the lines the device added since the base: a line as often
// as the two sides together hold it beyond the base (two activities may give the same line),
// and never less often than either side holds it. Ordered by when each activity began; a
// damaged line keeps its place after the line it followed.
std::string mergeLines(std::string_view base, std::string_view server, std::string_view device) {
  struct Entry {
    std::string_view when;
    std::string_view line;
  };
  const std::map<std::string_view, int> in_base = lineCounts(base);
  const std::map<std::string_view, int> in_server = lineCounts(server);
  const std::map<std::string_view, int> in_device = lineCounts(device);
  const auto count_in = [](const std::map<std::string_view, int>& counts, std::string_view line) {
    const auto it = counts.find(line);
    return it == counts.end() ? 0 : it->second;
  };
  std::vector<Entry> entries;
  std::string_view header;
  std::map<std::string_view, int> kept;
  for (const std::string_view text : {server, device}) {
    std::string_view when;
    for (const std::string_view line : linesOf(text)) {
      if (isHeader(line)) {
        if (header.empty()) header = line;
        continue;
      }
      if (const std::string_view own = whenOf(line); !own.empty()) when = own;
      const int s = count_in(in_server, line);
      const int d = count_in(in_device, line);
      if (kept[line] >= std::max({s, d, s + d - count_in(in_base, line)})) continue;
      ++kept[line];
      entries.push_back({when, line});
    }
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.when < b.when; });
  std::string out;
  if (!header.empty()) out.append(header).append("\r\n");
  for (const Entry& entry : entries) out.append(entry.line).append("\r\n");
  return out;
}

// --- text files of numbers -------------------------------------------------------------------

std::string mergeFactCounts(std::string_view base, std::string_view server,
                            std::string_view device) {
  // A file the device made without one to start from began as a new disk's.
  const FactStats b = base.empty() ? newFactStats() : parseFactStats(base);
  const FactStats s = parseFactStats(server);
  const FactStats d = parseFactStats(device);
  FactStats out;
  out.level = mergedSetting(b.level, s.level, d.level);
  const int most = static_cast<int>(kMostFactCount);
  for (std::size_t i = 0; i < 10; ++i) {
    for (std::size_t j = 0; j < 10; ++j) {
      out.right[i][j] = mergedCount(b.right[i][j], s.right[i][j], d.right[i][j], most);
      out.miss[i][j] = mergedCount(b.miss[i][j], s.miss[i][j], d.miss[i][j], most);
    }
  }
  return factStatsText(out);
}

std::string mergeTimeTest(std::string_view base, std::string_view server, std::string_view device) {
  const TimeTestTimes b = parseTimeTest(base);
  const TimeTestTimes s = parseTimeTest(server);
  const TimeTestTimes d = parseTimeTest(device);
  TimeTestTimes out;
  for (std::size_t level = 0; level < 9; ++level) {
    out.goal[level] = mergedSetting(b.goal[level], s.goal[level], d.goal[level]);
    // A record is the fastest slowest answer: the smaller time is the better one.
    out.record[level] = s.record[level] == b.record[level] ? d.record[level]
                        : d.record[level] == b.record[level]
                            ? s.record[level]
                            : std::min(s.record[level], d.record[level]);
  }
  return timeTestText(out);
}

// --- record files ----------------------------------------------------------------------------

// Record n (from 1) as a record file reads it: zero bytes beyond the end.
std::string recordOf(std::string_view bytes, std::size_t n, std::size_t length) {
  const std::size_t start = (n - 1) * length;
  std::string record(length, '\0');
  if (start < bytes.size()) {
    const std::string_view there = bytes.substr(start, length);
    std::copy(there.begin(), there.end(), record.begin());
  }
  return record;
}

std::size_t recordCountOf(std::string_view bytes, std::size_t length) {
  return (bytes.size() + length - 1) / length;
}

bool absent(std::string_view field) {
  return field.find_first_not_of('\0') == std::string_view::npos;
}

void overwrite(std::string& record, std::size_t start, std::string_view text) {
  for (std::size_t i = 0; i < text.size() && start + i < record.size(); ++i) {
    record[start + i] = text[i];
  }
}

// ALL100.DAT records 11-14 count the Problems activity's right, slow and wrong answers in the
// numbers at characters 1, 5 and 10, kept to three places.
constexpr int kFirstCounterRecord = 11;
constexpr int kLastCounterRecord = 14;
constexpr int kMostCounter = 999;
constexpr std::array<std::size_t, 3> kCounterAt = {0, 4, 9};
constexpr std::array<std::size_t, 3> kCounterWidth = {4, 4, 4};

std::string mergeCounterRecord(const std::string& b, const std::string& s, const std::string& d) {
  std::string out = s;
  overwrite(out, 0, std::string(13, ' '));
  for (std::size_t k = 0; k < kCounterAt.size(); ++k) {
    const auto value = [&](const std::string& record) {
      return numValue(record.substr(kCounterAt[k], kCounterWidth[k]));
    };
    overwrite(out, kCounterAt[k], numText(mergedCount(value(b), value(s), value(d), kMostCounter)));
  }
  return out;
}

std::string mergeAll100(std::string_view base, std::string_view server, std::string_view device) {
  constexpr auto kLength = static_cast<std::size_t>(kAll100RecordLength);
  const std::size_t count =
      std::max(recordCountOf(server, kLength), recordCountOf(device, kLength));
  std::string out;
  for (std::size_t n = 1; n <= count; ++n) {
    const std::string b = recordOf(base, n, kLength);
    const std::string s = recordOf(server, n, kLength);
    const std::string d = recordOf(device, n, kLength);
    const bool counters = n >= kFirstCounterRecord && n <= kLastCounterRecord;
    if (counters && s != b && d != b) {
      out += mergeCounterRecord(b, s, d);
    } else {
      out += mergedSetting(b, s, d);
    }
  }
  return out;
}

std::string mergeTotals(std::string_view base, std::string_view server, std::string_view device) {
  constexpr auto kLength = static_cast<std::size_t>(kTotalRecordLength);
  const std::size_t count =
      std::max({static_cast<std::size_t>(kTotalRecordCount), recordCountOf(server, kLength),
                recordCountOf(device, kLength)});
  std::string out;
  for (std::size_t n = 1; n <= count; ++n) {
    const std::string b = recordOf(base, n, kLength);
    const std::string s = recordOf(server, n, kLength);
    const std::string d = recordOf(device, n, kLength);
    std::string record(kLength, '\0');
    for (std::size_t at = 0; at < kLength; at += 2) {
      setInt16At(record, at,
                 static_cast<std::int16_t>(
                     mergedCount(int16At(b, at), int16At(s, at), int16At(d, at), INT16_MAX)));
    }
    out += record;
  }
  return out;
}

std::string mergeResults(std::string_view base, std::string_view server, std::string_view device) {
  constexpr auto kLength = static_cast<std::size_t>(kResultsRecordLength);
  constexpr auto kWidth = static_cast<std::size_t>(kCarFieldWidth);
  const std::size_t count =
      std::max(recordCountOf(server, kLength), recordCountOf(device, kLength));
  std::string out;
  for (std::size_t n = 1; n <= count; ++n) {
    const std::string b = recordOf(base, n, kLength);
    const std::string s = recordOf(server, n, kLength);
    const std::string d = recordOf(device, n, kLength);
    if (absent(s) && absent(d)) {
      out += s;  // a record neither side wrote stays unwritten
      continue;
    }
    for (std::size_t at = 0; at < kLength; at += kWidth) {
      const auto value = [at](const std::string& record) {
        return numValue(record.substr(at, kWidth));
      };
      out += padField(numText(mergedCount(value(b), value(s), value(d), kMostSavedCount)), kWidth);
    }
  }
  return out;
}

}  // namespace

std::string mergeDiskFile(std::string_view disk, std::string_view name, std::string_view base,
                          std::string_view server, std::string_view device) {
  if (device == base) return std::string(server);
  if (server == base) return std::string(device);
  switch (kindOf(disk, name)) {
    case Kind::Lines:
      return mergeLines(base, server, device);
    case Kind::FactCounts:
      return mergeFactCounts(base, server, device);
    case Kind::TimeTest:
      return mergeTimeTest(base, server, device);
    case Kind::All100:
      return mergeAll100(base, server, device);
    case Kind::Totals:
      return mergeTotals(base, server, device);
    case Kind::Results:
      return mergeResults(base, server, device);
    case Kind::Setting:
      return std::string(server);
    case Kind::Device:
      break;
  }
  return std::string(device);
}

}  // namespace calc
