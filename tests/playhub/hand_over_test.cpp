/*
 * Checks what PLAYHUB leaves behind when it gives control to another program: the kind of
 * hand-over, the program named, the fields of the carry block and the bytes of chain.dat. The
 * helper hub runs WAKEUP1 and then PLAYHUB on the same block, with the keys coming from a script.
 * A second group of tests covers the switch to the fraction disk, which depends on whether that
 * disk's folder and start-up program exist.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/disk_names.h"
#include "playhub/playhub.h"
#include "shared/data_files.h"
#include "support/headless_run.h"
#include "wakeup1/wakeup1.h"

namespace calc {
namespace {

using calc::test::HeadlessRun;

// The start-up fills the block, then PLAYHUB runs on the keys until it hands over.
HandOver hub(HeadlessRun& run, CarryBlock& block) {
  // The name has to be on the disk before WAKEUP1 runs, and WAKEUP1 has to fill the block before
  // PLAYHUB uses it.
  run.disk().write("MESS", padField("ANNA", 41));
  run.runOne(wakeup1::run, block);
  return run.runOne(playhub::run, block);
}

// One "key" line for each entry, in order. An empty list gives an empty script.
std::string script(const std::vector<std::string>& keys) {
  std::string text;
  for (const std::string& key : keys) text += "key " + key + "\n";
  return text;
}

// chain.dat as PLAYHUB leaves it for ANNA: operation, level code, demonstration chosen.
std::string chainDat(char operation, int level_code, int demo_chosen) {
  // The braces build a string of three single bytes: the numbers are stored as raw bytes, not as
  // digits. With the name padded to 8 the whole is 11 bytes.
  return std::string{operation, static_cast<char>(level_code), static_cast<char>(demo_chosen)} +
         "ANNA    ";
}

struct BigworkCase {
  std::vector<std::string> keys;
  std::string chain;  // the 11 bytes of chain.dat
};

TEST(HandOver, BigworkGetsOperationLevelAndDemonstrationInChainDat) {
  // The level code is the menu number less one, so subtraction's 5 gives 4. The division
  // demonstration menu has a remainder introduction as its second entry, so there 3 gives 1 and 5
  // gives 3. The operation byte is a plain "/", not the division sign.
  const std::vector<BigworkCase> cases = {
      {{"+", "2", "2"}, chainDat('+', 1, 0)}, {{"+", "1", "4"}, chainDat('+', 3, 1)},
      {{"-", "2", "5"}, chainDat('-', 4, 0)}, {{"-", "@", "5"}, chainDat('-', 4, 0)},
      {{"X", "2", "3"}, chainDat('X', 2, 0)}, {{"/", "1", "3"}, chainDat('/', 1, 1)},
      {{"d", "1", "5"}, chainDat('/', 3, 1)}, {{"?", "2", "2"}, chainDat('/', 1, 0)},
      {{"4", "2", "4"}, chainDat('/', 3, 0)},
  };
  for (const BigworkCase& c : cases) {
    HeadlessRun run(script(c.keys));
    CarryBlock block;
    const HandOver hand_over = hub(run, block);
    EXPECT_EQ(hand_over.kind, HandOver::Kind::StartAfresh) << c.keys[0];
    EXPECT_EQ(hand_over.program, "BIGWORK") << c.keys[0];
    // BIGWORK is started afresh rather than chained to, so the choices are checked in the file and
    // not in the block.
    EXPECT_EQ(run.disk().read("chain.dat").value_or(""), c.chain) << c.keys[0] << c.keys[2];
  }
}

TEST(HandOver, CtrlPChainsToParentsWithLevelCode16) {
  // The last byte before the name is 1 only where the demonstration was chosen before Ctrl+P. Both
  // the operation menu and the activity menus accept the key, as do the level menus.
  const std::vector<BigworkCase> cases = {
      {{"+", "CTRL+P"}, chainDat('+', 16, 0)},
      {{"X", "1", "CTRL+P"}, chainDat('X', 16, 1)},
      {{"/", "2", "CTRL+P"}, chainDat('/', 16, 0)},
      {{"/", "CTRL+P"}, chainDat('/', 16, 0)},
      // From the operation menu there is no operation yet.
      {{"CTRL+P"}, chainDat(' ', 16, 0)},
  };
  for (const BigworkCase& c : cases) {
    HeadlessRun run(script(c.keys));
    CarryBlock block;
    const HandOver hand_over = hub(run, block);
    EXPECT_EQ(hand_over.kind, HandOver::Kind::Chain);
    EXPECT_EQ(hand_over.program, "PARENTS");
    // The record is read back through its reader as well as byte by byte, so that both views of
    // the file agree.
    const ChainRecord record = readChainRecord(run.disk());
    EXPECT_EQ(record.level_code, 16);
    EXPECT_EQ(run.disk().read("chain.dat").value_or(""), c.chain) << c.keys[0];
  }
}

struct ChainCase {
  std::vector<std::string> keys;
  std::string program;
  std::string activity;
  int division_intro = 0;
};

TEST(HandOver, ActivitiesChainWithTheirKeys) {
  // A shifted digit chooses the same activity as the digit: "$" stands for 4, "^" for 6 and "&"
  // for 7. Multiplication and division have no birthday activity, so their numbers are one lower
  // from there on.
  const std::vector<ChainCase> cases = {
      {{"+", "4"}, "FUNPACK1", "CALENDER"},        {{"-", "$"}, "FUNPACK1", "CALENDER"},
      {{"+", "6"}, "FUNPACK2", "CRYPTO"},          {{"-", "^"}, "FUNPACK2", "CRYPTO"},
      {{"+", "7"}, "FUNPACK1", "ADDFACT"},         {{"-", "&"}, "FUNPACK1", "ADDFACT"},
      {{"X", "5"}, "FUNPACK2", "CRYPTO"},          {{"X", "6"}, "FUNPACK1", "ADDFACT"},
      {{"/", "5"}, "FUNPACK2", "CRYPTO"},          {{"/", "6"}, "FUNPACK1", "ADDFACT"},
      {{"+", "1", "1"}, "FUNPACK1", "DEMOADD"},    {{"X", "!", "1"}, "FUNPACK1", "DEMOADD"},
      {{"/", "1", "1"}, "FUNPACK1", "DEMOADD", 1}, {{"/", "1", "@"}, "FUNPACK1", "DEMOADD", 0},
  };
  for (const ChainCase& c : cases) {
    HeadlessRun run(script(c.keys));
    CarryBlock block;
    // Neither expected value is 7, so the division demonstrations must really set the field. It
    // tells their two introductions apart, as both chain with the key DEMOADD: "1" sets 1 and "@"
    // sets 0.
    block.divisionDemoIntro = 7;
    const HandOver hand_over = hub(run, block);
    EXPECT_EQ(hand_over.kind, HandOver::Kind::Chain) << c.keys[0] << c.keys[1];
    EXPECT_EQ(hand_over.program, c.program) << c.keys[0] << c.keys[1];
    EXPECT_EQ(block.activityKey, c.activity) << c.keys[0] << c.keys[1];
    if (c.keys[0] == "/" && c.keys.size() == 3) {
      EXPECT_EQ(block.divisionDemoIntro, c.division_intro);
    }
  }
}

TEST(HandOver, AnOperationThatSurvivesTheChainOpensItsActivityMenu) {
  for (const std::string& op : {std::string("+"), std::string("/")}) {
    HeadlessRun run("");
    CarryBlock block;
    run.disk().write("MESS", padField("ANNA", 41));
    run.runOne(wakeup1::run, block);
    // Set between the two programs, as if a program chaining back had left it. PLAYHUB then skips
    // the operation menu, and the run ends for want of keys.
    block.operation = op;
    EXPECT_EQ(run.runOne(playhub::run, block).kind, HandOver::Kind::EndRun);
    EXPECT_EQ(run.machine().screen().rowText(7).substr(3, 34),
              "PLEASE CHOOSE ONE OF THE FOLLOWING");
    // "/" as chain.dat keeps it becomes the division sign again.
    EXPECT_EQ(block.operation, op == "/" ? std::string(1, kDivisionSign) : op);
  }
}

TEST(HandOver, StartCompletesTheBlock) {
  HeadlessRun run("", "10:11:47");
  CarryBlock block;
  run.disk().write("MESS", padField("ANNA", 41));
  run.runOne(wakeup1::run, block);
  // The flag and record 15 are written after WAKEUP1 has run, so the block can get these values
  // only from PLAYHUB.
  writeSoundFlag(run.disk(), 0);
  RecordFile(run.disk(), "ALL100.DAT", 39).put(15, "02");
  // A request left in the block must be cleared by the start.
  block.parentRequest = 1;
  run.runOne(playhub::run, block);
  EXPECT_EQ(block.parentRequest, 0);
  EXPECT_EQ(block.problemType, 2);
  EXPECT_EQ(block.soundFlag, 0);
  for (std::size_t i = 0; i <= 10; ++i) {
    // With the sound flag at 0 all eleven tunes of both sets are a rest, as N0 plays no note in
    // BASIC's PLAY strings.
    EXPECT_EQ(block.happyTunes[i], "L2 N0");
    EXPECT_EQ(block.sadTunes[i], "L2 N0");
  }
  // Seeded from the clock's 47 seconds, then one more for every empty poll of the menu.
  EXPECT_GE(block.randomSeed, 47);
  EXPECT_LT(block.randomSeed, 47 + 100);
}

// A wait of the script passes at once in a menu, yet moves the seed on as the empty polls of
// that time would: one a millisecond.
TEST(HandOver, TheSeedCountsEveryMillisecondOfAWait) {
  const auto seed_after = [](const std::string& wait) {
    HeadlessRun run(wait + "key CTRL+P\n");
    CarryBlock block;
    hub(run, block);
    return static_cast<int>(block.randomSeed);
  };
  // The run without a wait gives the seed from the clock and the menu's own polls, so the
  // difference comes from the wait alone.
  const int quick = seed_after("");
  for (const auto& [wait, polls] :
       {std::pair{"wait 2.5\n", 2500}, std::pair{"wait 100\n", 100000}}) {
    // The seed wraps at 30000: a wait of 100 seconds is 100000 polls, which moves it on by 10000.
    EXPECT_EQ(seed_after(wait), (quick + polls) % 30000) << wait;
  }
}

// The fraction disk's folder as it stands, beside the whole-number disk.
Folder fractionDisk(const HeadlessRun& run) {
  // Calling this makes the folder exist. A test that leaves it out has a fraction disk that is
  // new.
  std::filesystem::create_directories(run.root() / kFractionDisk);
  return Folder(run.root() / kFractionDisk);
}

TEST(DiskSwitch, AskForTheOtherDiskUntilEsc) {
  HeadlessRun run("key 5\nscreen\nkey SPACE\nscreen\nkey ESC\nscreen\nkey 2\n");
  // A fraction disk without its start-up program is not the fraction disk.
  fractionDisk(run).write("name", "Anna");
  CarryBlock block;
  const HandOver hand_over = hub(run, block);
  const std::string out = run.output();
  EXPECT_NE(
      out.find("\nINSERT THE OTHER DISK AND PRESS ANY KEY \nOR PRESS <ESC> TO CONTINUE DISK I"),
      std::string::npos);
  // Esc wipes the two lines and goes back to the menu's keys: "2" then chooses subtraction.
  const auto last = out.rfind("--- screen");
  EXPECT_EQ(out.find("INSERT THE OTHER DISK", last), std::string::npos);
  EXPECT_EQ(hand_over.kind, HandOver::Kind::EndRun);
  EXPECT_EQ(block.operation, "-");
}

TEST(DiskSwitch, StartsTheFractionDiskWhenItsProgramIsThereOrItIsNew) {
  for (const bool is_new : {false, true}) {
    HeadlessRun run("key %\n");
    // "%" is the shifted 5 and also chooses the other disk. When the folder is absent the disk
    // counts as new, and WAKEUP2 is started all the same.
    if (!is_new) fractionDisk(run).write("WAKEUP2.EXE", "MZ");
    CarryBlock block;
    const HandOver hand_over = hub(run, block);
    EXPECT_EQ(hand_over.kind, HandOver::Kind::StartAfresh);
    EXPECT_EQ(hand_over.program, "WAKEUP2");
  }
}

TEST(DiskSwitch, AnEmptyProgramFileIsNoDiskAndIsRemoved) {
  HeadlessRun run("key 5\nexpect INSERT THE OTHER DISK AND PRESS ANY KEY\nkey ESC\n");
  Folder fraction_disk = fractionDisk(run);
  // A file of no bytes must not pass for the program: the question is asked, and the file is gone
  // afterwards.
  fraction_disk.write("WAKEUP2.EXE", "");
  CarryBlock block;
  EXPECT_EQ(hub(run, block).kind, HandOver::Kind::EndRun);
  EXPECT_EQ(run.output().find("expect failed"), std::string::npos) << run.output();
  EXPECT_FALSE(fraction_disk.exists("WAKEUP2.EXE"));
}

}  // namespace
}  // namespace calc
