#include "shared/fractions/files.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace calc {
namespace {

TEST(FractionFiles, StudentNameFromTheNameRecord) {
  struct Case {
    std::string record;
    std::string name;
  };
  const Case cases[] = {
      {"Ann       ", "Ann"}, {"          ", "Tovi"},       {"Anna Lee  ", "Anna Lee"},
      {" Bo       ", " Bo"}, {"Alexandria", "Alexandria"}, {std::string(10, '\0'), "Tovi"},
      {"", "Tovi"},
  };
  for (const Case& c : cases) EXPECT_EQ(studentNameOf(c.record), c.name) << c.record;
}

TEST(FractionFiles, ResultsFileNamesStayInsideTheDiskAndAwayFromItsOwnFiles) {
  struct Case {
    const char* student;
    const char* file;
  };
  const Case cases[] = {
      {"Anna", "Anna"},
      {"Tovi", "Tovi"},
      {"Anna Lee", "Anna Lee"},
      {"Mary-Ann", "Mary-Ann"},
      {"Alexandria", "Alexandria"},
      {"..", "_"},
      {"../../x", "x"},
      {"/etc/pass", "etcpass"},
      {"a\\b:c", "abc"},
      {"  Bo  ", "Bo"},
      {"name", "name_"},
      {"SOUND", "SOUND_"},
      {"CarStuff", "CarStuff_"},
      {"ALPH12.PIC", "ALPH12PIC"},
      {"name_", "name_"},
      {"", "_"},
      {"\x82t\xe9", "t"},
  };
  for (const Case& c : cases) EXPECT_EQ(resultsFileName(c.student), c.file) << c.student;
}

TEST(FractionFiles, NodeCountsRoundTripAndAMissingFileIsNotMade) {
  testing::TempDir dir;
  const Folder disk(dir.path());
  EXPECT_FALSE(hasResults(disk, "Anna"));
  const NodeCounts none = readNodeCounts(disk, "Anna", 20);
  EXPECT_EQ(none.correct, 0);
  EXPECT_EQ(none.wrong, 0);
  EXPECT_FALSE(disk.exists("Anna"));

  ASSERT_TRUE(writeNodeCounts(disk, "Anna", 20, {3, 1}));
  EXPECT_EQ(disk.read("Anna")->substr(190, 10), " 3    1   ");
  const NodeCounts read = readNodeCounts(disk, "anna", 20);
  EXPECT_EQ(read.correct, 3);
  EXPECT_EQ(read.wrong, 1);
  EXPECT_EQ(readNodeCounts(disk, "Anna", 29).correct, 0);
}

TEST(FractionFiles, NodeCountsInOneWriteKeepTheLastOfANodeAndTheRecordsBetween) {
  testing::TempDir dir;
  const Folder disk(dir.path());
  ASSERT_TRUE(writeNodeCounts(disk, "Anna", 3, {7, 7}));
  ASSERT_TRUE(writeNodeCounts(disk, "Anna", {{1, {4, 0}}, {5, {12, 3}}, {1, {0, 2}}}));
  const std::string bytes = *disk.read("Anna");
  ASSERT_EQ(bytes.size(), 50u);
  EXPECT_EQ(bytes.substr(0, 10), " 0    2   ");
  EXPECT_EQ(bytes.substr(10, 10), std::string(10, '\0'));
  EXPECT_EQ(bytes.substr(20, 10), " 7    7   ");  // kept
  EXPECT_EQ(bytes.substr(40, 10), " 12   3   ");
}

TEST(FractionFiles, SoundCarstuffAndName) {
  testing::TempDir dir;
  const Folder disk(dir.path());
  EXPECT_EQ(readSoundRecord(disk), '\0');
  EXPECT_EQ(soundFlagOf('\0'), 0);
  EXPECT_EQ(soundFlagOf('1'), 1);
  EXPECT_EQ(soundFlagOf('0'), 0);
  EXPECT_EQ(soundFlagOf('x'), 0);
  ASSERT_TRUE(writeSoundRecord(disk, '1'));
  EXPECT_EQ(*disk.read("SOUND"), "1");

  ASSERT_TRUE(writeCarstuff(disk, {" 6", " 50"}));
  EXPECT_EQ(*disk.read("carstuff"), " 6    50  ");
  EXPECT_EQ(readCarstuff(disk).whiz_speed, " 50  ");

  ASSERT_TRUE(writeNameRecord(disk, "Alexandrina"));
  EXPECT_EQ(readNameRecord(disk), "Alexandrin");
}

}  // namespace
}  // namespace calc
