#include "shared/results_export.h"

#include <algorithm>
#include <array>
#include <system_error>
#include <utility>

#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/numtext.h"
#include "shared/csv.h"
#include "shared/data_files.h"
#include "shared/disk.h"
#include "shared/fractions/carry_block.h"
#include "shared/fractions/files.h"
#include "shared/fractions/tables.h"
#include "shared/operations.h"
#include "shared/total_file.h"

namespace calc {

namespace {

namespace fs = std::filesystem;

constexpr std::array kOperations = {Operation::Add, Operation::Subtract, Operation::Multiply,
                                    Operation::Divide};

// The fraction lessons' topics 1-28 as their menus name them.
constexpr std::array<const char*, kLessonTopics + 1> kFractionTopics = {
    "",
    "Forming: Introduction",
    "Forming: Improper and Mixed",
    "Forming: Improper to Mixed",
    "Forming: Mixed to Improper",
    "Reducing, demonstration",
    "Reducing, problems",
    "Multiplying: Introduction",
    "Multiplying: Cancelling",
    "Multiplying: Mixed Fractions",
    "Dividing, demonstration",
    "Dividing, problems",
    "Adding/Subtracting: Same Denominator",
    "Adding/Subtracting: Different Denominator",
    "Adding/Subtracting: Adding Mixed",
    "Adding/Subtracting: Subtracting Mixed",
    "Adding/Subtracting Mastery Level",
    "Fractions Mastery Level",
    "Conversions: Fraction to Decimal",
    "Conversions: Decimal to Fraction",
    "Conversions: Decimal to Percent",
    "Conversions: Percent to Decimal",
    "Conversions: Fraction to Percent",
    "Conversions: Percent to Fraction",
    "Conversions Mastery Level",
    "Equations: Adding and Subtracting",
    "Equations: Multiplying and Dividing",
    "Equations: Combination",
    "Ratios"};

// A number as the file holds it, without the blank number-to-text puts before it.
std::string plain(double value) {
  std::string text = numText(value);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

std::string plain(int value) {
  return plain(static_cast<double>(value));
}

// A record file is read only where it is: opening a missing one would make it.
bool present(const Folder& disk, std::string_view name) {
  return disk.state(name) == FileState::Readable;
}

std::string factText(Operation op, int i, int j) {
  switch (op) {
    case Operation::Add:
      return plain(i) + " + " + plain(j);
    case Operation::Subtract:
      return plain(i + j) + " - " + plain(i);
    case Operation::Multiply:
      return plain(i) + " X " + plain(j);
    case Operation::Divide:
      return plain(i * j) + " / " + plain(i);
  }
  return {};
}

std::string factsTable(const Folder& disk) {
  CsvTable table({"operation", "first", "second", "fact", "right", "missed"});
  for (const Operation op : kOperations) {
    const FactStats stats = readFactStats(disk, op);
    for (int i = 0; i < 10; ++i) {
      if (op == Operation::Divide && i == 0) continue;  // no fact divides by 0
      for (int j = 0; j < 10; ++j) {
        const auto at_i = static_cast<std::size_t>(i);
        const auto at_j = static_cast<std::size_t>(j);
        table.row({storedSign(op), plain(i), plain(j), factText(op, i, j),
                   plain(stats.right[at_i][at_j]), plain(stats.miss[at_i][at_j])});
      }
    }
  }
  return table.text();
}

std::string timeTestsTable(const Folder& disk) {
  CsvTable table({"operation", "level", "goal_seconds", "record_seconds"});
  for (const Operation op : kOperations) {
    const TimeTestTimes times = readTimeTest(disk, op);
    for (std::size_t level = 0; level < times.goal.size(); ++level) {
      table.row({storedSign(op), plain(static_cast<int>(level) + 1), plain(times.goal[level]),
                 plain(times.record[level])});
    }
  }
  return table.text();
}

std::string allFactsGoalsTable(const Folder& disk) {
  CsvTable table({"operation", "most_misses", "goal_time"});
  const bool stored = present(disk, "ALL100.DAT");
  for (const Operation op : kOperations) {
    const DrillGoal goal = stored ? readDrillGoal(disk, op) : newDrillGoal(op);
    table.row({storedSign(op), plain(goal.max_misses), goal.goal_time});
  }
  return table.text();
}

struct Counts {
  int correct = 0;
  int wrong = 0;
};

std::array<Counts, kWholeNumberReportNodes + 1> wholeNumberReport(const Folder& disk) {
  std::array<Counts, kWholeNumberReportNodes + 1> counts{};
  const bool counters = present(disk, "ALL100.DAT");
  const bool totals = present(disk, "TOTAL.DAT");
  for (int node = kFirstReportLeaf; node <= kLastReportLeaf; ++node) {
    const ReportLeafSource source = reportLeafSource(node);
    Counts& leaf = counts[static_cast<std::size_t>(node)];
    if (source.level_code == 0 && counters) {
      const ReportCounters stored = readReportCounters(disk, source.op);
      leaf = {std::max(0, stored.right), std::max(0, stored.wrong)};
    } else if (source.level_code != 0 && totals) {
      const ResultCounts stored = readTotals(disk, source.op, source.level_code);
      leaf = {stored.right, stored.missed};
    }
  }
  // Children are numbered after their parents: summing from the last parent up adds every
  // operation before the whole report.
  for (int node = kWholeNumberReportNodes; node >= 1; --node) {
    const ReportNode& info = wholeNumberReportNodes()[static_cast<std::size_t>(node)];
    for (int child = info.first_child; info.first_child != 0 && child <= info.last_child; ++child) {
      counts[static_cast<std::size_t>(node)].correct +=
          counts[static_cast<std::size_t>(child)].correct;
      counts[static_cast<std::size_t>(node)].wrong += counts[static_cast<std::size_t>(child)].wrong;
    }
  }
  return counts;
}

// The fraction report tree with the student's counts in its leaves and sums in the rest.
struct FractionReport {
  FractionCarryBlock tables;  // node names, children and the topics' nodes
  std::array<Counts, kReportNodes + 1> counts{};
};

FractionReport fractionReport(const Folder& disk) {
  FractionReport report;
  FractionCarryBlock& tables = report.tables;
  resetReportTree(tables);
  fillReportMaps(tables);
  const std::string student =
      studentNameOf(present(disk, kNameFile) ? readNameRecord(disk) : std::string());
  if (hasResults(disk, student)) {
    const ResultsTable table = readResults(disk, student);
    for (int node = 1; node <= kReportNodes; ++node) {
      const NodeCounts stored = table[static_cast<std::size_t>(node)];
      report.counts[static_cast<std::size_t>(node)] = {stored.correct, stored.wrong};
    }
  }
  // As on the whole-number disk, children are numbered after their parents.
  for (int node = kReportNodes; node >= 1; --node) {
    if (!hasChildren(tables, node)) continue;
    const auto at = static_cast<std::size_t>(node);
    Counts sum;
    for (int child = tables.reportTree[at][kFirstChild]; child <= tables.reportTree[at][kLastChild];
         ++child) {
      sum.correct += report.counts[static_cast<std::size_t>(child)].correct;
      sum.wrong += report.counts[static_cast<std::size_t>(child)].wrong;
    }
    report.counts[at] = sum;
  }
  return report;
}

std::string reportCardTable(const Folder& whole_number_disk, const FractionReport& fraction) {
  CsvTable table({"disk", "node", "name", "correct", "wrong"});
  const std::array<Counts, kWholeNumberReportNodes + 1> whole =
      wholeNumberReport(whole_number_disk);
  for (std::size_t node = 1; node < whole.size(); ++node) {
    table.row({"1", plain(static_cast<int>(node)), wholeNumberReportNodes()[node].name,
               plain(whole[node].correct), plain(whole[node].wrong)});
  }
  for (int node = 1; node <= kReportNodes; ++node) {
    const auto at = static_cast<std::size_t>(node);
    table.row({"2", plain(node), cp437ToUtf8(fraction.tables.nodeName[at]),
               plain(fraction.counts[at].correct), plain(fraction.counts[at].wrong)});
  }
  return table.text();
}

std::string fractionTopicsTable(const FractionReport& fraction) {
  CsvTable table({"topic", "name", "node", "node_name", "correct", "wrong"});
  for (int topic = 1; topic <= kLessonTopics; ++topic) {
    const auto at = static_cast<std::size_t>(topic);
    const auto node = static_cast<std::size_t>(fraction.tables.reportNodeOf[1][at]);
    if (node <= 1) {  // counted in no report node: its results are kept nowhere of its own
      table.row({plain(topic), kFractionTopics[at], "", "", "", ""});
      continue;
    }
    table.row({plain(topic), kFractionTopics[at], plain(static_cast<int>(node)),
               cp437ToUtf8(fraction.tables.nodeName[node]), plain(fraction.counts[node].correct),
               plain(fraction.counts[node].wrong)});
  }
  return table.text();
}

}  // namespace

std::string exportFolderName(const Child& child) {
  if (child.folder.parent_path().filename() == "children") return child.folder.filename().string();
  return safeFileName(child.name, "CHILD");
}

ExportResult exportResults(const Child& child, const fs::path& out_root) {
  ExportResult result;
  const fs::path out = out_root / exportFolderName(child);
  std::error_code ec;
  fs::create_directories(out, ec);
  if (ec) {
    result.error = "cannot make " + out.string() + ": " + ec.message();
    return result;
  }
  const Folder whole_number_disk(child.folder / "disk1");
  const FractionReport fraction = fractionReport(Folder(child.folder / "disk2"));
  const std::array<std::pair<const char*, std::string>, 5> files = {{
      {"facts.csv", factsTable(whole_number_disk)},
      {"time_tests.csv", timeTestsTable(whole_number_disk)},
      {"all_facts_goals.csv", allFactsGoalsTable(whole_number_disk)},
      {"report_card.csv", reportCardTable(whole_number_disk, fraction)},
      {"fraction_topics.csv", fractionTopicsTable(fraction)},
  }};
  const Folder folder(out);
  for (const auto& [name, text] : files) {
    if (!folder.write(name, text)) {
      result.error = "cannot write " + (out / name).string();
      return result;
    }
    result.written.push_back(out / name);
  }
  result.ok = true;
  return result;
}

ExportResult exportIntoPrinterFolder(const fs::path& disk_root, const fs::path& data_root) {
  return exportResults(Child{childNameIn(disk_root), disk_root}, data_root / "printer");
}

}  // namespace calc
