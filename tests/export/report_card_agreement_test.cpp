// The report cards of both disks and report_card.csv show the same counts, however damaged the
// files they are read from.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "frachub/report_tree.h"
#include "parents/report_tree.h"
#include "platform/disk_names.h"
#include "platform/files.h"
#include "shared/fractions/carry_block.h"
#include "shared/fractions/files.h"
#include "shared/fractions/tables.h"
#include "shared/results_export.h"
#include "support/temp_dir.h"

namespace calc {
namespace {

namespace fs = std::filesystem;

// The bytes of a file: a name and its contents, or no contents for a file that is not there.
struct DiskFile {
  const char* name;
  // An empty string means the file is not made at all, so a case cannot ask for a file of length
  // zero. The marker kFolder asks for a folder under that name instead.
  std::string bytes;
};

// Packs numbers as 16-bit values, low byte first, with negatives in two's complement: 40 becomes
// 28 00 and -1 becomes FF FF in hex. Values outside 16 bits lose their upper part.
std::string int16s(std::initializer_list<int> values) {
  std::string bytes;
  for (const int value : values) {
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>((value >> 8) & 0xFF);
  }
  return bytes;
}

// Ten records of 39 zeros come first, so the given texts begin at byte 390, as record 11. Without
// that filler they would land in records 1 onwards.
std::string all100Records11To14(const std::vector<std::string>& firsts) {
  std::string bytes(10 * 39, '0');
  // Padding before cutting makes every record exactly 39 bytes, whether the text was shorter or
  // longer; one wrong length would shift all the records behind it.
  for (const std::string& first : firsts) bytes += (first + std::string(39, ' ')).substr(0, 39);
  return bytes;
}

// Records of the fraction results file, each cut or padded to its 10 bytes.
std::string resultsRecords(std::initializer_list<std::string> records) {
  std::string bytes;
  for (const std::string& record : records) {
    // An empty string gives a record of blanks, which keeps its place so that the records after it
    // stay at their own numbers.
    bytes += (record + std::string(kResultsRecordLength, ' ')).substr(0, kResultsRecordLength);
  }
  return bytes;
}

// Made as a folder of that name: there, but it cannot be read.
const std::string kFolder = "<folder>";

// One case: the files to lay on both disks and what the export must say of them. The lists of
// expected results default to empty, which stands for "all files readable, all nodes present".
struct DamagedDisks {
  const char* what;
  std::vector<DiskFile> whole_number;
  std::vector<DiskFile> fraction;
  // What cannot be read is named and gives no rows.
  std::vector<std::string> unreadable = {};
  std::vector<int> whole_number_rows = {};  // none given: every node
};

// In the first case ALL100.DAT is cut at 13 * 39 + 2 = 509 bytes, so record 14 holds just its
// first two characters. TOTAL.DAT there ends on a single odd byte, half of a 16-bit number. The
// last case mixes readable files with folders, to show that one bad file does not take the rest
// with it.
const DamagedDisks kDisks[] = {
    {"nonsense, negative and huge counts, cut-off records",
     {{"ALL100.DAT", all100Records11To14({" 3  x   -5  ", "-7   2   9999", "abcdefghijklm", "12"})
                         .substr(0, 13 * 39 + 2)},
      {"TOTAL.DAT", int16s({-1, 5}) + std::string(16, '\x7F') + int16s({32767, 32767}) +
                        std::string(20, '\xFF') + int16s({0, 0, 40, 2, 0, 0, 0, 0, 0}) +
                        std::string(180, '\x01') + "\x05"}},
     {{"name", "Anna      "},
      // Leaves too large for the card's counts, sums past them, negative counts, nonsense and
      // a last record cut short.
      {"Anna", resultsRecords({"",           "",           "",           "",
                               "",           "",           "-9999    1", "9999999999",
                               "9999999999", "9999999999", "9999999999", "9999999999",
                               "9999999999", "9999999999", "9999999999", "9999999999",
                               "9999999999", "9999999999", "9999999999", "99999  1  ",
                               "3000030000", "#!x?.  12a", "",           "",
                               "",           "",           "",           ""}) +
                   " 4   "},
      {"Ben", std::string(300, '\xFF')},
      {"Cy", " 1    2  "}}},
    {"missing files", {{"ALL100.DAT", ""}, {"TOTAL.DAT", ""}}, {{"name", "Anna      "}}},
    {"files that cannot be read",
     {{"ALL100.DAT", all100Records11To14({" 3   0   1", " 4   0   2", " 5   0   3", " 6   0   4"})},
      {"TOTAL.DAT", kFolder}},
     {{"name", "Anna      "},
      {"Anna", kFolder},
      {"Ben", resultsRecords({"", "", "", "", "", "", " 2    1"})}},
     {"disk1/TOTAL.DAT", "disk2/Anna"},
     {6, 10, 15, 19}},
};

// Splits at plain commas and knows no quoting, so a comma inside a value would give an extra
// field. An empty last field is not returned, and a file that cannot be opened gives no rows.
std::vector<std::vector<std::string>> csvRows(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::vector<std::string>> rows;
  std::string line;
  while (std::getline(in, line)) {
    // The file is opened in binary, so a CR before the line feed is still there; left in place it
    // would become part of the wrong count and break the comparison.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields;
    std::stringstream cells(line);
    for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
    rows.push_back(fields);
  }
  return rows;
}

// A fingerprint of a folder by names and sizes, taken before and after the export. A folder that
// does not exist gives an empty string.
std::string listing(const fs::path& dir) {
  std::string names;
  if (!fs::exists(dir)) return names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    // A folder has no portable file size, so it gets a word in place of a number.
    const std::string size = entry.is_regular_file() ? std::to_string(entry.file_size()) : "folder";
    names += entry.path().filename().string() + "=" + size + " ";
  }
  return names;
}

// Reads the same damaged files twice, through the export and through the code that fills each
// disk's card, and compares the counts as text. No expected counts are written down: agreement
// between the two is what is checked.
TEST(ReportCardAgreement, TheCardsAndTheExportShowTheSameCountsOnDamagedDisks) {
  for (const DamagedDisks& disks : kDisks) {
    SCOPED_TRACE(disks.what);
    const test::TempDir root;
    Folder whole_number(root.path() / kWholeNumberDisk);
    Folder fraction(root.path() / kFractionDisk);
    fs::create_directories(whole_number.dir());
    fs::create_directories(fraction.dir());
    for (const auto& [folder, files] :
         {std::pair{&whole_number, disks.whole_number}, std::pair{&fraction, disks.fraction}}) {
      for (const DiskFile& file : files) {
        // The marker is itself a string that is not empty, so it has to be tested first; otherwise
        // it would be written into an ordinary file.
        if (file.bytes == kFolder) {
          fs::create_directories(folder->dir() / file.name);
        } else if (!file.bytes.empty()) {
          ASSERT_TRUE(folder->write(file.name, file.bytes));
        }
      }
    }
    // Taken before the export runs. The export writes to "out", beside the two disk folders, so
    // its own files do not show in the listing.
    const std::string before = listing(whole_number.dir()) + listing(fraction.dir());

    const ExportResult result = exportResults(Child{"ANNA", root.path()}, root.path() / "out");
    ASSERT_TRUE(result.ok) << result.error;
    // Sorted so that the order in which the export meets the files does not matter; the expected
    // names in kDisks must therefore be in sorted order too.
    std::vector<std::string> unreadable = result.unreadable;
    std::sort(unreadable.begin(), unreadable.end());
    EXPECT_EQ(unreadable, disks.unreadable);
    const auto is_unreadable = [&](const std::string& name) {
      return std::find(unreadable.begin(), unreadable.end(), name) != unreadable.end();
    };
    // The export only looked: a missing record file is still missing.
    EXPECT_EQ(listing(whole_number.dir()) + listing(fraction.dir()), before);

    // (disk, student, node) -> correct, wrong
    std::map<std::tuple<std::string, std::string, int>, std::pair<std::string, std::string>> csv;
    const auto rows = csvRows(root.path() / "out" / "ANNA" / "report_card.csv");
    // Row 0 is the heading. If the file is missing there are no rows, the loop does nothing and
    // the lookups below fail.
    for (std::size_t i = 1; i < rows.size(); ++i) {
      // Has to stop the test here, since the next line reads fields up to index 5.
      ASSERT_EQ(rows[i].size(), 6U) << i;
      csv[{rows[i][0], rows[i][1], std::stoi(rows[i][2])}] = {rows[i][4], rows[i][5]};
    }

    const parents::ReportTree card = parents::ReportTree::read(whole_number);
    std::vector<int> whole_number_rows = disks.whole_number_rows;
    // An empty list means that every node from 1 to kNodes must have a row.
    if (whole_number_rows.empty()) {
      for (int node = 1; node <= parents::ReportTree::kNodes; ++node) {
        whole_number_rows.push_back(node);
      }
    }
    std::size_t expected_rows = whole_number_rows.size();
    for (const int node : whole_number_rows) {
      const auto at = csv.find({"1", "ANNA", node});
      // An assertion and not an expectation, because the next line looks through the iterator.
      ASSERT_NE(at, csv.end()) << "whole-number node " << node;
      EXPECT_EQ(at->second,
                std::pair(std::to_string(card.correct(node)), std::to_string(card.wrong(node))))
          << "whole-number node " << node;
    }

    // The students expected are the fraction files that can be read, leaving out the name file:
    // Anna, Ben and Cy in the first case, Ben alone in the last.
    std::vector<std::string> students;
    for (const DiskFile& file : disks.fraction) {
      const std::string name = file.name;
      if (name != kNameFile && !is_unreadable("disk2/" + name)) students.push_back(name);
    }
    // With no results file at all, the export must still give a card for the child in the name
    // file.
    if (students.empty()) students.emplace_back("Anna");
    for (const std::string& student : students) {
      // A new block for each student, so that no counts carry over from the one before.
      FractionCarryBlock block;
      resetReportTree(block);
      fillReportMaps(block);
      frachub::linkReportTree(block);
      frachub::loadReport(fraction, student, block);
      expected_rows += kReportNodes;
      for (int node = 1; node <= kReportNodes; ++node) {
        const auto n = static_cast<std::size_t>(node);
        const auto at = csv.find({"2", student, node});
        ASSERT_NE(at, csv.end()) << student << " node " << node;
        EXPECT_EQ(at->second, std::pair(std::to_string(block.nodeCorrect[n]),
                                        std::to_string(block.nodeWrong[n])))
            << student << " node " << node;
      }
    }
    // The lookups show that no row is missing; this count shows that none is left over, such as
    // one for an unreadable file.
    EXPECT_EQ(csv.size(), expected_rows);
  }
}

}  // namespace
}  // namespace calc
