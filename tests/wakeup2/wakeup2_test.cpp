/*
 * Checks how the fraction start-up fills its carry block from the files on the disk, and that
 * TESTPAD, FRLESSON and FRDERBY fill it themselves when started alone. Tests that need a missing,
 * short or odd file go through startUp, which adds no defaults, and choose the fraction disk
 * before they write to it. Those that use runOne get the new-disk files first if the disk is new.
 */
#include "wakeup2/wakeup2.h"

#include <gtest/gtest.h>

#include "frderby/frderby.h"
#include "frlesson/frlesson.h"
#include "platform/picture.h"
#include "shared/fractions/files.h"
#include "shared/fractions/letter_images.h"
#include "shared/fractions/start_up.h"
#include "support/headless_run.h"
#include "testpad/testpad.h"

namespace calc {
namespace {

using calc::test::HeadlessRun;

// Runs the start-up on whatever the fraction disk holds (no new-disk defaults).
HandOver startUp(HeadlessRun& run, FractionCarryBlock& block) {
  run.useFractionDisk();
  return test::runToHandOver(wakeup2::run, run.machine(), block);
}

TEST(WakeUp2, NameAndSoundFromTheirRecords) {
  struct Case {
    std::optional<std::string> name;
    std::optional<std::string> sound;
    std::string student;
    int sound_flag;
  };
  // No file and an empty file are separate cases. Blanks at the end of a name go but the one
  // inside Anna Lee stays, and a name of blanks gives Tovi. A sound record that is empty or not a
  // number gives 0.
  const Case cases[] = {
      {"Ann       ", "1", "Ann", 1},
      {"          ", "0", "Tovi", 0},
      {"Anna Lee  ", "", "Anna Lee", 0},
      {std::nullopt, std::nullopt, "Tovi", 0},
      {"Bob", "x", "Bob", 0},
  };
  for (const Case& c : cases) {
    HeadlessRun run("");
    run.useFractionDisk();
    if (c.name) run.disk().write("name", *c.name);
    if (c.sound) run.disk().write("sound", *c.sound);
    FractionCarryBlock block;
    const HandOver hand_over = startUp(run, block);
    EXPECT_EQ(hand_over.kind, HandOver::Kind::Chain);
    EXPECT_EQ(hand_over.program, "FRACHUB");
    EXPECT_EQ(block.studentName, c.student);
    EXPECT_EQ(block.soundFlag, c.sound_flag);
    // A missing sound file is made empty, as the record-file open does.
    EXPECT_TRUE(run.disk().exists("sound"));
  }
}

TEST(WakeUp2, FillsTheBlockAndLeavesTheLaunchFieldsEmpty) {
  HeadlessRun run("");
  FractionCarryBlock block;
  run.runOne(wakeup2::run, block);
  EXPECT_EQ(block.trueValue, -1);
  EXPECT_EQ(block.falseValue, 0);
  EXPECT_EQ(block.studentName, "Tovi");
  EXPECT_EQ(block.soundFlag, 1);
  EXPECT_EQ(block.menuPath, "");
  EXPECT_EQ(block.topicNumber, 0);
  EXPECT_EQ(block.demoFlag, 0);
  EXPECT_EQ(block.testEditorMode, 0);
  EXPECT_EQ(block.nodeName[27], "DIFFERENT DENOMINATOR");
  EXPECT_EQ(block.reportOrder[22], 5);
  EXPECT_EQ(block.hintMessages[29], "DON'T FORGET THE DECIMAL PART");
  EXPECT_EQ(block.glyphDraw[15], "bd15bl4 l2d4r4u4l4d2");
  // Every letter image of the new disk is indexed and reads back as drawn.
  for (std::size_t k = 1; k <= kLetterImageChars.size(); ++k) {
    // The block counts its letter images from 1 and the character list from 0, hence k - 1 for the
    // drawn one.
    const Image image = letterImageOf(block, static_cast<int>(k));
    const Image drawn = drawLetterImage(kLetterImageChars[k - 1]);
    EXPECT_EQ(image.width, kLetterWidth);
    EXPECT_EQ(image.height, kLetterHeight);
    EXPECT_EQ(image.pixels, drawn.pixels) << kLetterImageChars[k - 1];
  }
  // The entry after the last letter stays 0, so nothing is indexed past the list.
  EXPECT_EQ(block.alphabetIndex[kLetterImageChars.size() + 1], 0);
}

TEST(WakeUp2, LetterIndexPairsAreHalvedAndAShortFileLeavesZeros) {
  struct Case {
    std::string index;
    std::vector<int> words;  // entries 1 up; the rest must be 0
  };
  // Numbers are taken in pairs: the first of each is not kept and the second is halved, with a
  // half rounded up, so 40 gives 20 and 81 gives 41. A pair cut short, as the last 67 is, leaves
  // 0. Commas part numbers as blanks do.
  const Case cases[] = {
      {"65 0\r\n66 40\r\n67 81\r\n", {0, 20, 41}},
      {"", {}},
      {"65 0 66 40 67", {0, 20, 0}},
      {"1,2,3,4", {1, 2}},
  };
  for (const Case& c : cases) {
    HeadlessRun run("");
    run.useFractionDisk();
    run.disk().write("ALPH12.IND", c.index);
    FractionCarryBlock block;
    startUp(run, block);
    for (std::size_t k = 1; k <= kAlphabetImages; ++k) {
      const int want = k <= c.words.size() ? c.words[k - 1] : 0;
      EXPECT_EQ(block.alphabetIndex[k], want) << c.index << " entry " << k;
    }
  }
}

TEST(WakeUp2, APictureLongerThanTheAreaIsCut) {
  HeadlessRun run("");
  run.useFractionDisk();
  std::string bytes(4000, '\x11');
  // Byte 3201 is the high byte of word 1600, the low byte coming first, so 0x11 and 0x22 read as
  // 0x2211.
  bytes[3201] = '\x22';
  run.disk().write("ALPH12.PIC", pictureFile(bytes));
  FractionCarryBlock block;
  startUp(run, block);
  EXPECT_EQ(static_cast<std::uint16_t>(block.alphabetPicture[0]), 0x1111);
  EXPECT_EQ(static_cast<std::uint16_t>(block.alphabetPicture[1600]), 0x2211);
}

TEST(WakeUp2, AMissingSoundIsMadeEmptyOnADiskInUseAndOnOnANewOne) {
  // A disk in use (its name and carstuff are there) that lost its sound file: sound off.
  HeadlessRun in_use("");
  in_use.useFractionDisk();
  in_use.disk().write("name", "Ann       ");
  in_use.disk().write("carstuff", " 10   50  ");
  FractionCarryBlock block;
  in_use.runOne(wakeup2::run, block);
  // A missing file would give no value here, so equality with an empty string also shows that the
  // file now exists.
  EXPECT_EQ(in_use.disk().read("sound"), "");
  EXPECT_EQ(block.soundFlag, 0);
  // A brand-new disk comes with the sound on.
  HeadlessRun fresh("");
  FractionCarryBlock new_block;
  fresh.runOne(wakeup2::run, new_block);
  EXPECT_EQ(fresh.disk().read("sound"), "1");
  EXPECT_EQ(new_block.soundFlag, 1);
}

TEST(WakeUp2, ProgramsStartedOnTheirOwnFillTheBlockAndShowTheirColours) {
  // Each program gets a fresh block that no start-up has filled, so the values checked below must
  // come from its own start.
  for (const auto entry : {testpad::run, frlesson::run, frderby::run}) {
    HeadlessRun run("");
    FractionCarryBlock block;
    run.runOne(entry, block);
    EXPECT_EQ(block.trueValue, -1);
    EXPECT_EQ(block.colourOf[14], 14);
    EXPECT_EQ(block.studentName, "Tovi");
    EXPECT_EQ(block.hintMessages[1], "VERY GOOD");
    EXPECT_EQ(block.reportNodeOf[1][3], 21);
  }
  // TESTPAD's first page in yellow on blue.
  HeadlessRun run("");
  FractionCarryBlock block;
  run.runOne(testpad::run, block);
  EXPECT_EQ(run.machine().screen().colourAt(1, 20), 14);
  // A block handed over in a chain keeps what it holds.
  FractionCarryBlock chained;
  // A trueValue of -1 marks the block as filled, so the call must leave it alone. colourOf[14]
  // still being 0 shows that not even the untouched fields were filled in.
  chained.trueValue = -1;
  chained.studentName = "Ann";
  fillBlockIfStartedAlone(run.disk(), chained);
  EXPECT_EQ(chained.studentName, "Ann");
  EXPECT_EQ(chained.colourOf[14], 0);
}

}  // namespace
}  // namespace calc
