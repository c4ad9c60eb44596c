#include "shared/results_export.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/cp437.h"
#include "platform/disk_names.h"
#include "platform/files.h"
#include "platform/letter_case.h"
#include "platform/numtext.h"
#include "platform/text_blanks.h"
#include "shared/csv.h"
#include "shared/data_files.h"
#include "shared/disk.h"
#include "shared/focus_file.h"
#include "shared/fractions/carry_block.h"
#include "shared/fractions/files.h"
#include "shared/fractions/report.h"
#include "shared/fractions/tables.h"
#include "shared/fractions/topics.h"
#include "shared/history_file.h"
#include "shared/operations.h"
#include "shared/progress.h"
#include "shared/progress_export.h"
#include "shared/total_file.h"
#include "shared/whole_number_report.h"

namespace calc {

namespace {

namespace fs = std::filesystem;

constexpr std::array kOperations = {Operation::Add, Operation::Subtract, Operation::Multiply,
                                    Operation::Divide};

// A disk as the export reads it. A file that is there but cannot be read gives no rows at all:
// a new disk's values in its place would pass for the child's results. Such files are noted.
class DiskReading {
 public:
  // The disk `label` of the child's `folder`; a link in its place is not followed.
  DiskReading(const fs::path& folder, std::string_view label, std::vector<std::string>& unreadable)
      : disk(folder, label), label_(label), unreadable_(unreadable) {}

  // False, and noted, when the file is there but cannot be read.
  bool usable(const std::string& name) const {
    if (disk.state(name) != FileState::Unreadable) return true;
    note(name);
    return false;
  }
  // Notes a file that gives no rows, as one that cannot be read.
  void note(const std::string& name) const {
    const std::string shown = label_ + "/" + name;
    if (std::find(unreadable_.begin(), unreadable_.end(), shown) == unreadable_.end()) {
      unreadable_.push_back(shown);
    }
  }
  // A record file is read only where it is: opening a missing one would make it.
  bool present(const std::string& name) const {
    return usable(name) && disk.state(name) == FileState::Readable;
  }

  Folder disk;

