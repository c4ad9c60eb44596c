#include "monkey/start_states.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "platform/disk_names.h"
#include "platform/files.h"
#include "shared/data_files.h"
#include "shared/disk.h"
#include "shared/family_files.h"
#include "shared/fractions/files.h"
#include "shared/fractions/letter_images.h"
#include "shared/history_file.h"
#include "shared/message_files.h"
#include "shared/race_pictures.h"

namespace calc::monkey {

namespace {

// Number lines of a per-fact or time-test file, other text, or records and pictures.
enum class Shape { Facts, TimeTest, Text, Binary };

struct DiskFile {
  std::string name;
  Shape shape;
  bool on_new_disk = true;
  std::string_view disk = kWholeNumberDisk;
};

// The student of a new fraction disk, whose results file the lessons and races write.
const std::string kNewStudent = "Tovi";

// Every file of the whole-number disk that today's programs read; the file of a program still to
// come joins here with its shape.
std::vector<DiskFile> diskFiles() {
  std::vector<DiskFile> files = {
      {"CALCULIA.BAT", Shape::Text},
      {"display.dat", Shape::Binary},
      {"MESS", Shape::Binary},
      {"ALL100.DAT", Shape::Binary},
      {"chain.dat", Shape::Binary, false},
      {"SECMESS.DAT", Shape::Binary, false},
      {"BIRTH.DAY", Shape::Binary, false},
      {"FRNDLST", Shape::Binary, false},
      {"ORDER", Shape::Text, false},
      {"TOTAL.DAT", Shape::Binary, false},
      {"FOCUS.DAT", Shape::Text, false},
      {"HISTORY.CSV", Shape::Text, false},
      {"HISTORY.CSV", Shape::Text, false, kFractionDisk},
      {kRaceCarsFile, Shape::Binary},
      {kRaceTrackFile, Shape::Binary},
      {kNameFile, Shape::Binary, true, kFractionDisk},
      {kSoundFile, Shape::Binary, true, kFractionDisk},
      {kCarstuffFile, Shape::Binary, true, kFractionDisk},
      {kLetterPictureFile, Shape::Binary, true, kFractionDisk},
      {kLetterIndexFile, Shape::Binary, true, kFractionDisk},
      {resultsFileName(kNewStudent), Shape::Binary, false, kFractionDisk},
      {"TESTPAD.DAT", Shape::Text, false, kFractionDisk}};
  for (Operation op :
       {Operation::Add, Operation::Subtract, Operation::Multiply, Operation::Divide}) {
    files.push_back({factFileName(op), Shape::Facts});
    files.push_back({timeTestFileName(op), Shape::TimeTest});
  }
  return files;
}

std::vector<std::string> kindsOf(const DiskFile& file) {
  std::vector<std::string> kinds = {"empty", "short", "garbage", "noise", "long"};
  if (file.on_new_disk) kinds.insert(kinds.begin(), "missing");
  if (file.shape == Shape::Facts || file.shape == Shape::TimeTest || file.shape == Shape::Text) {
    kinds.push_back("lf");
  }
  if (file.shape == Shape::Facts || file.shape == Shape::TimeTest || file.name == "ALL100.DAT") {
    kinds.push_back("huge");
    kinds.push_back("negative");
  }
  if (file.shape == Shape::Facts) kinds.push_back("negrow0");
  if (file.name == "chain.dat") kinds.push_back("badop");
  kinds.push_back("link");
  return kinds;
}

// Damages that find faults being mended on other branches; the bounded run leaves them out (and
// "mixed" draws none of them) until the mends are merged. A state is held back when its name
// holds the text on the left: delete the lines of a fault once its mend is in.
struct HeldBack {
  const char* text;
  const char* why;
};
constexpr std::array<HeldBack, 0> kHeldBack = {};

using Random = std::mt19937_64;

std::uint64_t below(Random& random, std::uint64_t n) {
  return n == 0 ? 0 : random() % n;
}

std::string randomBytes(Random& random, std::size_t count) {
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(below(random, 256));
  return bytes;
}

// A file a new diskette lacks but today's programs read, with sound contents.
void writeSoundExtra(Folder& disk, const std::string& name) {
  if (name == "chain.dat") writeChainRecord(disk, ChainRecord{'+', 1, 0, "FRIEND"});
  if (name == "SECMESS.DAT") writeMessageCategories(disk, kAllCategories);
  if (name == "BIRTH.DAY") writeBirthdays(disk, {{"MOTHER", 80, 5, 17}, {"FRIEND", 16, 2, 29}});
  if (name == "FRNDLST") writeFriendList(disk, {"MOTHER", "GRANDPA"});
  if (name == resultsFileName(kNewStudent)) {
    writeNodeCounts(disk, kNewStudent, {{2, {3, 1}}, {21, {7, 2}}});
  }
  if (name == "HISTORY.CSV") {
    disk.write(name, std::string(kHistoryHeader) +
                         "\r\n2025-12-22,10:00:00,PLAYHUB,PROBLEMS,+,1,50,40,10,300,37:RRRM\r\n");
  }
  if (name == "FOCUS.DAT") disk.write(name, "+ DOUBLES N7\r\n- MAKETEN\r\nX EASY\r\n/ SQUARES\r\n");
  if (name == "TESTPAD.DAT") disk.write(name, "CALCULIA TEST 1\r\n0|1/2 + 1/4|3/4\r\n");
}

// Replaces some number items of a text file, or of ALL100.DAT's number fields, by `values`.
std::string replaceNumbers(Random& random, std::string bytes, bool records,
                           const std::vector<std::string>& values) {
  const auto value = [&] { return values[below(random, values.size())]; };
  if (records) {
    // ALL100.DAT: misses of records 1-4, race settings of 6-9, counters of 11-14.
    struct Spot {
      int record, start, width;
    };
    std::vector<Spot> spots;
    for (int r = 1; r <= 4; ++r) spots.push_back({r, 0, 3});
    for (int r = 6; r <= 9; ++r) {
      for (int f = 0; f < 3; ++f) spots.push_back({r, 9 * f, 9});
    }
    for (int r = 11; r <= 14; ++r) {
      spots.push_back({r, 0, 4});
      spots.push_back({r, 4, 4});
      spots.push_back({r, 9, 4});
    }
    const std::size_t count = 1 + below(random, 6);
    for (std::size_t n = 0; n < count; ++n) {
      const Spot s = spots[below(random, spots.size())];
      const std::size_t at =
          static_cast<std::size_t>((s.record - 1) * kAll100RecordLength + s.start);
      if (at + static_cast<std::size_t>(s.width) > bytes.size()) continue;
      bytes.replace(at, static_cast<std::size_t>(s.width),
                    padField(value(), static_cast<std::size_t>(s.width)));
    }
    return bytes;
  }
  std::vector<std::pair<std::size_t, std::size_t>> items;  // start, length
  for (std::size_t i = 0; i < bytes.size();) {
    if (bytes[i] == ' ' || bytes[i] == '\r' || bytes[i] == '\n') {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < bytes.size() && bytes[i] != ' ' && bytes[i] != '\r' && bytes[i] != '\n') ++i;
    items.emplace_back(start, i - start);
  }
  if (items.empty()) return bytes;
  std::vector<bool> chosen(items.size(), false);
  const std::size_t count = 1 + below(random, 8);
  for (std::size_t n = 0; n < count; ++n) chosen[below(random, items.size())] = true;
  for (std::size_t k = items.size(); k-- > 0;) {
    if (chosen[k]) bytes.replace(items[k].first, items[k].second, value());
  }
  return bytes;
}

// Row 0 of a per-fact file with weights below zero: right a little above the negative misses,
// so each cell's miss share is large and negative and the row outweighs all the others.
std::string negativeRowZero(Random& random, const std::string& bytes) {
  std::istringstream in(bytes);
  std::string line;
  std::string out;
  for (int n = 1; std::getline(in, line); ++n) {
    if (n >= 2 && n <= 11) {
      const int misses = 1 + static_cast<int>(below(random, 5));
      const char* margin = below(random, 2) == 0 ? ".1" : ".01";
      line = " " + std::to_string(misses) + margin + " -" + std::to_string(misses) + " \r";
    }
    out += line + "\n";
  }
  return out;
}

std::string damaged(Random& random, const std::string& kind, const std::string& bytes,
                    bool records) {
  const std::size_t size = bytes.size();
  if (kind == "empty") return {};
  if (kind == "short") return bytes.substr(0, size <= 1 ? 0 : 1 + below(random, size - 1));
  if (kind == "garbage") return randomBytes(random, 1 + below(random, 2 * size + 8));
  if (kind == "noise") {
    std::string out = bytes.empty() ? randomBytes(random, 1) : bytes;
    const std::size_t count = 1 + below(random, 8);
    for (std::size_t n = 0; n < count; ++n) {
      out[below(random, out.size())] = static_cast<char>(below(random, 256));
    }
    return out;
  }
  if (kind == "long") return bytes + randomBytes(random, 1 + below(random, 64));
  if (kind == "lf") {
    std::string out;
    for (char c : bytes) {
      if (c != '\r') out += c;
    }
    return out;
  }
  if (kind == "huge") {
    return replaceNumbers(random, bytes, records,
                          {"1e999", "-1e999", "1E+38", "99999999", "32768", "4e9", "1D+300"});
  }
  if (kind == "negative") {
    return replaceNumbers(random, bytes, records, {"-1", "-5", "-32768", "-99999", "-.5"});
  }
  if (kind == "negrow0") return negativeRowZero(random, bytes);
  if (kind == "badop") {
    std::string out = bytes;
    if (out.size() < 3) out.resize(3, '\0');
    out[0] = static_cast<char>(below(random, 256));
    out[1] = static_cast<char>(below(random, 256));
    out[2] = static_cast<char>(below(random, 256));
    return out;
  }
  return bytes;
}

// A file of the disk replaced by another account's link to a file of theirs outside the disk
// folders (outside/ of the data root), with the same bytes: a program must neither follow it
// nor change it.
void plantLink(Folder& disk, const DiskFile& file) {
  const std::filesystem::path outside = disk.dir().parent_path() / kOutsideFolder;
  std::filesystem::create_directories(outside);
  const std::string victim = std::string(file.disk) + "-" + file.name;
  std::ofstream(outside / victim, std::ios::binary) << disk.read(file.name).value_or("");
  std::filesystem::permissions(outside / victim, std::filesystem::perms(0644));
  const std::filesystem::path place = disk.resolve(file.name);
  std::filesystem::remove(place);
  std::filesystem::create_symlink(std::filesystem::path("..") / kOutsideFolder / victim, place);
}

void damage(Random& random, Folder& disk, const DiskFile& file, const std::string& kind) {
  if (kind == "missing") {
    disk.remove(file.name);
    return;
  }
  if (!file.on_new_disk && !disk.exists(file.name)) writeSoundExtra(disk, file.name);
  if (kind == "link") {
    plantLink(disk, file);
    return;
  }
  const bool records = file.name == "ALL100.DAT";
  disk.write(file.name, damaged(random, kind, disk.read(file.name).value_or(""), records));
}

std::int64_t clockFor(Random& random, bool midnight) {
  constexpr std::int64_t kDayS = 86'400;
  const std::int64_t seconds = midnight
                                   ? kDayS - 1 - static_cast<std::int64_t>(below(random, 180))
                                   : 8 * 3600 + static_cast<std::int64_t>(below(random, 10 * 3600));
  return seconds * 1000;
}

}  // namespace

std::vector<StartState> startStates() {
  std::vector<StartState> states = {{"fresh", ""}, {"fresh@midnight", ""}};
  for (const DiskFile& file : diskFiles()) {
    // A name on both disks (HISTORY.CSV) is one state that damages both.
    for (const std::string& kind : kindsOf(file)) {
      const std::string name = kind + ":" + file.name;
      if (std::none_of(states.begin(), states.end(),
                       [&](const StartState& s) { return s.name == name; })) {
        states.push_back({name, ""});
      }
    }
  }
  states.push_back({"mixed", ""});
  for (StartState& state : states) {
    for (const HeldBack& held : kHeldBack) {
      if (state.name.find(held.text) != std::string::npos) state.held_back = held.why;
    }
  }
  return states;
}

std::vector<std::string> damagesOf(std::string_view state, std::uint64_t seed,
                                   bool with_held_back) {
  const std::string name(state);
  if (name.find(':') != std::string::npos) return {name};
  if (name != "mixed") return {};
  Random random(seed ^ 0x5EEDF11E5ULL);
  std::vector<std::string> damages;
  // Each file, at even odds, with one of its damages; a name on both disks once.
  std::set<std::string> names;
  for (const DiskFile& file : diskFiles()) {
    if (!names.insert(file.name).second) continue;
    std::vector<std::string> kinds;
    for (const StartState& s : startStates()) {
      if (s.name.ends_with(":" + file.name) && (with_held_back || s.held_back.empty())) {
        kinds.push_back(s.name);
      }
    }
    if (!kinds.empty() && below(random, 2) == 0)
      damages.push_back(kinds[below(random, kinds.size())]);
  }
  return damages;
}

std::int64_t prepareStart(const std::filesystem::path& data_root, std::string_view state,
                          std::uint64_t seed, bool with_held_back) {
  Random random(seed ^ 0xD15C0DA7A5EEDULL);
  for (const std::string_view disk_name : {kWholeNumberDisk, kFractionDisk}) {
    Folder disk(data_root / disk_name);
    std::filesystem::create_directories(disk.dir());
    prepareDisk(disk, disk_name);
  }
  const std::vector<DiskFile> files = diskFiles();
  for (const std::string& name : damagesOf(state, seed, with_held_back)) {
    const auto colon = name.find(':');
    for (const DiskFile& file : files) {
      if (name.substr(colon + 1) != file.name) continue;
      Folder disk(data_root / file.disk);
      damage(random, disk, file, name.substr(0, colon));
    }
  }
  return clockFor(random, state.ends_with("@midnight"));
}

}  // namespace calc::monkey
