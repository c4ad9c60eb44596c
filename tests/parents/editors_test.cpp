/*
 * Plays scripted key presses into the parents' editors and checks the screens they show and the
 * bytes they leave on the disk. A test queues keys on a ParentsRun, with look() wherever a
 * snapshot is wanted, and run() then plays them; the snapshots in screens, in the order of the
 * look() calls, are read only after that. The first key picks the editor: 1 time tests, 2 drill
 * goals, 3 race settings, 9 message categories, A the problem type. To show that saved values are
 * read back, some tests copy the written file to the disk of a second run.
 */
#include <gtest/gtest.h>

#include "parents/parents_harness.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "shared/data_files.h"
#include "shared/message_files.h"

namespace calc {
namespace {

using test::kDown;
using test::kEsc;
using test::kReturn;
using test::kUp;
using test::ParentsRun;
using test::Snapshot;

// Record n, counted from 1, at its full length with the trailing blanks.
std::string all100Record(ParentsRun& run, int n) {
  return RecordFile(run.disk(), "ALL100.DAT", kAll100RecordLength).get(n);
}

// Everything but record n of ALL100.DAT.
std::string all100Without(const ParentsRun& run, int n) {
  // With n = 2 and records of 39 bytes, bytes 39 to 77 go, and the later records move up one
  // place.
  std::string bytes = run.bytes("ALL100.DAT");
  bytes.erase(static_cast<std::size_t>((n - 1) * kAll100RecordLength), kAll100RecordLength);
  return bytes;
}

// --- time-test goals and records ----------------------------------------------------------

TEST(TimeTestEditor, ChangesOneGoalAndAllRecordsThenShowsThemAgain) {
  ParentsRun run;
  // 'k' picks no operation and is passed over; '?' picks division, as '/' does in the second run.
  run.type("1k?").look();
  // Y starts the editing, 3G12.5 sets the goal of level 3, and R without a line number sets the
  // record of all nine levels.
  run.type("Y3G12.5\r").type("0").look().type("R40\r").type("E").type("N");
  EXPECT_EQ(run.run().program, "PARENTS");
  ASSERT_EQ(run.screens.size(), 2u);
  const Snapshot& table = run.screens[0];
  EXPECT_EQ(table.row(1).substr(4, 4), "GOAL");
  EXPECT_EQ(table.row(1).substr(14, 6), "RECORD");
  EXPECT_EQ(table.row(1).substr(34, 1), "/");
  EXPECT_EQ(table.row(5).substr(0, 17), " 3   5         99");
  EXPECT_EQ(table.row(15).substr(0, 33), "DO YOU WANT TO EDIT?  (N TO EXIT)");
  // "0" at the line prompt asks for the line again.
  EXPECT_EQ(run.screens[1].row(15).substr(0, 30), "ENTER LINE NUMBER TO EDIT ... ");
  EXPECT_EQ(run.screens[1].row(5).substr(4, 5), " 12.5");

  std::string want;
  // A line holds the goal and the record, each number with a blank on both sides, hence the two
  // blanks between them.
  for (int level = 1; level <= 9; ++level) want += level == 3 ? " 12.5  40 \r\n" : " 5  40 \r\n";
  EXPECT_EQ(run.bytes("DIVDAT"), want);

  // A second run starts from the written file, so its table must come from what was saved and not
  // from values still in memory.
  ParentsRun again;
  again.disk().write("DIVDAT", want);
  again.type("1/");
  again.run();
  EXPECT_EQ(again.screen().row(5).substr(0, 20), " 3   12.5      40   ");
}

TEST(TimeTestEditor, EscAsksToStopAndNGoesOn) {
  ParentsRun run;
  const std::string before = run.bytes("mathdat");
  // N at the first question clears row 25 and the editing goes on. The second Esc comes after E,
  // at the question that follows it, and Y there leaves for WAKEUP1 instead of PARENTS.
  run.type("1+Y").key(kEsc).look().type("N").look().type("E").key(kEsc).type("Y");
  const HandOver out = run.run();
  ASSERT_EQ(run.screens.size(), 2u);
  EXPECT_EQ(run.screens[0].row(25), "DO YOU WANT TO STOP?" + std::string(20, ' '));
  EXPECT_EQ(run.screens[1].row(25), std::string(40, ' '));
  EXPECT_EQ(out.kind, HandOver::Kind::StartAfresh);
  EXPECT_EQ(out.program, "WAKEUP1");
  EXPECT_TRUE(run.screen().has("OK. JUST A MINUTE ..."));
  EXPECT_EQ(run.bytes("mathdat"), before);  // stopping saves nothing
}

TEST(TimeTestEditor, WhatIsNotANumberIsAskedAgain) {
  ParentsRun run;
  run.type("1XY5R").type("..\r").look().type("7\rEN");
  run.run();
  EXPECT_TRUE(run.screens[0].has("PLEASE TYPE A NUMBER"));
  EXPECT_EQ(readTimeTest(run.disk(), Operation::Multiply).record[4], 7);
}

// Below 0 or beyond what the table shows as a number is refused, and asked again.
TEST(TimeTestEditor, ValuesOutOfRangeAreRefused) {
  // One value is below 0 and two are above the limit; 10000000 is the first whole number past it.
  // The 7 typed afterwards must be stored alone.
  for (const char* typed : {"-3\r", "123456789\r", "10000000\r"}) {
    ParentsRun run;
    run.type("1XY5G").type(typed).look().type("7\rEN");
    run.run();
    EXPECT_EQ(run.screens.at(0).row(17).substr(0, 38), "PLEASE TYPE A NUMBER FROM 0 TO 9999999")
        << typed;
    // The line is empty again, with none of the refused digits left beside its prompt.
    EXPECT_EQ(run.screens.at(0).row(16), "? _" + std::string(37, ' ')) << typed;
    EXPECT_EQ(readTimeTest(run.disk(), Operation::Multiply).goal[4], 7) << typed;
  }
}

// --- all-facts goals and reward ------------------------------------------------------------

TEST(DrillGoalsEditor, StoresGoalsAndRewardAsTheRecordsKeepThem) {
  ParentsRun run;
  const std::string others = all100Without(run, 2);
  run.type("2").look();
  // 100 is refused and the misses are asked again, so 7 is the answer kept. The third snapshot
  // comes before Return, with 125 still on the entry line.
  run.type("C2").type("100\r").look().type("7\r").type("125").look().key(kReturn);
  // 26 letters, 10 digits and 4 more letters make 40 characters; the record has room for 39, so
  // the d is lost.
  run.type("C5").key(kReturn).type("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd").look().key(kReturn);
  run.type("S");
  EXPECT_EQ(run.run().program, "PARENTS");
  ASSERT_EQ(run.screens.size(), 4u);
  const Snapshot& table = run.screens[0];
  EXPECT_EQ(table.row(4).substr(5, 17), "MAXIMUM   MAXIMUM");
  EXPECT_EQ(table.row(5).substr(5, 14), "MISSED    TIME");
  EXPECT_EQ(table.row(8).substr(0, 21), "1. +    5        5:00");
  EXPECT_EQ(table.row(14).substr(0, 4), "4. /");
  EXPECT_EQ(table.row(18).substr(0, 18), "5. REWARD MESSAGE:");
  EXPECT_EQ(table.row(19).substr(4, 31), "YOU MAY CHOOSE A SPECIAL TREAT!");
  EXPECT_EQ(table.row(24).substr(0, 38), "ENTER C TO MAKE A CHANGE ... S TO EXIT");
  EXPECT_EQ(run.screens[1].row(3).substr(0, 14), "OPERATION IS -");
  EXPECT_TRUE(run.screens[1].has("PLEASE TYPE A NUMBER FROM 0 TO 99"));
  EXPECT_EQ(run.screens[2].row(15).substr(0, 29), "ENTER TIME LIMIT (IN SECONDS)");
  EXPECT_EQ(run.screens[2].row(18).substr(0, 4), "125 ");
  // A 40th character is shown but not kept.
  EXPECT_EQ(run.screens[3].row(20), "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd");

  // Record 2 belongs to minus: the misses in two places, a blank, then the time in five. 125
  // seconds are 2 x 60 + 5, so 2:05.
  EXPECT_EQ(all100Record(run, 2).substr(0, 8), " 7  2:05");
  EXPECT_EQ(all100Record(run, 5), "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abc");
  // The first record of both strings is record 1, which neither change may touch.
  EXPECT_EQ(all100Without(run, 5).substr(0, kAll100RecordLength),
            others.substr(0, kAll100RecordLength));
  // Records 2 and 5 are cut from both copies, and the remainder must match byte for byte. Record 2
  // goes first, so record 5 then starts at byte 3 x 39 = 117.
  std::string rest = all100Without(run, 2);
  rest.erase(3 * kAll100RecordLength, kAll100RecordLength);  // record 5, now record 4 of it
  std::string rest_before = others;
  rest_before.erase(3 * kAll100RecordLength, kAll100RecordLength);
  EXPECT_EQ(rest, rest_before);

  ParentsRun again;
  again.disk().write("ALL100.DAT", run.bytes("ALL100.DAT"));
  again.type("2");
  again.run();
  EXPECT_EQ(again.screen().row(10).substr(0, 21), "2. -    7        2:05");
}

// 9999 has no Return: the entry ends at the fourth digit, and the S after it answers the next
// prompt. 9999 seconds are 166 minutes and 39 seconds, but the minutes are held at 99, which gives
// 99:39. In the case with a backspace the 1 of 61 is erased, so 65 seconds become 1:05.
TEST(DrillGoalsEditor, TimeLimitsInSecondsBecomeMinutesAndSeconds) {
  struct Case {
    std::string typed;
    std::string stored;
  };
  // Minutes blank-padded, as a new disk has them and the drill reads them.
  for (const Case& c : {Case{"9999", "99:39"}, Case{"59\r", " 0:59"}, Case{"3\r", " 0:03"},
                        Case{"61\b5\r", " 1:05"}, Case{"600\r", "10:00"}}) {
    ParentsRun run;
    run.type("2C4").type("12\r").type(c.typed).type("S");
    run.run();
    EXPECT_EQ(all100Record(run, 4).substr(0, 8), "12 " + c.stored) << c.typed;
  }
}

// --- race settings and problem level -------------------------------------------------------

TEST(RaceSettingsEditor, StoresSettingsAndLevelAndShowsThemAgain) {
  ParentsRun run;
  const std::string record_before = all100Record(run, 7);
  const std::string facts_before = run.bytes("minus.dat");
  run.type("3-").look();
  // The first digit is the line and the rest its value: 25 is 5 problems to win, 330 a speed of
  // 30, 111 is 11 seconds and 44 is level 4.
  run.type("25\r").type("330\r").type("111\r").look().type("44\r").look().type("0").look();
  run.type("N");
  EXPECT_EQ(run.run().program, "PARENTS");
  ASSERT_EQ(run.screens.size(), 4u);
  const Snapshot& shown = run.screens[0];
  EXPECT_EQ(shown.row(1).substr(5, 19), "DATA FOR - PROBLEMS");
  EXPECT_EQ(shown.row(4).substr(0, 34), "1. SECONDS PER PROBLEM ... 1 TO 10");
  EXPECT_EQ(shown.row(5).substr(2, 2), " 6");
  EXPECT_EQ(shown.row(7).substr(0, 37), "2. PROBLEMS TO WIN CAR RACE (5 - 20):");
  EXPECT_EQ(shown.row(8).substr(2, 3), " 10");
  EXPECT_EQ(shown.row(10).substr(0, 37), "3. MATH WHIZ SPEED IN RACE (1 TO 99):");
  EXPECT_EQ(shown.row(11).substr(2, 3), " 50");
  EXPECT_EQ(shown.row(13).substr(0, 25), "4. PROBLEM LEVEL (1 TO 9)");
  EXPECT_EQ(shown.row(14).substr(2, 2), " 9");
  EXPECT_EQ(shown.row(18).substr(0, 31), "ENTER LINE NUMBER ... 0 TO EXIT");
  // Seconds of 11 are dropped without a word; the line prompt comes again.
  EXPECT_EQ(run.screens[1].row(5).substr(2, 2), " 6");
  EXPECT_EQ(run.screens[1].row(8).substr(2, 2), " 5");
  EXPECT_EQ(run.screens[1].row(11).substr(2, 3), " 30");
  EXPECT_EQ(run.screens[1].row(20), std::string(40, ' '));
  EXPECT_EQ(run.screens[2].row(14).substr(2, 2), " 4");
  EXPECT_EQ(run.screens[3].row(1).substr(0, 28), "DO YOU WANT TO EDIT FURTHER?");

  const std::string record = all100Record(run, 7);
  // Three fields of nine characters: a step of 48 for 5 problems, the 6 seconds left as they were,
  // and 70 for the speed of 30, which is 100 - 30.
  EXPECT_EQ(record.substr(0, 27), padField(" 48", 9) + padField(" 6", 9) + padField(" 70", 9));
  EXPECT_EQ(record.substr(27), record_before.substr(27));
  const std::string facts = run.bytes("minus.dat");
  // The level is the first line of the fact file, five bytes with its line end; the facts after it
  // must stay as they were.
  EXPECT_EQ(facts.substr(0, 5), " 4 \r\n");
  EXPECT_EQ(facts.substr(5), facts_before.substr(5));
}

TEST(RaceSettingsEditor, AnswersToWinRoundTripThroughTheStep) {
  struct Case {
    std::string answers;
    int step;
    std::string shown;
  };
  // Step times problems makes 240: 5 x 48, 20 x 12, and 10 x 24 before any change. 240 / 17 is a
  // little over 14 and is stored as 15, so the screen shows 240 / 15 = 16 and not the 17 typed.
  for (const Case& c : {Case{"5", 48, " 5"}, Case{"20", 12, " 20"}, Case{"17", 15, " 16"}}) {
    ParentsRun run;
    run.type("3X2" + c.answers + std::string(keys::kReturn)).look();
    run.run();
    EXPECT_EQ(readRaceSettings(run.disk(), Operation::Multiply).step_px, 24);  // not yet saved
    EXPECT_EQ(run.screens[0].row(8).substr(2, c.shown.size()), c.shown) << c.answers;
    // The same keys followed by 0 and N, which leave the editor; the first run stops at the line
    // prompt, before the step is written.
    ParentsRun saved;
    saved.type("3X2" + c.answers + "\r0N");
    saved.run();
    EXPECT_EQ(readRaceSettings(saved.disk(), Operation::Multiply).step_px, c.step) << c.answers;
  }
}

TEST(RaceSettingsEditor, ValuesOutOfRangeWriteNothing) {
  ParentsRun run;
  const std::string all100 = run.bytes("ALL100.DAT");
  const std::string facts = run.bytes("DIV.DAT");
  // Line number and value again: 0 seconds, 4 and 21 problems, speeds 0 and 100, then levels 0, 10
  // and -1. All lie outside the ranges shown on the screen.
  run.type("3/").type("10\r").type("24\r").type("221\r").type("30\r").type("3100\r");
  run.type("40\r").type("410\r").type("4-1\r");
  run.run();
  EXPECT_EQ(run.bytes("ALL100.DAT"), all100);
  EXPECT_EQ(run.bytes("DIV.DAT"), facts);
  EXPECT_TRUE(run.screen().has("ENTER LINE NUMBER ... 0 TO EXIT"));
}

TEST(RaceSettingsEditor, YesEditsAnotherOperation) {
  ParentsRun run;
  run.type("3+").type("17\r0Y").type("X").type("19\r0N");
  EXPECT_EQ(run.run().program, "PARENTS");
  EXPECT_EQ(readRaceSettings(run.disk(), Operation::Add).seconds_allowed, 7);
  EXPECT_EQ(readRaceSettings(run.disk(), Operation::Multiply).seconds_allowed, 9);
}

// --- problem type ---------------------------------------------------------------------------

TEST(ProblemTypeOption, CyclesTheFormsAndWritesOnlyByteTwo) {
  ParentsRun run;
  // Byte 2 is blank, with other text on both sides of it to show that writing the form leaves its
  // neighbours alone.
  RecordFile(run.disk(), "ALL100.DAT", kAll100RecordLength).put(15, "7 rest of it");
  const std::string others = all100Without(run, 15);
  // Y steps the form from 0 to 1, 2 and back to 0, and q is passed over. Four presses in all leave
  // form 1, and N goes back to the menu.
  run.type("A").look().type("Y").look().type("qY").look().type("Y").look().type("YN").look();
  run.run();
  ASSERT_EQ(run.screens.size(), 5u);
  EXPECT_EQ(run.screens[0].row(10).substr(0, 27), "FORM FOR INTRO. PROBLEMS : ");
  EXPECT_EQ(run.screens[0].row(12).substr(14, 10), "X + Y = __");  // a blank byte reads as 0
  EXPECT_EQ(run.screens[0].row(15).substr(0, 25), "DO YOU WANT THEM CHANGED?");
  EXPECT_EQ(run.screens[1].row(12).substr(14, 10), "X + __ = Y");
  EXPECT_EQ(run.screens[2].row(12).substr(14, 10), "( MIXED ) ");
  EXPECT_EQ(run.screens[3].row(12).substr(14, 10), "X + Y = __");  // three presses: back
  EXPECT_TRUE(run.screens[4].has("WHICH DO YOU WANT TO RUN?"));
  EXPECT_EQ(all100Record(run, 15), padField("71rest of it", kAll100RecordLength));
  EXPECT_EQ(all100Without(run, 15), others);
  EXPECT_EQ(readProblemType(run.disk()), 1);
}

// --- secret message categories -------------------------------------------------------------

TEST(MessageCategories, ShowTheStoredTicksAndSaveTheBitSum) {
  ParentsRun run;
  // 10 is 2 + 8, jokes and safety tips; personal info counts 4 and ecology 16. The keys below take
  // away 2 and add 4 and 16, which makes 28.
  writeMessageCategories(run.disk(), 10);
  run.type("9").look();
  run.type(" ").key(kDown).type(" ").key(kDown).key(kDown).type(" ").key(kUp).look();
  run.key(kReturn).look();
  run.run();
  ASSERT_EQ(run.screens.size(), 3u);
  const Snapshot& first = run.screens[0];
  EXPECT_EQ(first.row(2).substr(4, 32), "Select Secret Message Categories");
  EXPECT_EQ(first.row(3), std::string(40, '-'));
  EXPECT_EQ(first.row(8).substr(5, 21), "> X Jokes and Riddles");
  EXPECT_EQ(first.row(10).substr(5, 18), "    Personal Info.");
  EXPECT_EQ(first.row(12).substr(5, 15), "  X Safety Tips");
  EXPECT_EQ(first.row(14).substr(5, 19), "    Ecology Matters");
  EXPECT_EQ(first.row(18).substr(4, 25), "Press the following keys:");
  EXPECT_EQ(first.row(20).substr(4, 21), "<\x18>,<\x19> to move arrow");
  EXPECT_EQ(first.row(21).substr(4, 22), "<SPACE> Selects Option");
  EXPECT_EQ(first.row(22).substr(4, 24), "<ENTER> to save and exit");
  EXPECT_EQ(first.row(24).substr(4, 30), "<ESC>   to exit without saving");
  // Jokes off, personal on, ecology on, the arrow back up on safety tips.
  const Snapshot& changed = run.screens[1];
  // Of these three characters the first is the arrow and the third the tick.
  EXPECT_EQ(changed.row(8).substr(5, 3), "   ");
  EXPECT_EQ(changed.row(10).substr(5, 3), "  X");
  EXPECT_EQ(changed.row(12).substr(5, 3), "> X");
  EXPECT_EQ(changed.row(14).substr(5, 3), "  X");
  EXPECT_TRUE(run.screens[2].has("WHICH DO YOU WANT TO RUN?"));
  EXPECT_EQ(readMessageCategories(run.disk()), 4 + 8 + 16);
}

TEST(MessageCategories, BitSums) {
  struct Case {
    int stored;
    std::string keys;
    int saved;
  };
  const std::string down = kDown;
  const std::string up = kUp;
  // Ticking all four from 0 gives 30, and unticking them from 30 gives 0. Up from the top line
  // wraps to ecology, so 2 becomes 2 + 16; four times up is back on jokes, and unticking it leaves
  // 0. Of 0xFF only the four category bits, 2 + 4 + 8 + 16 = 30, are saved.
  for (const Case& c :
       {Case{0, " " + down + " " + down + " " + down + " ", kAllCategories},
        Case{30, " " + up + " " + up + " " + up + " ", 0}, Case{2, up + " ", 2 + 16},
        Case{2, up + up + up + up + " ", 0}, Case{0xFF, "", 30}}) {
    ParentsRun run;
    writeMessageCategories(run.disk(), c.stored);
    run.type("9");
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
      // A zero byte begins a two-byte arrow key, which must go in as one key press; the extra step
      // passes over its second byte.
      if (c.keys[i] == '\0') {
        run.key(c.keys.substr(i, 2));
        ++i;
      } else {
        run.key(c.keys.substr(i, 1));
      }
    }
    run.key(kReturn);
    run.run();
    EXPECT_EQ(readMessageCategories(run.disk()), c.saved) << c.stored << " " << c.keys.size();
  }
}

TEST(MessageCategories, EscLeavesTheFileAsItWas) {
  ParentsRun run;
  writeMessageCategories(run.disk(), 10);
  const std::string before = run.bytes("SECMESS.DAT");
  // The two blanks untick jokes and tick it again, then personal info is ticked. Had Esc saved,
  // the sum would be 10 + 4 = 14.
  run.type("9  ").key(kDown).type(" ").key(kEsc).look();
  run.run();
  EXPECT_EQ(run.bytes("SECMESS.DAT"), before);
  EXPECT_TRUE(run.screens[0].has("B. CLEAR REPORT CARD"));
  // The menu comes back in the parent options' colours, 15 on 1.
  EXPECT_EQ(run.machine().screen().colourAt(7, 10), 15);
  EXPECT_EQ(run.machine().screen().background(), 1);
}

}  // namespace
}  // namespace calc