 private:
  std::string label_;
  std::vector<std::string>& unreadable_;
};

std::string factText(Operation op, int i, int j) {
  switch (op) {
    case Operation::Add:
      return plainNumText(i) + " + " + plainNumText(j);
    case Operation::Subtract:
      return plainNumText(i + j) + " - " + plainNumText(i);
    case Operation::Multiply:
      return plainNumText(i) + " X " + plainNumText(j);
    case Operation::Divide:
      return plainNumText(i * j) + " / " + plainNumText(i);
  }
  return {};
}

std::string factsTable(const DiskReading& reading) {
  CsvTable table({"operation", "first", "second", "fact", "right", "missed"});
  for (const Operation op : kOperations) {
    if (!reading.usable(factFileName(op))) continue;
    const FactStats stats = readFactStats(reading.disk, op);
    // A file cut short would give its missing facts as 0 and 0.
    if (!stats.complete) {
      reading.note(factFileName(op));
      continue;
    }
    for (int i = 0; i < 10; ++i) {
      if (op == Operation::Divide && i == 0) continue;  // no fact divides by 0
      for (int j = 0; j < 10; ++j) {
        const auto at_i = static_cast<std::size_t>(i);
        const auto at_j = static_cast<std::size_t>(j);
        table.row({storedSign(op), plainNumText(i), plainNumText(j), factText(op, i, j),
                   plainNumText(stats.right[at_i][at_j]), plainNumText(stats.miss[at_i][at_j])});
      }
    }
  }
  return table.text();
}

std::string_view standingWord(FactStanding standing) {
  switch (standing) {
    case FactStanding::Mastered:
      return "mastered";
    case FactStanding::Learning:
      return "learning";
    case FactStanding::OftenMissed:
      return "often missed";
    case FactStanding::NeverAsked:
      break;
  }
  return "never asked";
}

// Every fact's first tries in the history of every activity, and where that leaves it.
std::string masteryTable(const DiskReading& reading) {
  CsvTable table({"operation", "first", "second", "fact", "first_tries_right", "first_tries_missed",
                  "standing"});
  if (!reading.usable(std::string(kHistoryFileName))) return table.text();
  const std::vector<HistoryLine> lines = readHistory(reading.disk);
  for (const Operation op : kOperations) {
    const FactTable tries = factTries(lines, op);
    for (int i = op == Operation::Divide ? 1 : 0; i < 10; ++i) {
      for (int j = 0; j < 10; ++j) {
        const FactTries& fact = tries[static_cast<std::size_t>(10 * i + j)];
        table.row({storedSign(op), plainNumText(i), plainNumText(j), factText(op, i, j),
                   plainNumText(fact.right), plainNumText(fact.missed),
                   std::string(standingWord(fact.standing()))});
      }
    }
  }
  return table.text();
}

std::string timeTestsTable(const DiskReading& reading) {
  CsvTable table({"operation", "level", "goal_seconds", "record_seconds"});
  for (const Operation op : kOperations) {
    if (!reading.usable(timeTestFileName(op))) continue;
    const TimeTestTimes times = readTimeTest(reading.disk, op);
    for (std::size_t level = 0; level < times.goal.size(); ++level) {
      table.row({storedSign(op), plainNumText(static_cast<int>(level) + 1),
                 plainNumText(times.goal[level]), plainNumText(times.record[level])});
    }
  }
  return table.text();
}

std::string allFactsGoalsTable(const DiskReading& reading) {
  CsvTable table({"operation", "most_misses", "goal_time"});
  if (!reading.usable("ALL100.DAT")) return table.text();
  const bool stored = reading.present("ALL100.DAT");
  const RecordView all100(reading.disk, kAll100File, kAll100RecordLength);
  for (const Operation op : kOperations) {
    const DrillGoal goal = stored ? readDrillGoal(all100, op) : newDrillGoal(op);
    table.row({storedSign(op), plainNumText(goal.max_misses), cp437ToUtf8(goal.goal_time)});
  }
  return table.text();
}

// The fraction report tree of one student: their counts in its leaves and sums in the rest.
struct FractionReport {
  std::string student;        // as the disk's "name" gives it, else as the file is named
  FractionCarryBlock tables;  // node names, children and the topics' nodes
  ResultsTable counts{};
};

FractionReport fractionReport(const Folder& disk, const std::string& student) {
  FractionReport report;
  report.student = student;
  resetReportTree(report.tables);
  fillReportMaps(report.tables);
  report.counts = readFractionReport(disk, student, report.tables);
  return report;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The student whose results a file of the fraction disk holds: a name the fraction programs
// would keep in that very file, its "%XX" escapes read back and the "_" that sets it apart
// from the disk's own files taken off. The disk's own files, and anything else, hold none.
std::optional<std::string> studentOfFile(const std::string& file) {
  if (file.find('.') != std::string::npos) return std::nullopt;
  std::string name;
  for (std::size_t i = 0; i < file.size(); ++i) {
    if (file[i] == '%' && i + 2 < file.size() && hexDigit(file[i + 1]) >= 0 &&
        hexDigit(file[i + 2]) >= 0) {
      name += static_cast<char>(hexDigit(file[i + 1]) * 16 + hexDigit(file[i + 2]));
      i += 2;
    } else {
      name += file[i];
    }
  }
  for (const std::string& student : {name, name.substr(0, name.size() - 1)}) {
    if (!student.empty() && sameIgnoringCase(resultsFileName(student), file)) return student;
  }
  return std::nullopt;
}

// Every student's report on the fraction disk: the student the disk is named for first (a new
// disk's zeros when they have no results file yet), then each other results file in the order
// of their names. A file that cannot be read gives no report.
std::vector<FractionReport> fractionReports(const DiskReading& reading) {
  std::vector<FractionReport> reports;
  const Folder& disk = reading.disk;
  std::optional<std::string> named;
  if (reading.usable(kNameFile)) {
    named = studentNameOf(reading.present(kNameFile)
                              ? readNameRecord(RecordView(disk, kNameFile, kNameLength))
                              : std::string());
    if (reading.usable(resultsFileName(*named))) {
      reports.push_back(fractionReport(disk, *named));
    }
  }
  std::vector<std::string> others;
  std::error_code ec;
  for (fs::directory_iterator it(disk.dir(), ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string file = it->path().filename().string();
    if (named && sameIgnoringCase(file, resultsFileName(*named))) continue;
    if (studentOfFile(file)) others.push_back(file);
  }
  std::sort(others.begin(), others.end());
  for (const std::string& file : others) {
    if (reading.usable(file)) reports.push_back(fractionReport(disk, *studentOfFile(file)));
  }
  return reports;
}

std::string reportCardTable(const DiskReading& whole_number_disk, const std::string& child_name,
                            const std::vector<FractionReport>& fraction) {
  CsvTable table({"disk", "student", "node", "name", "correct", "wrong"});
  // Noted when there but unreadable; their nodes then give no rows.
  whole_number_disk.usable(kAll100File);
  whole_number_disk.usable(kTotalFile);
  const WholeNumberReport whole = lookAtWholeNumberReport(whole_number_disk.disk);
  for (std::size_t node = 1; node < whole.size(); ++node) {
    if (!whole[node].known) continue;
    table.row({"1", cp437ToUtf8(child_name), plainNumText(static_cast<int>(node)),
               cp437ToUtf8(wholeNumberReportNodes()[node].name), plainNumText(whole[node].correct),
               plainNumText(whole[node].wrong)});
  }
  for (const FractionReport& report : fraction) {
    for (int node = 1; node <= kReportNodes; ++node) {
      const auto at = static_cast<std::size_t>(node);
      table.row({"2", cp437ToUtf8(report.student), plainNumText(node),
                 cp437ToUtf8(report.tables.nodeName[at]), plainNumText(report.counts[at].correct),
                 plainNumText(report.counts[at].wrong)});
    }
  }
  return table.text();
}

std::string fractionTopicsTable(const std::vector<FractionReport>& fraction) {
  CsvTable table({"student", "topic", "name", "node", "node_name", "correct", "wrong"});
  for (const FractionReport& report : fraction) {
    const std::string student = cp437ToUtf8(report.student);
    for (int topic = 1; topic <= kLessonTopics; ++topic) {
      const auto at = static_cast<std::size_t>(topic);
      const auto node = static_cast<std::size_t>(report.tables.reportNodeOf[1][at]);
      const std::string name(lessonTopic(topic).name);
      if (node <= 1) {  // counted in no report node: its results are kept nowhere of its own
        table.row({student, plainNumText(topic), name, "", "", "", ""});
        continue;
      }
      table.row({student, plainNumText(topic), name, plainNumText(static_cast<int>(node)),
                 cp437ToUtf8(report.tables.nodeName[node]),
                 plainNumText(report.counts[node].correct),
                 plainNumText(report.counts[node].wrong)});
    }
  }
  return table.text();
}

}  // namespace

std::string exportChildName(const Child& child) {
  // Looked at only: reading makes no file.
  std::string whole;
  const Folder whole_number_disk(child.folder / kWholeNumberDisk);
  const Folder fraction_disk(child.folder / kFractionDisk);
  if (whole_number_disk.state("MESS") == FileState::Readable) {
    const RecordView mess(whole_number_disk, "MESS", kMessRecordLength);
    whole = printableOnly(textBeforeDoubleBlank(mess.get(1)));
  }
  if (whole.empty() && fraction_disk.state(kNameFile) == FileState::Readable) {
    whole = readNameRecord(RecordView(fraction_disk, kNameFile, kNameLength));
  }
  whole = withoutTrailingBlanks(whole);
  // The name the child is known by is the start of it, cut where the programs cut it.
  const std::size_t kept = child.name.size();
  const bool cut = kept > 0 && whole.size() > kept && whole.compare(0, kept, child.name) == 0;
  return cut ? whole : child.name;
}

std::string exportFolderName(const Child& child) {
  if (child.folder.parent_path().filename() == "children") return child.folder.filename().string();
  return safeFileName(child.name, "CHILD");
}

namespace {

// Saves one file of the export, named by its path under the folder the export goes into.
using ExportWrite = std::function<bool(const fs::path& relative, const std::string& text)>;

ExportResult exportWith(const Child& child, const fs::path& out_root, const ExportWrite& write) {
  ExportResult result;
  const fs::path out = out_root / exportFolderName(child);
  std::error_code ec;
  fs::create_directories(out, ec);
  if (ec) {
    result.error = "cannot make " + out.string() + ": " + ec.message();
    return result;
  }
  const DiskReading whole_number_disk(child.folder, kWholeNumberDisk, result.unreadable);
  const DiskReading fraction_disk(child.folder, kFractionDisk, result.unreadable);
  const std::vector<FractionReport> fraction = fractionReports(fraction_disk);
  // Noted when there but unreadable; their tables then hold no rows of them.
  whole_number_disk.usable(std::string(kHistoryFileName));
  fraction_disk.usable(std::string(kHistoryFileName));
  whole_number_disk.usable(std::string(kFocusFileName));
  const std::array<std::pair<const char*, std::string>, 8> files = {{
      {"facts.csv", factsTable(whole_number_disk)},
      {"mastery.csv", masteryTable(whole_number_disk)},
      {"time_tests.csv", timeTestsTable(whole_number_disk)},
      {"all_facts_goals.csv", allFactsGoalsTable(whole_number_disk)},
      {"report_card.csv", reportCardTable(whole_number_disk, exportChildName(child), fraction)},
      {"fraction_topics.csv", fractionTopicsTable(fraction)},
      {"history.csv", historyTable(whole_number_disk.disk, fraction_disk.disk)},
      {"focus.csv", focusTable(whole_number_disk.disk)},
  }};
  for (const auto& [name, text] : files) {
    if (!write(fs::path(exportFolderName(child)) / name, text)) {
      result.error = "cannot write " + (out / name).string();
      return result;
    }
    result.written.push_back(out / name);
  }
  result.ok = true;
  return result;
}

}  // namespace

ExportResult exportResults(const Child& child, const fs::path& out_root) {
  return exportWith(child, out_root, [&](const fs::path& relative, const std::string& text) {
    Folder folder(out_root / relative.parent_path());
    return folder.write(relative.filename().string(), text);
  });
}

ExportResult exportIntoPrinterFolder(Machine& machine) {
  const Child child{childNameIn(machine.diskRoot()), machine.diskRoot()};
  return exportWith(child, machine.dataRoot() / "printer",
                    [&](const fs::path& relative, const std::string& text) {
                      return machine.writePrinterFile(relative, text);
                    });
}

}  // namespace calc
