/*
 * Exercises a CSV log of play sessions from both ends: lines appended to a disk in a temporary
 * folder are compared byte for byte and read back, and hand-made text goes through the parser to
 * show which rows it passes over. The answers-per-fact notation, the Monday-based weeks and the
 * record object that writes its line on destruction have tests of their own. The sample line and
 * its expected row are used together and must change together.
 */
#include "shared/history_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/disk_names.h"
#include "support/quiet_machine.h"
#include "support/temp_dir.h"

namespace calc {
namespace {

HistoryLine sampleLine() {
  HistoryLine line;
  line.date = Date{2026, 3, 9};
  line.time = "16:05:00";
  line.program = "PLAYHUB";
  line.activity = "PROBLEMS";
  line.topic = "X";
  line.level = 1;
  // 44 right and 6 missed make up the 50 problems. The reader passes over a row with more right
  // than problems, so the sample must keep to this to be read back.
  line.problems = 50;
  line.right_first_try = 44;
  line.missed = 6;
  line.seconds = 412;
  line.facts = "37:RRM 58:R";
  return line;
}

const std::string kHeader = std::string(kHistoryHeader) + "\r\n";
const std::string kSampleRow =
    "2026-03-09,16:05:00,PLAYHUB,PROBLEMS,X,1,50,44,6,412,37:RRM 58:R\r\n";

TEST(HistoryFile, AFirstLineComesWithTheHeaderAndLaterOnesAfterIt) {
  test::TempDir dir;
  Folder disk(dir.path());
  ASSERT_TRUE(appendHistory(disk, sampleLine()));
  EXPECT_EQ(disk.read(kHistoryFileName), kHeader + kSampleRow);
  HistoryLine second = sampleLine();
  second.program = "FRLESSON";
  second.topic = "12";
  // Without facts the row ends in an empty field, and it must still count as a whole line.
  second.facts.clear();
  ASSERT_TRUE(appendHistory(disk, second));
  const auto lines = readHistory(disk);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].facts, "37:RRM 58:R");
  EXPECT_EQ(lines[0].date, (Date{2026, 3, 9}));
  EXPECT_EQ(lines[1].program, "FRLESSON");
  EXPECT_EQ(lines[1].topic, "12");
  EXPECT_EQ(lines[1].seconds, 412);
  // No temporary file is left beside it.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
    ++files;
  EXPECT_EQ(files, 1);
}

// A last line cut short (a copy that stopped half-way) stays a damaged line of its own.
TEST(HistoryFile, AnAppendAfterACutLineStandsOnItsOwn) {
  test::TempDir dir;
  Folder disk(dir.path());
  ASSERT_TRUE(disk.write(kHistoryFileName, kHeader + kSampleRow + "2026-03-10,09:0"));
  ASSERT_TRUE(appendHistory(disk, sampleLine()));
  // The append has to end the cut line with CR LF first. Otherwise the new row would run on from
  // "09:0" and be lost with it. Of the three rows, the two whole ones are read.
  EXPECT_EQ(disk.read(kHistoryFileName), kHeader + kSampleRow + "2026-03-10,09:0\r\n" + kSampleRow);
  EXPECT_EQ(readHistory(disk).size(), 2u);
}

TEST(HistoryFile, TheReaderPassesOverDamagedLines) {
  // Each row after the first two spoils one thing in an otherwise good row, so each guards a rule
  // of its own. The row marked a field short still has ten fields, which is allowed, but its
  // tenth, the seconds, is empty.
  const char* const damaged[] = {
      "",
      "garbage",
      "2026-02-30,16:05:00,PLAYHUB,PROBLEMS,X,1,50,44,6,412,",    // no such day
      "2026-03-09,25:05:00,PLAYHUB,PROBLEMS,X,1,50,44,6,412,",    // no such hour
      "2026-03-09,16:05:00,PLAYHUB,PROBLEMS,X,1,50,44,6,",        // a field short
      "2026-03-09,16:05:00,PLAYHUB,PROBLEMS,X,1,50,44,6,412,,x",  // a field over
      "2026-03-09,16:05:00,PLAYHUB,PROBLEMS,X,1,-50,44,6,412,",   // negative
      "2026-03-09,16:05:00,PLAYHUB,PROBLEMS,X,1,5,44,6,412,",     // more right than problems
      "2026-03-09,16:05:00,PLAYHUB,PROBLEMS,X,1,50,44,6,9999999999,",
      "2026-03-09,16:05:00,PLAYHUB,PROBLEMS,X,1,50,44,6,4x2,",
      "2026-03-09,16:05:00,,PROBLEMS,X,1,50,44,6,412,",  // no program
      "2026-03-09,16:05:00,PLAYHUB,PROBLEMS,X,1,50,44,6,412,37:RXM",
      "2026-03-09,16:05:00,PLAYHUB,PROBLEMS,X,1,50,44,6,412,3:R",
      "2026-03-09,16:05:00,PLAYHUB,PROBLEMS,X,1,50,44,6,412,37:",
      "2026-03-09,16:05:00,\"PLAYHUB,PROBLEMS,X,1,50,44,6,412,",  // open quote
      "2026-03-09,16:05:00,PLAY\x01HUB,PROBLEMS,X,1,50,44,6,412,",
  };
  std::string text = kHeader;
  for (const char* line : damaged) text += std::string(line) + "\r\n";
  text += kSampleRow;
  // The comma inside the quotes belongs to the activity, so this row has ten fields. The facts may
  // be left out and then read as empty.
  text += "2026-03-09,16:05:00,\"PLAYHUB\",\"CAR RACE, FRIEND\",+,3,0,0,0,30\n";  // LF, ten fields
  const auto lines = parseHistory(text);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].right_first_try, 44);
  EXPECT_EQ(lines[1].activity, "CAR RACE, FRIEND");
  EXPECT_EQ(lines[1].facts, "");
}

