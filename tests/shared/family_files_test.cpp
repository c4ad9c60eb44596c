/*
 * Checks the readers and writers of the family data files BIRTH.DAY and FRNDLST and the child's
 * name read from MESS, each test in a temporary folder of its own. Records lie end to end with no
 * separators, 36 characters for a birthday and 22 for a friend, so every position in the hand-made
 * contents counts. Some tests feed damaged contents to the readers; another writes lists, checks
 * the raw bytes and reads them back.
 */
#include "shared/family_files.h"

#include <gtest/gtest.h>

#include <iterator>

#include "shared/data_files.h"
#include "support/temp_dir.h"

namespace calc {
namespace {

// The numbers take six characters, two each for year, month and day, with a blank filling up a
// single digit: "906 15" is 90, 6, 15.
std::string birthRecord(const std::string& label, const std::string& numbers) {
  return padField(label, 30) + numbers;
}

TEST(FamilyFiles, BirthdaysUpToTheFirstRecordWithoutAPairOfBlanks) {
  test::TempDir dir;
  Folder disk(dir.path());
  EXPECT_TRUE(readBirthdays(disk).empty());
  EXPECT_FALSE(disk.exists("BIRTH.DAY"));  // reading creates nothing

  // LATE is a well-formed record, so its absence from the result shows that the X record ends the
  // reading instead of being skipped like the one for BEN.
  disk.write("BIRTH.DAY", birthRecord("DAD", "906 15") + birthRecord("AUNT MARY", "802 29") +
                              birthRecord("", "841201") +     // no name: left out
                              birthRecord("BEN", "0613 1") +  // month 13: left out
                              birthRecord("SUE", "163  3") + std::string(30, 'X') +
                              "841201" +  // the list ends here
                              birthRecord("LATE", "841201"));
  const std::vector<BirthdayRecord> people = readBirthdays(disk);
  const BirthdayRecord expected[] = {
      {"DAD", 90, 6, 15}, {"AUNT MARY", 80, 2, 29}, {"SUE", 16, 3, 3}};
  // A wrong count must stop the test here, because the loop indexes expected by the position in
  // people.
  ASSERT_EQ(people.size(), std::size(expected));
  for (std::size_t i = 0; i < people.size(); ++i) {
    EXPECT_EQ(people[i].name, expected[i].name) << i;
    EXPECT_EQ(people[i].year_2digit, expected[i].year_2digit) << i;
    EXPECT_EQ(people[i].month, expected[i].month) << i;
    EXPECT_EQ(people[i].day, expected[i].day) << i;
  }

  // A short last record is no record.
  disk.write("BIRTH.DAY", birthRecord("DAD", "906 15") + "MOM  ");
  EXPECT_EQ(readBirthdays(disk).size(), 1u);
}

TEST(FamilyFiles, WrittenFilesReadBack) {
  test::TempDir dir;
  Folder disk(dir.path());
  const std::vector<BirthdayRecord> people = {{"DAD", 5, 6, 7}, {"GRANDMA", 40, 12, 31}};
  ASSERT_TRUE(writeBirthdays(disk, people));
  EXPECT_EQ(disk.read("BIRTH.DAY")->size(), 72u);
  EXPECT_EQ(disk.read("BIRTH.DAY")->substr(30, 6), "5 6 7 ");
  const std::vector<BirthdayRecord> back = readBirthdays(disk);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1].name, "GRANDMA");
  EXPECT_EQ(back[1].year_2digit, 40);
  EXPECT_EQ(back[1].day, 31);

  ASSERT_TRUE(writeFriendList(disk, {"DAD", "AUNT MARY", "BEN"}));
  EXPECT_EQ(disk.read("FRNDLST")->size(), 66u);
  EXPECT_EQ(readFriendList(disk), (std::vector<std::string>{"DAD", "AUNT MARY", "BEN"}));
}

TEST(FamilyFiles, FriendListSkipsEmptyRecords) {
  test::TempDir dir;
  Folder disk(dir.path());
  EXPECT_TRUE(readFriendList(disk).empty());
  // Blank and zero-filled records are skipped without ending the list, and KIM counts although
  // only three of its 22 characters are there.
  disk.write("FRNDLST", padField("MOM", 22) + std::string(22, ' ') + std::string(22, '\0') +
                            padField("UNCLE JOE", 22) + "KIM");
  EXPECT_EQ(readFriendList(disk), (std::vector<std::string>{"MOM", "UNCLE JOE", "KIM"}));
}

// Names from damaged files are shown as printable characters only.
TEST(FamilyFiles, ControlCodesInNamesAreLeftOut) {
  test::TempDir dir;
  Folder disk(dir.path());
  disk.write("FRNDLST", padField("CAB\rGH", 22) + padField("\x1d\aBEN", 22));
  EXPECT_EQ(readFriendList(disk), (std::vector<std::string>{"CABGH", "BEN"}));
  disk.write("BIRTH.DAY", padField("A\rL\x1dI", 30) + "850315");
  ASSERT_EQ(readBirthdays(disk).size(), 1u);
  EXPECT_EQ(readBirthdays(disk)[0].name, "ALI");
  // The literal is split because E is a hex digit and would join the \x1d escape. Nine letters
  // remain without the control codes, and the ninth, L, is not returned.
  disk.write("MESS", padField("C\x1d"
                              "E\aF\rGHIJKL",
                              41));
  EXPECT_EQ(readChildName(disk), "CEFGHIJK");
}

}  // namespace
}  // namespace calc
