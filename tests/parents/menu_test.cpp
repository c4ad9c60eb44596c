/*
 * Plays a parent's keys into the menu program on a new disk and checks what it draws, stores and
 * hands over. Keys, looks and printer changes are only queued at first; run() takes the next one
 * each time the program finds no key waiting, so a test queues its steps before run() and reads
 * the screens after it. Where a choice leaves the menu, the returned HandOver names the next
 * program and the carry block holds what goes with it.
 */
#include <gtest/gtest.h>

#include "parents/parents_harness.h"
#include "shared/data_files.h"

namespace calc {
namespace {

using test::kEsc;
using test::ParentsRun;
using test::Snapshot;

// A centred line: (41 - length) div 2 is its column.
void expectCentred(const Snapshot& screen, int row, const std::string& text) {
  const std::string& line = screen.row(row);
  // The column counts from 1 and find() from 0, hence the last - 1. "D FOR DIRECTIONS" has 16
  // characters, so (41 - 16) / 2 = 12 is its column and 11 its index. A missing text gives npos,
  // which fails the comparison too.
  EXPECT_EQ(line.find(text), static_cast<std::size_t>((41 - text.size()) / 2 - 1))
      << "row " << row << ": " << line;
}

TEST(ParentMenu, ItemsAndPromptsAtTheirRowsAndColours) {
  ParentsRun run;
  // No step is queued, so the run ends the first time the menu waits for a key, and the screen
  // holds the menu as first drawn.
  run.run();
  const Snapshot screen = run.screen();
  // Index 9 is column 10. An option's row is 7 plus its place in the list, so option 3 stands on
  // row 10 and B, which follows 9 and A, on 7 + 11 = 18.
  EXPECT_EQ(screen.row(7).substr(9, 14), "0. RESET SOUND");
  EXPECT_EQ(screen.row(10).substr(9, 24), "3. RESET RACE AND PROB I");
  EXPECT_EQ(screen.row(18).substr(9, 20), "B. CLEAR REPORT CARD");
  expectCentred(screen, 5, "WHICH DO YOU WANT TO RUN?");
  expectCentred(screen, 20, "D FOR DIRECTIONS");
  expectCentred(screen, 22, "Esc TO GET BACK TO MAIN MENU");
  const Screen& s = run.machine().screen();
  EXPECT_EQ(s.colourAt(7, 10), 15);
  EXPECT_EQ(s.colourAt(15, 10), 12);  // "8. PERSONALIZE DISKETTE"
  // Column 19 lies inside the centred prompt, which starts at column 12; the colour of a blank
  // beside it would prove nothing.
  EXPECT_EQ(s.colourAt(20, 19), 10);
  EXPECT_EQ(s.colourAt(22, 10), 14);
  EXPECT_EQ(s.colourAt(5, 10), 14);
  EXPECT_EQ(s.background(), 1);
}

TEST(ParentMenu, PlainModeSetsNoColour) {
  ParentsRun run;
  run.block.colourOf.fill(0);
  run.run();
  EXPECT_EQ(run.machine().screen().colourAt(15, 10), 7);
  EXPECT_EQ(run.machine().screen().colourAt(5, 10), 7);
}

struct DescriptionCase {
  std::string key;
  std::string title;
  int body_row;
  std::string body;
};

class Descriptions : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(Descriptions, ShowTheOptionsPageOverTheDirections) {
  const DescriptionCase& c = GetParam();
  ParentsRun run;
  run.type("D").look().key(c.key).look().type(" ").look();
  run.run();
  ASSERT_EQ(run.screens.size(), 3u);
  expectCentred(run.screens[0], 5, "WHICH DO YOU WANT INFORMATION ON?");
  expectCentred(run.screens[0], 20, "PICK THE OPTION YOU WANT DESCRIBED");
  expectCentred(run.screens[0], 22, "Esc KEY TO EXIT FROM DIRECTIONS");
  const Snapshot& page = run.screens[1];
  expectCentred(page, 2, c.title);
  expectCentred(page, c.body_row, c.body);
  expectCentred(page, 20, "TOUCH ANY KEY TO CONTINUE");
  EXPECT_FALSE(page.has("0. RESET SOUND"));
  // Back on page 0, the directions again.
  EXPECT_TRUE(run.screens[2].has("PICK THE OPTION YOU WANT DESCRIBED"));
  EXPECT_EQ(run.machine().screen().visualPage(), 0);
}

// The shifted signs of the digit keys, such as ! for 1 and $ for 4, must open the same pages as
// the digits. Options 3 and 8 come twice, once with each form of their key and each time with
// another line of the page.
INSTANTIATE_TEST_SUITE_P(
    EveryOption, Descriptions,
    ::testing::Values(
        DescriptionCase{"0", "OPTION 0 ... RESET SOUND", 9, "TURN THE SOUND ON AND OFF."},
        DescriptionCase{"!", "OPTION 1 ... RESET TIME TEST", 14, "LESS THAN THE RECORD."},
        DescriptionCase{"2", "OPTION 2 ... RESET ALL 100 PROBLEMS", 13,
                        "PROBLEMS MISSED AND TOTAL TIME ALLOWED."},
        DescriptionCase{"#", "OPTION 3 ... RESET RACE AND PROB 1", 5,
                        "THIS OPTION ALLOWS YOU TO SET THE"},
        DescriptionCase{"3", "OPTION 3 ... RESET RACE AND PROB 1", 16, "ALSO BE SET."},
        DescriptionCase{"$", "OPTION 4 ... LIST ALL 100 PROBLEMS", 14,
                        "YOU NEED A PRINTER TO USE THIS OPTION."},
        DescriptionCase{"5", "OPTION 5 ... LIST ORDERED PROBLEMS", 15, "FOR THIS OPTION."},
        DescriptionCase{"^", "OPTION 6 ... LIST SECRET MESSAGES", 13, "GOOD FOR LONG CAR TRIPS!"},
        DescriptionCase{"&", "OPTION 7 ... REPORT CARD", 10, "FOR THE CURRENT SESSION ONLY."},
        DescriptionCase{"8", "OPTION 8 ... PERSONALIZE DISKETTE", 7,
                        "YOUR CHILD.  YOU WILL BE ASKED TO"},
        DescriptionCase{"*", "OPTION 8 ... PERSONALIZE DISKETTE", 17,
                        "WHEN YOU ARE FINISHED PERSONALIZING."},
        DescriptionCase{"(", "OPTION 9 ... SELECT SECRET MESSAGES", 11,
                        "MESSAGES PART OF THE PROGRAM"},
        DescriptionCase{"a", "OPTION A ... CHANGING THE PROBLEM TYPE.", 9,
                        "X+Y=_, X+_=Y, AND A RANDOM MIXTURE"},
        DescriptionCase{"B", "OPTION B ... RESET REPORT CARD", 10,
                        "COMPLETELY-WARNING:  THIS WILL"},
        DescriptionCase{"m", "OPTION M ... MASTERY PICTURE", 8,
                        "THIS EXTRA OPTION SHOWS ALL 100 FACTS"}));

TEST(ParentMenu, EscInTheDirectionsPutsTheMenuPromptsBackAndReadsAfresh) {
  ParentsRun run;
  // z is no option, so the second look must still find the menu. The first Esc only closes the
  // directions; the last one is read by the menu itself and leaves for WAKEUP1.
  run.type("D").key(kEsc).look().type("z").look().key(kEsc);
  const HandOver out = run.run();
  ASSERT_EQ(run.screens.size(), 2u);
  for (const Snapshot& screen : run.screens) {
    expectCentred(screen, 5, "WHICH DO YOU WANT TO RUN?");
    expectCentred(screen, 20, "D FOR DIRECTIONS");
    EXPECT_FALSE(screen.has("PICK THE OPTION"));
    EXPECT_TRUE(screen.has("B. CLEAR REPORT CARD"));
  }
  EXPECT_EQ(out.kind, HandOver::Kind::StartAfresh);
  EXPECT_EQ(out.program, "WAKEUP1");
}

TEST(ParentMenu, HandOvers) {
  struct Case {
    std::string keys;
    HandOver::Kind kind;
    std::string program;
  };
  for (const Case& c :
       {Case{"8", HandOver::Kind::Chain, "FAMILY"}, Case{"*", HandOver::Kind::Chain, "FAMILY"},
        Case{kEsc, HandOver::Kind::StartAfresh, "WAKEUP1"}}) {
    ParentsRun run;
    run.type(c.keys);
    const HandOver out = run.run();
    EXPECT_EQ(out.kind, c.kind) << c.keys;
    EXPECT_EQ(out.program, c.program) << c.keys;
  }
}

TEST(SecretMessageListing, HandsTheOperationToFunpack2ForPrinting) {
  ParentsRun run;
  // k is no operation and is passed over; ? shares its key with / and is taken as /.
  run.type("6k?");
  const HandOver out = run.run();
  EXPECT_EQ(out.kind, HandOver::Kind::Chain);
  EXPECT_EQ(out.program, "FUNPACK2");
  EXPECT_EQ(run.block.operation, "/");
  EXPECT_EQ(run.block.activityKey, "CRYPTO");
  EXPECT_EQ(run.block.parentRequest, 1);
}

TEST(SecretMessageListing, APrinterNotReadyTwiceGoesBackToTheMenu) {
  ParentsRun run;
  run.machine().printer().setReady(false);
  // The printer stays unready, so the key after the message meets a second failed check and the
  // choice is dropped, with parentRequest left at 0.
  run.type("6=").look().type(" ");
  const HandOver out = run.run();
  ASSERT_EQ(run.screens.size(), 1u);
  EXPECT_TRUE(run.screens[0].has("CHECK THE PRINTER."));
  EXPECT_TRUE(run.screens[0].has("WHEN CORRECTED TOUCH ANY KEY."));
  EXPECT_EQ(out.program, "PARENTS");
  EXPECT_EQ(run.block.parentRequest, 0);
}

TEST(SecretMessageListing, APrinterMadeReadyGoesOn) {
  ParentsRun run;
  run.machine().printer().setReady(false);
  // The middle step pushes no key, so the printer is ready before the space answers the message.
  run.type("6X").then([](Machine& m) { m.printer().setReady(true); }).type(" ");
  const HandOver out = run.run();
  EXPECT_EQ(out.program, "FUNPACK2");
  EXPECT_EQ(run.block.operation, "X");
}

TEST(SecretMessageListing, EscAtTheOperationGoesBackToTheMenu) {
  ParentsRun run;
  run.type("6").key(kEsc);
  EXPECT_EQ(run.run().program, "PARENTS");
  EXPECT_EQ(run.block.parentRequest, 0);
}

TEST(SoundSwitch, TogglesRecordSixAndTheBlock) {
  ParentsRun run;
  const std::string before = run.bytes("display.dat");
  // The first Y turns the sound off; q is passed over and the second Y turns it on again; N leaves
  // for the menu.
  run.type("0").look().type("Y").look().type("qY").look().type("N").look();
  run.run();
  ASSERT_EQ(run.screens.size(), 4u);
  EXPECT_EQ(run.screens[0].row(10).substr(5, 11), "SOUND IS ON");
  EXPECT_EQ(run.screens[1].row(10).substr(5, 12), "SOUND IS OFF");
  EXPECT_EQ(run.screens[1].row(12).substr(5, 29), "DO YOU WANT TO CHANGE?  (Y/N)");
  EXPECT_EQ(run.screens[2].row(10).substr(5, 11), "SOUND IS ON");
  EXPECT_TRUE(run.screens[3].has("WHICH DO YOU WANT TO RUN?"));
  EXPECT_EQ(run.bytes("display.dat"), before);  // twice changed is as it was
  EXPECT_EQ(run.block.soundFlag, -1);
}

TEST(SoundSwitch, AnyStoredValueButZeroIsOnAndTurnsOff) {
  ParentsRun run;
  // The switch itself toggles between -1 and 0. A stored 1 must still read as on, and one Y must
  // leave 0 on the disk and in the block alike.
  writeSoundFlag(run.disk(), 1);
  run.type("0").look().type("Y").look();
  run.run();
  EXPECT_TRUE(run.screens[0].has("SOUND IS ON"));
  EXPECT_TRUE(run.screens[1].has("SOUND IS OFF"));
  EXPECT_EQ(readSoundFlag(run.disk()), 0);
  EXPECT_EQ(run.block.soundFlag, 0);
}

TEST(SoundSwitch, TheOnWordBlinksInColourMode) {
  ParentsRun run;
  run.type("0");
  run.run();
  // The line starts at column 6, so column 15 is the O of ON. 31 is bright white, 15, plus the 16
  // that makes text blink in BASIC's colour numbers.
  EXPECT_EQ(run.machine().screen().colourAt(10, 15), 31);
  EXPECT_EQ(run.machine().screen().colourAt(12, 6), 15);
}

}  // namespace
}  // namespace calc