TEST(HistoryFile, AFileThatCannotBeReadIsNeverWrittenOver) {
  test::TempDir dir;
  Folder disk(dir.path());
  // A folder under the file's name exists but cannot be read as a file. The append must fail here
  // instead of taking the history for missing and starting a new one.
  std::filesystem::create_directory(dir.path() / std::string(kHistoryFileName));
  EXPECT_FALSE(appendHistory(disk, sampleLine()));
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / std::string(kHistoryFileName)));
  EXPECT_TRUE(readHistory(disk).empty());
}

TEST(HistoryFile, FactAnswersKeepTheirOrderPerFact) {
  FactAnswers answers;
  answers.add(5, 8, true);
  answers.add(3, 7, true);
  answers.add(3, 7, false);
  answers.add(3, 7, true);
  answers.add(10, 1, true);  // no such cell
  // Facts come out in order of their digits, 37 before 58 although 58 was added first, while the
  // letters of one fact keep the order of their answers.
  EXPECT_EQ(answers.text(), "37:RMR 58:R");
  std::string seen;
  // The callback runs once for each letter, so "37:RMR" gives three calls with 3 and 7.
  forEachFactAnswer(answers.text(), [&](int i, int j, bool right) {
    seen += std::to_string(i) + std::to_string(j) + (right ? "R" : "M") + ";";
  });
  EXPECT_EQ(seen, "37R;37M;37R;58R;");
}

TEST(HistoryFile, WeeksBeginOnMonday) {
  EXPECT_EQ(dayNumber(Date{1970, 1, 1}), 0);
  // 2026-01-01 is a Thursday; its week began on Monday 2025-12-29.
  EXPECT_EQ(weekStartDay(Date{2026, 1, 1}), dayNumber(Date{2025, 12, 29}));
  // 4 January is the Sunday that closes the week begun on 29 December, and the 5th opens the next.
  EXPECT_EQ(weekStartDay(Date{2026, 1, 4}), dayNumber(Date{2025, 12, 29}));
  EXPECT_EQ(weekStartDay(Date{2026, 1, 5}), dayNumber(Date{2026, 1, 5}));
}

// A stopped activity is told as well: the hand-over of its stop question unwinds through it.
TEST(HistoryFile, AnActivityRecordWritesItsLineWhenItGoes) {
  test::QuietMachine q;
  q.machine().useDisk(kWholeNumberDisk);
  {
    // The inner block ends the record's life, and its destructor writes the line, so the history
    // can only be read after the brace.
    ActivityRecord record(q.machine(), "PLAYHUB", "TIME TEST", "+", 3);
    record.problemDone(true);
    record.problemDone(false);
    // The time is passed on the machine's own clock. 61,500 ms is stored as 61 seconds: the part
    // second is dropped, where rounding would give 62.
    q.machine().passMs(61'500);
  }
  const auto lines = readHistory(q.machine().disk());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].activity, "TIME TEST");
  EXPECT_EQ(lines[0].level, 3);
  EXPECT_EQ(lines[0].problems, 2);
  EXPECT_EQ(lines[0].right_first_try, 1);
  EXPECT_EQ(lines[0].missed, 1);
  EXPECT_EQ(lines[0].seconds, 61);
}

}  // namespace
}  // namespace calc
