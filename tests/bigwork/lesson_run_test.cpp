#include "bigwork/lesson_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bigwork/bigwork.h"
#include "bigwork/lessons.h"
#include "bigwork/sheet_screen.h"
#include "platform/disk_names.h"
#include "shared/data_files.h"
#include "shared/operations.h"
#include "shared/total_file.h"
#include "support/golden.h"
#include "support/headless_run.h"
#include "support/screen_text.h"

namespace calc::bigwork {
namespace {

using calc::test::HeadlessRun;
using calc::test::screenText;

char storedOperation(Operation op) {
  return storedSign(op)[0];
}

void handOver(HeadlessRun& run, const Lesson& lesson, int demo_chosen) {
  writeChainRecord(run.disk(),
                   ChainRecord{storedOperation(lesson.op), lesson.level_code, demo_chosen, "ANN"});
}

// The keys of a demonstration: one to read its note, if it has one, then every step's digit.
std::string demonstrationKeys(const Sheet& sheet) {
  std::string keys = "key SPACE\n";
  if (!sheet.note.empty()) keys += "key SPACE\n";
  keys += "type ";
  for (const Step& step : sheet.steps) keys += step.digit;
  return keys + "\n";
}

std::string digitsOf(const Sheet& sheet, std::size_t from = 0) {
  std::string keys;
  for (std::size_t i = from; i < sheet.steps.size(); ++i) keys += sheet.steps[i].digit;
  return keys;
}

// The problems the lesson will ask on a machine whose clock starts at 09:00:00.
std::vector<Sheet> setAskedAtNine(const Lesson& lesson) {
  HeadlessRun twin("");
  twin.machine().randomize(problemSeed(twin.machine()));
  return problemSet(lesson, machineDice(twin.machine()));
}

char otherDigit(char digit) {
  return static_cast<char>('0' + (digit - '0' + 1) % 10);
}

class LessonRun : public ::testing::TestWithParam<Lesson> {};

// The whole set answered right, digit by digit: ten right at the first try in the level's
// record, and back through WAKEUP1 to the activity menu of the operation.
TEST_P(LessonRun, ProblemSetAnsweredRightCountsTenAndGoesBack) {
  const Lesson lesson = GetParam();
  const std::vector<Sheet> sheets = setAskedAtNine(lesson);
  std::string script = "trace on\nkey SPACE\n";
  for (const Sheet& sheet : sheets) script += "type " + digitsOf(sheet) + "\n";
  script += "screen\nkey SPACE\nscreen\n";
  HeadlessRun run(script);
  prepareDisk(run.disk(), kWholeNumberDisk);
  writeTotals(run.disk(), lesson.op, lesson.level_code, ResultCounts{3, 4});
  handOver(run, lesson, 0);
  EXPECT_EQ(run.runFrom("BIGWORK"), 0);
  const std::string out = run.output();
  EXPECT_NE(out.find("YOU GOT 10 OF 10 RIGHT THE FIRST TIME"), std::string::npos) << out;
  EXPECT_NE(out.find("VERY GOOD, ANN!!"), std::string::npos) << out;
  EXPECT_NE(out.find("@start WAKEUP1"), std::string::npos);
  EXPECT_NE(out.find("PLEASE CHOOSE ONE OF THE FOLLOWING"), std::string::npos);
  const ResultCounts totals = readTotals(run.disk(), lesson.op, lesson.level_code);
  EXPECT_EQ(totals.right, 13);
  EXPECT_EQ(totals.missed, 4);
  EXPECT_EQ(out.find("TRY AGAIN"), std::string::npos);
  // What was answered is what the screen showed: every digit and sign of each problem drawn
  // in its cell.
  for (const Sheet& sheet : sheets) {
    for (const Figure& f : sheet.figures) {
      if (f.kind != Figure::Kind::Big) continue;
      const std::string drawn = "@big " + std::to_string(cellX(f.at.col)) + " " +
                                std::to_string(cellY(f.at.row)) + " " +
                                std::to_string(kProblemColour) + " \"" + f.text.substr(0, 1) + "\"";
      EXPECT_NE(out.find(drawn), std::string::npos) << drawn << " of " << sheet.summary;
    }
  }
}

// The score page left by the stop question instead of a key: the set is still added once.
TEST_P(LessonRun, StopOnTheScorePageAddsTheSetOnce) {
  const Lesson lesson = GetParam();
  const std::vector<Sheet> sheets = setAskedAtNine(lesson);
  std::string script = "key SPACE\n";
  for (const Sheet& sheet : sheets) script += "type " + digitsOf(sheet) + "\n";
  script += "expect PRESS ANY KEY TO CONTINUE\nkey ESC\nexpect DO YOU WANT TO STOP?\nkey Y\n";
  HeadlessRun run(script);
  handOver(run, lesson, 0);
  CarryBlock block;
  const HandOver hand_over = run.runOne(bigwork::run, block);
  EXPECT_EQ(hand_over.program, "WAKEUP1");
  const ResultCounts totals = readTotals(run.disk(), lesson.op, lesson.level_code);
  EXPECT_EQ(totals.right, 10) << run.output();
  EXPECT_EQ(totals.missed, 0);
}

// A wrong digit shows "TRY AGAIN" and what to do in that column; the problem then counts as
// missed.
TEST_P(LessonRun, WrongDigitGivesTheHint) {
  const Lesson lesson = GetParam();
  const std::vector<Sheet> sheets = setAskedAtNine(lesson);
  const Step& first = sheets[0].steps[0];
  std::string script = "key SPACE\nkey " + std::string(1, otherDigit(first.digit)) + "\nscreen\n";
  for (const Sheet& sheet : sheets) script += "type " + digitsOf(sheet) + "\n";
  script += "key SPACE\n";
  HeadlessRun run(script);
  handOver(run, lesson, 0);
  CarryBlock block;
  const HandOver hand_over = run.runOne(bigwork::run, block);
  EXPECT_EQ(hand_over.kind, HandOver::Kind::StartAfresh);
  EXPECT_EQ(hand_over.program, "WAKEUP1");
  const std::string out = run.output();
  EXPECT_NE(out.find("TRY AGAIN"), std::string::npos) << out;
  EXPECT_NE(out.find(first.hint), std::string::npos) << out;
  const ResultCounts totals = readTotals(run.disk(), lesson.op, lesson.level_code);
  EXPECT_EQ(totals.right, 9);
  EXPECT_EQ(totals.missed, 1);
}

// The demonstration is worked through every step by the child's keys; no result is kept.
TEST_P(LessonRun, DemonstrationPlaysThroughEveryStep) {
  const Lesson lesson = GetParam();
  const Sheet sheet = lesson.demonstration();
  HeadlessRun run(demonstrationKeys(sheet) + "screen\nkey SPACE\n");
  handOver(run, lesson, 1);
  CarryBlock block;
  const HandOver hand_over = run.runOne(bigwork::run, block);
  EXPECT_EQ(hand_over.kind, HandOver::Kind::StartAfresh);
  EXPECT_EQ(hand_over.program, "WAKEUP1");
  const std::string out = run.output();
  // The division sign is shown in its own code; the answer follows it.
  EXPECT_NE(out.find(sheet.summary.substr(sheet.summary.find('='))), std::string::npos) << out;
  EXPECT_NE(out.find("PRESS ANY KEY TO CONTINUE"), std::string::npos);
  EXPECT_FALSE(run.disk().exists("TOTAL.DAT"));
}

// Waiting for the last digit of a demonstration (the lowest row of a long division among
// them), the step cursor and the sheet stay above the message rows.
TEST_P(LessonRun, TheSheetStaysAboveTheMessageRows) {
  const Lesson lesson = GetParam();
  const Sheet sheet = lesson.demonstration();
  std::string keys = demonstrationKeys(sheet);
  keys.erase(keys.size() - 2, 1);  // the last digit is never typed
  HeadlessRun run(keys);
  handOver(run, lesson, 1);
  CarryBlock block;
  run.runOne(bigwork::run, block);
  const Machine& machine = run.machine();
  for (int y = (kMessageRow - 1) * 8; y < (kMessageRow + 1) * 8; ++y) {
    for (int x = 0; x < 320; ++x) {
      ASSERT_NE(machine.point(x, y), kWrongColour) << "cursor at " << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Bigwork, LessonRun, ::testing::ValuesIn(allLessons()),
                         [](const ::testing::TestParamInfo<Lesson>& param_info) {
                           return "op" + std::to_string(static_cast<int>(param_info.param.op)) +
                                  "level" + std::to_string(param_info.param.level_code);
                         });

const Lesson& twoDigitAddition() {
  static const Lesson kLesson = *findLesson(Operation::Add, 1);
  return kLesson;
}

// After the tries the right digit is given, and the child goes on with the next one.
TEST(BigworkFeedback, SecondWrongDigitGivesTheRightOne) {
  const std::vector<Sheet> sheets = setAskedAtNine(twoDigitAddition());
  const char digit = sheets[0].steps[0].digit;
  std::string wrong(1, otherDigit(digit));
  std::string script = "key SPACE\ntrace on\nkey " + wrong + "\nkey " + wrong + "\nscreen\n";
  script += "trace off\ntype " + digitsOf(sheets[0], 1) + "\n";
  for (std::size_t i = 1; i < sheets.size(); ++i) script += "type " + digitsOf(sheets[i]) + "\n";
  script += "key SPACE\n";
  HeadlessRun run(script);
  handOver(run, twoDigitAddition(), 0);
  CarryBlock block;
  run.runOne(bigwork::run, block);
  // The digit is written in for the child, and both lines of the worked step stay shown.
  const Step& step = sheets[0].steps[0];
  const std::string given = "@big " + std::to_string(cellX(step.at.col)) + " " +
                            std::to_string(cellY(step.at.row)) + " " +
                            std::to_string(kGivenColour) + " \"" + digit + "\"";
  EXPECT_NE(run.output().find(given), std::string::npos) << run.output();
  EXPECT_NE(run.output().find(step.explain[0]), std::string::npos) << run.output();
  EXPECT_NE(run.output().find(step.explain[1]), std::string::npos) << run.output();
  const ResultCounts totals = readTotals(run.disk(), Operation::Add, 1);
  EXPECT_EQ(totals.right, 9);
  EXPECT_EQ(totals.missed, 1);
}

// Esc asks to stop; N goes on, Y keeps the problems done and goes back.
TEST(BigworkFeedback, StoppingKeepsTheProblemsDone) {
  const std::vector<Sheet> sheets = setAskedAtNine(twoDigitAddition());
  std::string script = "key SPACE\ntype " + digitsOf(sheets[0]) + "\n";
  script += "key ESC\nscreen\nkey N\ntype " + digitsOf(sheets[1]) + "\n";
  script += "key ESC\nkey Y\nscreen\n";
  HeadlessRun run(script);
  handOver(run, twoDigitAddition(), 0);
  CarryBlock block;
  const HandOver hand_over = run.runOne(bigwork::run, block);
  EXPECT_EQ(hand_over.program, "WAKEUP1");
  const std::string out = run.output();
  EXPECT_NE(out.find("DO YOU WANT TO STOP?"), std::string::npos);
  EXPECT_NE(screenText(run.machine()).find("OK. JUST A MINUTE ..."), std::string::npos);
  const ResultCounts totals = readTotals(run.disk(), Operation::Add, 1);
  EXPECT_EQ(totals.right, 2);
  EXPECT_EQ(totals.missed, 0);
}

// A chain.dat that names no lesson of these menus is told, and a key goes back.
TEST(BigworkChainFile, NoLessonIsToldAndGoesBack) {
  const std::vector<std::string> cases = {
      "",  // missing
      std::string("?\x01\x00"
                  "ANN     ",
                  11),  // no operation
      std::string("+\x04\x00"
                  "ANN     ",
                  11),  // addition has three levels
      std::string("-\x10\x00"
                  "ANN     ",
                  11),  // the parent options' code
      std::string("X\x01\x05"
                  "ANN     ",
                  11),              // neither demonstration nor problems
      std::string("/\x00\x01", 3),  // short
  };
  for (const std::string& bytes : cases) {
    HeadlessRun run("screen\nkey SPACE\n");
    if (!bytes.empty()) run.disk().write("chain.dat", bytes);
    CarryBlock block;
    const HandOver hand_over = run.runOne(bigwork::run, block);
    EXPECT_EQ(hand_over.kind, HandOver::Kind::StartAfresh);
    EXPECT_EQ(hand_over.program, "WAKEUP1");
    EXPECT_NE(run.output().find("THE LESSON CHOSEN CANNOT BE READ."), std::string::npos);
  }
}

// Pictures of a demonstration's finished sheet.
struct PictureCase {
  Operation op;
  int level_code;
  const char* golden;
};

class BigworkPicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(BigworkPicture, FinishedDemonstration) {
  const PictureCase c = GetParam();
  const Lesson lesson = *findLesson(c.op, c.level_code);
  HeadlessRun run(demonstrationKeys(lesson.demonstration()));
  handOver(run, lesson, 1);
  CarryBlock block;
  run.runOne(bigwork::run, block);
  EXPECT_TRUE(test::matchesGolden(run.machine().frame(), c.golden));
}

INSTANTIATE_TEST_SUITE_P(
    Bigwork, BigworkPicture,
    ::testing::Values(PictureCase{Operation::Add, 2, "bigwork_addition_carries"},
                      PictureCase{Operation::Subtract, 3, "bigwork_subtraction_across_zero"},
                      PictureCase{Operation::Multiply, 2, "bigwork_partial_products"},
                      PictureCase{Operation::Divide, 2, "bigwork_long_division"}),
    [](const ::testing::TestParamInfo<PictureCase>& param_info) {
      return param_info.param.golden;
    });

}  // namespace
}  // namespace calc::bigwork
