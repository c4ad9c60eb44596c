/*
 * Runs the start-up on small hand-made disks and checks what it puts into the carry block, what it
 * does to the files and where it chains. Tests that go through startUp get no new-disk defaults,
 * so a missing file stays missing and its fallback shows. The last test goes through runFrom,
 * where an empty folder is filled first.
 */
#include "wakeup1/wakeup1.h"

#include <gtest/gtest.h>

#include "platform/keys.h"
#include "shared/data_files.h"
#include "shared/disk.h"
#include "support/headless_run.h"

namespace calc {
namespace {

using calc::test::HeadlessRun;

// Runs the start-up on whatever the disk holds (no new-disk defaults).
HandOver startUp(HeadlessRun& run, CarryBlock& block) {
  return test::runToHandOver(wakeup1::run, run.machine(), block);
}

TEST(WakeUp1, RestoresTheOperationOrDeletesABadChainFile) {
  struct Case {
    std::string chain;
    std::string operation;
    bool kept;
  };
  // The names open new literals because a hex escape would take in their first letters, A and B,
  // as further digits.
  const Case cases[] = {
      {"+\x01\x00"
       "ANNA    ",
       "+", true},
      {"/\x02\x01"
       "BEN     ",
       "/", true},
      {"X", "X", true},
      {"-", "-", true},
      {"Q\x01", "", false},
      {"", "", false},
      {"x", "", false},
      {keys::extended('+'), "", false},
  };
  for (const Case& c : cases) {
    HeadlessRun run("");
    run.disk().write("chain.dat", c.chain);
    CarryBlock block;
    // Set beforehand, so that the empty result for a bad chain file shows the field was cleared
    // and not just left alone.
    block.operation = "E";
    const HandOver hand_over = startUp(run, block);
    EXPECT_EQ(hand_over.kind, HandOver::Kind::Chain);
    EXPECT_EQ(hand_over.program, "PLAYHUB");
    EXPECT_EQ(block.operation, c.operation) << c.chain;
    EXPECT_EQ(run.disk().exists("chain.dat"), c.kept) << c.chain;
  }
}

TEST(WakeUp1, OnlyTheFirstFiveLettersColorGiveColourMode) {
  struct Case {
    const char* batch;
    bool colour;
  };
  // Blanks before the word are skipped and what follows it is ignored, but a line break before it
  // or a capital letter in it gives no colour.
  const Case cases[] = {
      {"color\r\n", true},      {"COLOR\r\n", false},
      {"\r\ncolor\r\n", false}, {"color 1,2\r\n", true},
      {"colorful\r\n", true},   {"  color\r\n", true},
      {"colo\r\n", false},      {"echo off\r\n", false},
      {"color", true},          {"", false},
      {"Color\r\n", false},     {"color,x\r\n", true},
  };
  for (const Case& c : cases) {
    HeadlessRun run("");
    run.disk().write("CALCULIA.BAT", c.batch);
    CarryBlock block;
    startUp(run, block);
    EXPECT_EQ(block.colourMode(), c.colour) << c.batch;
    EXPECT_EQ(run.machine().screen().mode() == ScreenMode::Text, c.colour) << c.batch;
    for (int i = 0; i < 16; ++i) {
      EXPECT_EQ(block.colourOf[static_cast<std::size_t>(i)], c.colour ? i : 0) << c.batch;
    }
  }
}

// A missing file differs from an empty one: the empty batch in the table above gives no colour,
// while no file at all gives colour.
TEST(WakeUp1, AMissingBatchFileStartsInColour) {
  HeadlessRun run("");
  CarryBlock block;
  EXPECT_EQ(startUp(run, block).program, "PLAYHUB");
  EXPECT_TRUE(block.colourMode());
}

TEST(WakeUp1, TakesTheNameBeforeTheFirstDoubleBlank) {
  struct Case {
    std::string record;
    std::string name;
  };
  // A single blank stays in the name and two end it; a leading blank and the zero bytes at the end
  // go.
  const Case cases[] = {
      {padField("ANNA", 41), "ANNA"},
      {padField("ALEXANDRINA", 41), "ALEXANDRI"},
      {padField("JO ANN  SMITH", 41), "JO ANN"},
      {std::string(41, 'Z'), "ZZZZZZZZ"},  // no double blank: the whole field, cut
      {" MAX" + std::string(37, '\0'), "MAX"},
      {"", ""},
  };
  for (const Case& c : cases) {
    HeadlessRun run("");
    run.disk().write("MESS", c.record);
    CarryBlock block;
    startUp(run, block);
    // The expected names are cut to eight characters here, so ALEXANDRI in the table stands for
    // ALEXANDR.
    EXPECT_EQ(block.childName, c.name.substr(0, 8)) << c.record;
  }
}

TEST(WakeUp1, ReadsTheSoundSwitchAndFillsTunesAndGlyphs) {
  for (const std::int16_t flag : {std::int16_t{0}, std::int16_t{-1}, std::int16_t{7}}) {
    HeadlessRun run("");
    writeSoundFlag(run.disk(), flag);
    CarryBlock block;
    startUp(run, block);
    EXPECT_EQ(block.soundFlag, flag);
    EXPECT_EQ(block.happyTunes[0], "L16 N40 N42 N44 L8 N47 L16 N44 L4 N47");
    EXPECT_EQ(block.happyTunes[5], block.happyTunes[0]);
    EXPECT_EQ(block.sadTunes[9], block.sadTunes[4]);
    EXPECT_TRUE(block.sadTunes[10].empty());
    EXPECT_FALSE(block.glyphDraw[9].empty());
    EXPECT_EQ(block.glyphPaintX[10], 9);
  }
  HeadlessRun run("");  // no display.dat at all: sound off
  CarryBlock block;
  // Set to 5 first, so that the 0 must come from the start-up.
  block.soundFlag = 5;
  startUp(run, block);
  EXPECT_EQ(block.soundFlag, 0);
}

TEST(WakeUp1, AnEmptyDataFolderGetsANewDiskAndChainsToPlayhub) {
  HeadlessRun run("");
  run.machine().setTracing(true);
  run.runFrom("WAKEUP1");
  EXPECT_NE(run.output().find("@chain PLAYHUB"), std::string::npos);
  for (const char* name : {"CALCULIA.BAT", "display.dat", "MESS", "ALL100.DAT", "mathdat", "SUBDAT",
                           "multdat", "DIVDAT", "Plusdat", "minus.dat", "MULT.DAT", "DIV.DAT"}) {
    EXPECT_TRUE(run.disk().exists(name)) << name;
  }
  // A new disk has no operation to restore. Its sound is on, whereas a missing display.dat in the
  // test above meant off.
  EXPECT_FALSE(run.disk().exists("chain.dat"));
  EXPECT_NE(readSoundFlag(run.disk()), 0);
}

}  // namespace
}  // namespace calc
