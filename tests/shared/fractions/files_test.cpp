/*
 * Checks the byte layout of the files on a student's disk and the mapping from student names to
 * file names. Some tests write through the helpers and look at the raw bytes, others plant raw
 * bytes and read them back, so both directions are held to one layout. A results file is a run of
 * ten-byte records, node n at offset (n - 1) x 10, each holding two five-character counts, correct
 * before wrong. Tests that touch the disk build a Folder on the path of a fresh TempDir, which has
 * to be declared first.
 */
#include "shared/fractions/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <vector>

#include "support/temp_dir.h"

namespace calc {
namespace {

TEST(FractionFiles, StudentNameFromTheNameRecord) {
  struct Case {
    std::string record;
    std::string name;
  };
  // Trailing spaces are padding and are dropped, while leading ones stay part of the name. A
  // record that is blank, empty or all zero bytes yields the default "Tovi". "Alexandria" fills
  // all ten bytes and has no padding to strip.
  const Case cases[] = {
      {"Ann       ", "Ann"}, {"          ", "Tovi"},       {"Anna Lee  ", "Anna Lee"},
      {" Bo       ", " Bo"}, {"Alexandria", "Alexandria"}, {std::string(10, '\0'), "Tovi"},
      {"", "Tovi"},
  };
  for (const Case& c : cases) EXPECT_EQ(studentNameOf(c.record), c.name) << c.record;
}

TEST(FractionFiles, ResultsFileNamesKeepSafeNamesAndEscapeTheRest) {
  struct Case {
    const char* student;
    const char* file;
  };
  // An escape is % and two hexadecimal digits, so % itself has to be escaped too: "50%" becomes
  // "50%25". Spaces are escaped only as the first or last character. That also keeps the lone % of
  // the empty name apart from a student called "%".
  const Case cases[] = {
      // Safe names are the file names they always were.
      {"Anna", "Anna"},
      {"Anna Lee", "Anna Lee"},
      {"Mary-Ann", "Mary-Ann"},
      {"ANN_B", "ANN_B"},
      {"O'NEIL", "O'NEIL"},
      {"_", "_"},
      // Every other character is escaped, so nothing reaches outside the disk folder.
      {"..", "%2E%2E"},
      {".hidden", "%2Ehidden"},
      {"../../x", "%2E%2E%2F%2E%2E%2Fx"},
      {"/etc/pass", "%2Fetc%2Fpass"},
      {"a\\b:c", "a%5Cb%3Ac"},
      {"A*?<>|", "A%2A%3F%3C%3E%7C"},
      {"  Bo  ", "%20 Bo %20"},
      {"50%", "50%25"},
      {"\x82l\x8Ave", "%82l%8Ave"},
      {"", "%"},
      // The disk's own files, and those names followed by "_", get one more "_".
      {"name", "name_"},
      {"SOUND", "SOUND_"},
      {"CarStuff", "CarStuff_"},
      {"name_", "name__"},
      {"ALPH12.PIC", "ALPH12%2EPIC"},
  };
  for (const Case& c : cases) EXPECT_EQ(resultsFileName(c.student), c.file) << c.student;
}

TEST(FractionFiles, DifferentNamesNeverShareAResultsFile) {
  // The third name is the escaped form of the first and stays apart because its own percent signs
  // are escaped again. "name", "name_" and "name__" each gain one underscore, so none lands on the
  // next.
  const std::vector<std::string> names = {
      "A*?<>|", "A",     "A%2A%3F%3C%3E%7C", "*",    "?", "_",  "%", "",
      "name",   "name_", "name__",           "\x82", "e", " A", "A "};
  std::set<std::string> files;
  for (const std::string& name : names) files.insert(resultsFileName(name));
  EXPECT_EQ(files.size(), names.size());
}

TEST(FractionFiles, SafeNamesFindTheirFilesAndUnsafeOnesTheirOwn) {
  test::TempDir dir;
  Folder disk(dir.path());
  // 200 spaces fill records 1 to 20, so the counts land in record 21.
  ASSERT_TRUE(disk.write("ANN_B", std::string(200, ' ') + " 4    1   "));
  ASSERT_TRUE(disk.write("O'NEIL", std::string(200, ' ') + " 6    2   "));
  EXPECT_EQ(readResults(disk, "ANN_B")[21].correct, 4);
  EXPECT_EQ(readResults(disk, "O'NEIL")[21].correct, 6);

  ASSERT_TRUE(writeNodeCounts(disk, "A*?<>|", {{21, {1, 0}}}));
  ASSERT_TRUE(writeNodeCounts(disk, "A", {{21, {2, 0}}}));
  EXPECT_EQ(readResults(disk, "A*?<>|")[21].correct, 1);
  EXPECT_EQ(readResults(disk, "A")[21].correct, 2);
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    ++files;
  }
  // ANN_B, O'NEIL, A and the escaped name: the unsafe name must not share the file of "A".
  EXPECT_EQ(files, 4u);
}

TEST(FractionFiles, CountsStopAtWhatTheirFieldsHold) {
  test::TempDir dir;
  Folder disk(dir.path());
  // A count has four digits after its leading space, so 10005 is stored as 9999, and a negative
  // count as 0.
  ASSERT_TRUE(writeNodeCounts(disk, "Anna", {{20, {9995 + 10, 10005}}, {21, {-3, 9999}}}));
  const std::string bytes = *disk.read("Anna");
  EXPECT_EQ(bytes.substr(190, 10), " 9999 9999");
  EXPECT_EQ(bytes.substr(200, 10), " 0    9999");
  EXPECT_EQ(readResults(disk, "Anna")[20].correct, 9999);
}

TEST(FractionFiles, ResultsAreReadFromTheFirstRecordsOfALongFile) {
  test::TempDir dir;
  Folder disk(dir.path());
  std::string bytes(29 * 10, ' ');
  // Offset 280 is (29 - 1) x 10, the last record; the x bytes after it must not disturb reading.
  bytes.replace(280, 10, " 8    3   ");
  bytes += std::string(100000, 'x');
  ASSERT_TRUE(disk.write("Anna", bytes));
  const ResultsTable table = readResults(disk, "Anna");
  EXPECT_EQ(table[29].correct, 8);
  EXPECT_EQ(table[29].wrong, 3);
  // A write keeps what stands after the records.
  ASSERT_TRUE(writeNodeCounts(disk, "Anna", {{2, {1, 1}}}));
  EXPECT_EQ(disk.read("Anna")->size(), bytes.size());
}

TEST(FractionFiles, NodeCountsRoundTripAndAMissingFileIsNotMade) {
  test::TempDir dir;
  Folder disk(dir.path());
  EXPECT_FALSE(disk.exists(resultsFileName("Anna")));
  const NodeCounts none = readResults(disk, "Anna")[20];
  EXPECT_EQ(none.correct, 0);
  EXPECT_EQ(none.wrong, 0);
  EXPECT_FALSE(disk.exists("Anna"));

  ASSERT_TRUE(writeNodeCounts(disk, "Anna", {{20, {3, 1}}}));
  EXPECT_EQ(disk.read("Anna")->substr(190, 10), " 3    1   ");
  // The file was written for "Anna" and is found as "anna": letter case does not matter.
  const NodeCounts read = readResults(disk, "anna")[20];
  EXPECT_EQ(read.correct, 3);
  EXPECT_EQ(read.wrong, 1);
  // The file ends after record 20, and a record past the end reads as zero counts.
  EXPECT_EQ(readResults(disk, "Anna")[29].correct, 0);
}

TEST(FractionFiles, NodeCountsInOneWriteKeepTheLastOfANodeAndTheRecordsBetween) {
  test::TempDir dir;
  Folder disk(dir.path());
  ASSERT_TRUE(writeNodeCounts(disk, "Anna", {{3, {7, 7}}}));
  // Node 1 comes twice and the later pair wins. The highest node, 5, sets the file size to 5 x 10
  // bytes.
  ASSERT_TRUE(writeNodeCounts(disk, "Anna", {{1, {4, 0}}, {5, {12, 3}}, {1, {0, 2}}}));
  const std::string bytes = *disk.read("Anna");
  ASSERT_EQ(bytes.size(), 50u);
  EXPECT_EQ(bytes.substr(0, 10), " 0    2   ");
  // Node 2 was never written, so its gap holds zero bytes rather than spaces.
  EXPECT_EQ(bytes.substr(10, 10), std::string(10, '\0'));
  EXPECT_EQ(bytes.substr(20, 10), " 7    7   ");  // kept
  EXPECT_EQ(bytes.substr(40, 10), " 12   3   ");
}

TEST(FractionFiles, SoundCarstuffAndName) {
  test::TempDir dir;
  Folder disk(dir.path());
  // With no SOUND file the record reads as a zero byte, which counts as sound flag 0.
  EXPECT_EQ(readSoundRecord(disk), '\0');
  EXPECT_EQ(soundFlagOf('\0'), 0);
  EXPECT_EQ(soundFlagOf('1'), 1);
  EXPECT_EQ(soundFlagOf('0'), 0);
  EXPECT_EQ(soundFlagOf('x'), 0);
  ASSERT_TRUE(writeSoundRecord(disk, '1'));
  EXPECT_EQ(*disk.read("SOUND"), "1");

  // Each text is padded to five characters, and reading gives the padding back.
  ASSERT_TRUE(writeCarstuff(disk, {" 6", " 50"}));
  EXPECT_EQ(*disk.read("carstuff"), " 6    50  ");
  EXPECT_EQ(readCarstuff(disk).whiz_speed, " 50  ");

  // Eleven letters are cut to the ten the record holds.
  ASSERT_TRUE(writeNameRecord(disk, "Alexandrina"));
  EXPECT_EQ(readNameRecord(disk), "Alexandrin");
}

}  // namespace
}  // namespace calc
