/*
 * Builds the CSV tables of progress from the files on the children's disks. historyTable and
 * focusTable return their text to the caller, while exportClassSummary goes through the children,
 * computes a row for each from both histories and writes class.csv itself. Where a file a count
 * depends on cannot be read, the cell is left empty, so that a blank means unknown and 0 means
 * none.
 */
#include "shared/progress_export.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/cp437.h"
#include "platform/disk_names.h"
#include "shared/csv.h"
#include "shared/data_files.h"
#include "shared/focus_file.h"
#include "shared/history_file.h"
#include "shared/operations.h"
#include "shared/progress.h"

namespace calc {

namespace {

// The four mastered columns of class.csv are filled in this order, so it must agree with that
// table's header.
constexpr std::array kOperations = {Operation::Add, Operation::Subtract, Operation::Multiply,
                                    Operation::Divide};

// Month and day are padded to two digits, 2024-3-7 giving "2024-03-07", so four-digit years sort
// rightly as text.
std::string dateText(const Date& date) {
  const auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
  return std::to_string(date.year) + "-" + two(date.month) + "-" + two(date.day);
}

std::string setName(FactSet set, Operation op) {
  switch (set) {
    case FactSet::Doubles:
      return "doubles";
    case FactSet::NearDoubles:
      return "near doubles";
    case FactSet::MakeTen:
      return op == Operation::Subtract ? "from ten" : "make ten";
    case FactSet::ZeroAndOne:
      return op == Operation::Subtract ? "minus 0 or 1, or 0 or 1 left" : "0 and 1";
    case FactSet::Nine:
      return op == Operation::Subtract ? "minus 9, or 9 left" : "9";
    case FactSet::EasyTables:
      return "0s 1s 2s 5s 10s";
    case FactSet::Squares:
      return "squares";
    case FactSet::OtherTables:
      return "the others";
  }
  return {};
}

// Sets come first, then single numbers, as in "doubles; the 3s; the 7s". Only the sets factSetsOf
// lists for the operation are looked at.
std::string focusNames(const OperationFocus& chosen, Operation op) {
  if (chosen.allFacts()) return "all facts";
  std::string names;
  const auto add = [&](const std::string& name) { names += (names.empty() ? "" : "; ") + name; };
  for (const FactSet set : factSetsOf(op)) {
    if (chosen.has(set)) add(setName(set, op));
  }
  for (int n = 0; n < 10; ++n) {
    if (chosen.numbers[static_cast<std::size_t>(n)]) add("the " + std::to_string(n) + "s");
  }
  return names;
}

// The facts Problems and the Car Race draw from: the focus's of the whole table, or without
// one those up to the problem level; division never asks a first number of 0.
int factsDrawn(const OperationFocus& chosen, Operation op, int level) {
  // Without a focus, level 4 looks at first numbers 0-4, or 1-4 for division, each with ten second
  // numbers: 50 or 40 cells. The clamp keeps a level outside 1-9 within the table. With a focus
  // the level plays no part.
  const int first_i = op == Operation::Divide ? 1 : 0;
  const int last_i = chosen.allFacts() ? std::clamp(level, 1, 9) : 9;
  int count = 0;
  for (int i = first_i; i <= last_i; ++i) {
    for (int j = 0; j < 10; ++j) count += chosen.includes(i, j);
  }
  return count;
}

// Seconds of the lines in the week of `today`.
int secondsInWeek(const std::vector<HistoryLine>& lines, const Date& today) {
  // Comparing Mondays puts a Sunday in the week that began six days earlier. Lines dated later
  // than `today` but in the same week count too.
  const std::int64_t week = weekStartDay(today);
  int seconds = 0;
  for (const HistoryLine& line : lines) {
    if (weekStartDay(line.date) == week) seconds += line.seconds;
  }
  return seconds;
}

}  // namespace

std::string historyTable(const Folder& whole_number_disk, const Folder& fraction_disk) {
  CsvTable table({"disk", "date", "time", "program", "activity", "topic", "level", "problems",
                  "right_first_try", "missed", "seconds", "facts"});
  const std::array<const Folder*, 2> disks = {&whole_number_disk, &fraction_disk};
  // The disk column is the place in this array plus one: 1 for the whole-number disk, 2 for the
  // fraction disk.
  for (std::size_t d = 0; d < disks.size(); ++d) {
    for (const HistoryLine& line : readHistory(*disks[d])) {
      table.row({std::to_string(d + 1), dateText(line.date), line.time, line.program, line.activity,
                 line.topic, std::to_string(line.level), std::to_string(line.problems),
                 std::to_string(line.right_first_try), std::to_string(line.missed),
                 std::to_string(line.seconds), line.facts});
    }
  }
  return table.text();
}

std::string focusTable(const Folder& whole_number_disk) {
  CsvTable table({"operation", "focus", "sets", "facts"});
  // A focus that cannot be read is not all facts: it is left out.
  if (whole_number_disk.state(kFocusFileName) == FileState::Unreadable) return table.text();
  const PracticeFocus focus = readFocus(whole_number_disk);
  for (const Operation op : kOperations) {
    const OperationFocus& chosen = focus.of(op);
    // Without a focus the count is the problem level's, unknown when its file cannot be read.
    std::string facts;
    // A chosen focus is counted over the whole table, so an unreadable fact file leaves the cell
    // empty only where the operation has no focus.
    if (!chosen.allFacts() || whole_number_disk.state(factFileName(op)) != FileState::Unreadable) {
      facts = std::to_string(factsDrawn(chosen, op, readFactStats(whole_number_disk, op).level));
    }
    table.row({storedSign(op), focusWords(chosen, op), focusNames(chosen, op), facts});
  }
  return table.text();
}

// An unreadable history does not stop the export: its path is listed, the cells resting on it stay
// blank, and the result can still be ok. Only failing to make the folder or write the file counts
// as an error. The file is written once, after the rows of all children are ready.
ExportResult exportClassSummary(const std::vector<Child>& children,
                                const std::filesystem::path& out_root, const Date& today) {
  CsvTable table({"child", "folder", "add_mastered", "subtract_mastered", "multiply_mastered",
                  "divide_mastered", "minutes_this_week"});
  ExportResult result;
  for (const Child& child : children) {
    const Folder whole_number_disk(child.folder, kWholeNumberDisk);
    const Folder fraction_disk(child.folder, kFractionDisk);
    // A history that cannot be read leaves its counts empty, not 0.
    const std::string folder = exportFolderName(child);
    const bool whole_known = whole_number_disk.state(kHistoryFileName) != FileState::Unreadable;
    const bool fraction_known = fraction_disk.state(kHistoryFileName) != FileState::Unreadable;
    // Both disks are checked before the row is built, so a child with two unreadable histories
    // adds two paths.
    for (const auto& [disk, known] :
         {std::pair{&whole_number_disk, whole_known}, std::pair{&fraction_disk, fraction_known}}) {
      if (!known) result.unreadable.push_back(disk->resolve(kHistoryFileName).string());
    }
    const std::vector<HistoryLine> whole = readHistory(whole_number_disk);
    const std::vector<HistoryLine> fraction = readHistory(fraction_disk);
    std::vector<std::string> row = {cp437ToUtf8(exportChildName(child)), folder};
    // The mastered counts rest on the whole-number history alone, so an unreadable fraction disk
    // leaves them filled in and blanks only the minutes.
    for (const Operation op : kOperations) {
      // As the week's chart bar: mastered at the end of the week of `today`.
      const FactTable tries = factTries(whole, op, weekStartDay(today) + 7);
      row.push_back(whole_known ? std::to_string(masteredCount(tries, op)) : "");
    }
    const int seconds = secondsInWeek(whole, today) + secondsInWeek(fraction, today);
    // Minutes need both histories; the sum of one disk alone would look like a full total. The
    // seconds of both are added before rounding, so 40 and 40 give 1 minute.
    row.push_back(whole_known && fraction_known ? std::to_string(std::lround(seconds / 60.0)) : "");
    table.row(row);
  }
  std::error_code ec;
  // With an error code the call reports failure instead of throwing, and a folder that already
  // exists is no error.
  std::filesystem::create_directories(out_root, ec);
  // On failure `written` stays empty, but the unreadable paths gathered above are still returned
  // with the error.
  if (ec || !Folder(out_root).write("class.csv", table.text())) {
    result.error = "cannot write " + (out_root / "class.csv").string();
    return result;
  }
  result.written.push_back(out_root / "class.csv");
  result.ok = true;
  return result;
}

}  // namespace calc
