#include "platform/machine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/disk_names.h"
#include "platform/keys.h"
#include "support/file_bytes.h"
#include "support/headless_run.h"

namespace calc {
namespace {

using calc::test::HeadlessRun;

TEST(MachineKeys, ScriptKeysArriveOneAtATimeAndEmptyPollsLetTimePass) {
  HeadlessRun run("key F1\ntype ab\nkey CTRL+P\n");
  Machine& m = run.machine();
  const std::int64_t start = m.nowMs();
  EXPECT_EQ(m.waitKey(), keys::functionKey(1));
  EXPECT_EQ(m.inkey(), "a");
  m.clearKeys();  // discards only what waits, never the script
  EXPECT_EQ(m.inkey(), "b");
  EXPECT_EQ(m.inkey(), "\x10");
  EXPECT_EQ(m.nowMs(), start);        // keys that were there took no time
  EXPECT_THROW(m.inkey(), HandOver);  // the end of the script ends the run
}

TEST(MachineKeys, WaitLetsVirtualTimePassOneMillisecondPerPoll) {
  HeadlessRun run("wait 2.5\nkey x\n", "23:59:59");
  Machine& m = run.machine();
  int polls = 0;
  std::string key;
  while ((key = m.inkey()).empty()) ++polls;
  EXPECT_EQ(key, "x");
  EXPECT_EQ(polls, 2500);
  EXPECT_EQ(m.timeText(), "00:00:01");  // past midnight the clock starts again
}

// Waiting for a key through a script's wait lets the time pass at once, counted as the empty
// polls it stands for; the date moves on at midnight.
TEST(MachineKeys, AWaitForAKeyLetsTheScriptsWaitPassAtOnce) {
  HeadlessRun run("wait 86400\nkey x\n", "23:00:00", Date{2025, 12, 31});
  Machine& m = run.machine();
  EXPECT_EQ(m.today(), (Date{2025, 12, 31}));
  std::int64_t polls = 0;
  EXPECT_EQ(m.waitKey(&polls), "x");
  EXPECT_EQ(polls, kMsPerDay);  // one a millisecond
  EXPECT_EQ(m.timeText(), "23:00:00");
  EXPECT_EQ(m.today(), (Date{2026, 1, 1}));
}

TEST(MachineKeys, AWaitForAKeyWithATimeLimitEndsAtTheLimit) {
  HeadlessRun run("wait 10\nkey x\nwait 1\nkey y\n", "23:59:58");
  Machine& m = run.machine();
  EXPECT_EQ(m.waitKeyFor(4000), "");
  EXPECT_EQ(m.timeText(), "00:00:02");
  EXPECT_EQ(m.waitKeyFor(7000), "x");
  EXPECT_EQ(m.timeText(), "00:00:08");
  EXPECT_EQ(m.waitKeyFor(5000), "y");
  EXPECT_EQ(m.timeText(), "00:00:09");
}

TEST(MachineTime, PausesAndTonesTakeTheirTicks) {
  HeadlessRun run("");
  Machine& m = run.machine();
  m.setTracing(true);
  const std::int64_t start = m.nowMs();
  m.pauseSeconds(1);  // 18 ticks and then one more
  EXPECT_NEAR(static_cast<double>(m.nowMs() - start), 19 * 1000 / 18.2, 1.0);
  m.tone(440, 9.1);
  EXPECT_NEAR(static_cast<double>(m.nowMs() - start), 19 * 1000 / 18.2 + 500, 2.0);
  EXPECT_NE(run.output().find("@tone 32767 18\n@tone 32767 1\n@tone 440 9.1\n"), std::string::npos);
}

TEST(MachineTime, ClockTextIsEightCharacters) {
  HeadlessRun run("", "07:05:09");
  EXPECT_EQ(run.machine().timeText(), "07:05:09");
  run.machine().passMs(3600 * 1000);
  EXPECT_EQ(run.machine().timeText(), "08:05:09");
}

// Waits measured from a reading of the clock come out right when midnight falls inside them.
TEST(MachineTime, ElapsedTimeCountsAcrossMidnight) {
  struct Case {
    std::string clock;
    std::int64_t passed_ms;
  };
  for (const Case& c : {Case{"12:00:00", 1500}, Case{"23:59:59", 1500}, Case{"23:59:58", 3000},
                        Case{"00:00:00", 0}, Case{"23:00:00", 7'200'000}}) {
    HeadlessRun run("", c.clock);
    Machine& m = run.machine();
    const std::int64_t start_ms = m.nowMs();
    const int start_s = m.clockSeconds();
    m.passMs(c.passed_ms);
    EXPECT_EQ(m.msSince(start_ms), c.passed_ms) << c.clock;
    EXPECT_EQ(m.secondsSince(start_s), c.passed_ms / 1000) << c.clock;
  }
}

TEST(MachineRandom, OneSequencePerSeedInTheUnitInterval) {
  HeadlessRun run("");
  Machine& m = run.machine();
  std::vector<double> first;
  m.randomize(1234);
  for (int i = 0; i < 200; ++i) first.push_back(m.rnd());
  m.randomize(1234);
  for (double value : first) EXPECT_EQ(m.rnd(), value);
  m.randomize(1235);
  EXPECT_NE(m.rnd(), first[0]);
  double low = 1;
  double high = 0;
  int tenths[10] = {};
  m.randomize(7);
  for (int i = 0; i < 10000; ++i) {
    const double r = m.rnd();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    low = std::min(low, r);
    high = std::max(high, r);
    ++tenths[static_cast<int>(r * 10)];
  }
  for (int count : tenths) EXPECT_NEAR(count, 1000, 150);
}

TEST(MachinePrinter, EachJobBecomesOneTextFileInUtf8) {
  HeadlessRun run("");
  Machine& m = run.machine();
  m.setTracing(true);
  EXPECT_TRUE(m.printer().printLine("12 " + std::string(1, '\xf6') + " 4 ="));
  EXPECT_TRUE(m.printer().formFeed());
  EXPECT_TRUE(m.printer().printLine("PAGE 2"));
  m.printer().endJob();
  EXPECT_EQ(test::fileBytes(run.root() / "printer" / "job-1.txt"), "12 \xc3\xb7 4 =\n\fPAGE 2\n");
  EXPECT_NE(run.output().find("@print \"PAGE 2\""), std::string::npos);
  EXPECT_NE(run.output().find("@formfeed"), std::string::npos);
}

TEST(MachinePrinter, AFaultIsReportedAndTheRetriedLineIsKept) {
  HeadlessRun run("");
  Printer& printer = run.machine().printer();
  printer.setReady(false);
  EXPECT_FALSE(printer.printLine("LOST?"));
  EXPECT_FALSE(printer.formFeed());
  printer.setReady(true);
  EXPECT_TRUE(printer.printLine("LOST?"));
  printer.endJob();
  std::ifstream in(run.root() / "printer" / "job-1.txt");
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "LOST?");
  EXPECT_FALSE(std::filesystem::exists(run.root() / "printer" / "job-2.txt"));
}

// A printout that cannot be saved stays in memory and is saved at the next job's end.
// Told on the screen and kept whole, then saved as a job of its own when the folder takes it.
TEST(MachinePrinter, APrintoutThatCannotBeSavedIsToldAndKeptForTheNextTry) {
  HeadlessRun run("");
  std::vector<std::string> traced;
  run.machine().setTracing(true);
  run.machine().setTraceSink([&](const std::string& line) { traced.push_back(line); });
  Printer& printer = run.machine().printer();
  const auto folder = run.root() / "printer";
  std::ofstream(folder, std::ios::binary) << "not a folder";
  EXPECT_TRUE(printer.printLine("FIRST"));
  EXPECT_FALSE(printer.endJob());
  EXPECT_FALSE(printer.endJob());  // told once
  EXPECT_EQ(run.machine().screen().rowText(25).find("COULD NOT SAVE printer/job-1.txt"), 0u);
  EXPECT_EQ(std::count(traced.begin(), traced.end(), "@notice COULD NOT SAVE printer/job-1.txt"),
            1);
  std::filesystem::remove(folder);
  EXPECT_TRUE(printer.printLine("SECOND"));
  EXPECT_TRUE(printer.endJob());
  EXPECT_FALSE(printer.hasUnsaved());
  EXPECT_EQ(test::fileBytes(folder / "job-1.txt"), "FIRST\n");
  EXPECT_EQ(test::fileBytes(folder / "job-2.txt"), "SECOND\n");
}

TEST(MachinePrinter, AJobGivenUpIsNotSaved) {
  HeadlessRun run("");
  Printer& printer = run.machine().printer();
  const auto folder = run.root() / "printer";
  std::ofstream(folder, std::ios::binary) << "not a folder";
  EXPECT_TRUE(printer.printLine("LOST"));
  EXPECT_FALSE(printer.endJob());
  printer.giveUpUnsaved();
  std::filesystem::remove(folder);
  EXPECT_TRUE(printer.endJob());
  EXPECT_FALSE(std::filesystem::exists(folder / "job-1.txt"));
}

// The printer check's blank line is the first line of what is printed next, across a job's
// end (a hand-over); with nothing after it, it is no printout.
TEST(MachinePrinter, TheCheckLineJoinsTheJobThatFollowsIt) {
  HeadlessRun run("");
  Printer& printer = run.machine().printer();
  const auto folder = run.root() / "printer";
  EXPECT_TRUE(printer.checkLine());
  EXPECT_TRUE(printer.endJob());
  EXPECT_FALSE(std::filesystem::exists(folder / "job-1.txt"));
  EXPECT_TRUE(printer.printLine("SHEET"));
  EXPECT_TRUE(printer.formFeed());
  EXPECT_TRUE(printer.endJob());
  EXPECT_EQ(test::fileBytes(folder / "job-1.txt"), " \nSHEET\n\f");
  EXPECT_FALSE(std::filesystem::exists(folder / "job-2.txt"));
}

TEST(MachineHandOver, ChainAndStartAfreshNameTheProgramInCapitals) {
  HeadlessRun run("");
  try {
    run.machine().chainTo("playhub");
    FAIL();
  } catch (const HandOver& hand_over) {
    EXPECT_EQ(hand_over.kind, HandOver::Kind::Chain);
    EXPECT_EQ(hand_over.program, "PLAYHUB");
  }
  try {
    run.machine().startAfresh("bigwork");
    FAIL();
  } catch (const HandOver& hand_over) {
    EXPECT_EQ(hand_over.kind, HandOver::Kind::StartAfresh);
    EXPECT_EQ(hand_over.program, "BIGWORK");
  }
}

TEST(MachineCursor, ASavedCursorComesBackUnlessAHandOverLeavesThroughTheSave) {
  HeadlessRun run("");
  Machine& m = run.machine();
  m.locate(7, 12);
  {
    const CursorSave cursor(m);
    m.printAt(25, 1, "DO YOU WANT TO STOP?");
    EXPECT_EQ(m.cursorRow(), 25);
    EXPECT_EQ(m.cursorCol(), 21);
  }
  EXPECT_EQ(m.cursorRow(), 7);
  EXPECT_EQ(m.cursorCol(), 12);
  try {
    const CursorSave cursor(m);
    m.cls();
    m.printAt(10, 10, "OK. JUST A MINUTE ...");
    m.chainTo("PLAYHUB");
  } catch (const HandOver&) {
  }
  // Where the goodbye left it, as when nothing was saved.
  EXPECT_EQ(m.cursorRow(), 10);
  EXPECT_EQ(m.cursorCol(), 31);
}

}  // namespace
}  // namespace calc

namespace calc {
namespace {

TEST(MachineRandom, NeighbouringSeedsStartFarApart) {
  HeadlessRun run("");
  Machine& m = run.machine();
  int eighths[8] = {};
  for (int seed = 0; seed < 400; ++seed) {
    m.randomize(seed);
    ++eighths[static_cast<int>(m.rnd() * 8)];
  }
  for (int count : eighths) EXPECT_NEAR(count, 50, 25);
}

TEST(MachineGraphics, DrawingOverTextTakesItOffTheGridButCombiningKeepsIt) {
  HeadlessRun run("");
  Machine& m = run.machine();
  m.graphicsScreen();
  m.printAt(3, 2, "RIGHT");
  m.printAt(5, 2, "WRONG");
  Image bar;
  bar.width = 40;
  bar.height = 8;
  bar.pixels.assign(40 * 8, 2);
  m.putImage(8, 32, bar, PutAction::Xor);
  EXPECT_EQ(m.screen().rowText(5).substr(1, 5), "WRONG");
  m.fillBox(0, 16, 319, 23, 0);
  EXPECT_EQ(m.screen().rowText(3).substr(1, 5), "     ");
  m.putImage(8, 32, bar, PutAction::Overwrite);
  EXPECT_EQ(m.screen().rowText(5).substr(1, 5), "     ");
}

// A file that cannot be read or saved is told once per file and kind: on standard error, in
// the trace, and on the bottom row over what the program printed there, which comes back at
// the next key or after a few seconds.
TEST(MachineNotices, FileFaultsShowOnTheBottomRowOnceEach) {
  HeadlessRun run("key a\nkey b\n");
  Machine& m = run.machine();
  m.setTracing(true);
  std::filesystem::create_directories(run.root() / kWholeNumberDisk / "MESS");  // cannot be read
  m.printAt(25, 1, "PRESS ESC TO STOP");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(m.disk().read("MESS"), std::nullopt);
  EXPECT_EQ(m.disk().read("mess"), std::nullopt);
  EXPECT_FALSE(m.disk().write("MESS", "ANNA"));
  EXPECT_FALSE(m.disk().write("MESS", "ANNA"));
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("calculia: could not read MESS ("), std::string::npos) << errors;
  EXPECT_NE(errors.find("calculia: could not save MESS ("), std::string::npos) << errors;
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 2) << errors;
  const std::string output = run.output();
  EXPECT_NE(output.find("@notice COULD NOT READ MESS\n@notice COULD NOT SAVE MESS\n"),
            std::string::npos)
      << output;
  EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 2) << output;

  EXPECT_EQ(m.screen().rowText(25), "COULD NOT READ MESS" + std::string(21, ' '));
  EXPECT_EQ(m.charAt(25, 1), 'P');  // the program's own text is still there underneath
  EXPECT_EQ(m.waitKey(), "a");      // the key goes to the program and shows the next notice
  EXPECT_EQ(m.screen().rowText(25).substr(0, 20), "COULD NOT SAVE MESS ");
  m.passMs(4900);
  EXPECT_EQ(m.screen().rowText(25).substr(0, 20), "COULD NOT SAVE MESS ");
  m.passMs(100);
  EXPECT_EQ(m.screen().rowText(25).substr(0, 18), "PRESS ESC TO STOP ");
  EXPECT_EQ(m.waitKey(), "b");
  EXPECT_EQ(m.screen().rowText(25).substr(0, 18), "PRESS ESC TO STOP ");
}

// A notice too long for the bottom row is broken at a blank over the two bottom rows, in both
// widths, so none is cut; one that fits keeps to the bottom row.
TEST(MachineNotices, ALongNoticeTakesTheRowAboveAndIsNeverCut) {
  struct Case {
    bool wide;
    std::string text;
    std::string row24;  // the row above, trailing blanks left off
    std::string row25;
  };
  const std::string away = "THE SCHOOL SERVER CANNOT BE REACHED: PLAYING ON HERE";
  const std::string held = "ANN IS PLAYING ON ANOTHER COMPUTER OR WINDOW";
  const std::vector<Case> cases = {
      {false, away, "THE SCHOOL SERVER CANNOT BE REACHED:", "PLAYING ON HERE"},
      {false, held, "ANN IS PLAYING ON ANOTHER COMPUTER OR", "WINDOW"},
      {false, std::string(45, 'W'), std::string(40, 'W'), "WWWWW"},
      {false, "COULD NOT SAVE MESS", "OWN TEXT", "COULD NOT SAVE MESS"},
      {true, away, "OWN TEXT", away},
  };
  for (const Case& c : cases) {
    HeadlessRun run("");
    Machine& m = run.machine();
    m.textScreen(c.wide ? 80 : 40);
    m.printAt(24, 1, "OWN TEXT");
    m.notice(c.text);
    const auto trimmed = [&](int row) {
      const std::string text = m.screen().rowText(row);
      return text.substr(0, text.find_last_not_of(' ') + 1);
    };
    EXPECT_EQ(trimmed(24), c.row24) << c.text;
    EXPECT_EQ(trimmed(25), c.row25) << c.text;
    // Drawn as it reads: the row above is red under the notice, the program's own row after it.
    const Frame& shown = m.frame();
    const std::size_t row24 = static_cast<std::size_t>(23 * 8 * shown.width);
    const bool covered = c.row24 != "OWN TEXT";
    EXPECT_EQ(shown.pixels[row24 + shown.width - 1] == paletteRgb(4), covered) << c.text;
    m.passMs(5000);
    EXPECT_EQ(trimmed(24), "OWN TEXT") << c.text;
  }
}

// In both screen modes the notice is drawn over the bottom row only, yellow on red.
TEST(MachineNotices, TheNoticeCoversOnlyTheBottomRowOfThePicture) {
  for (const bool graphics : {false, true}) {
    HeadlessRun run("");
    Machine& m = run.machine();
    if (graphics) m.graphicsScreen();
    m.fillBox(0, 0, 319, 199, 3);
    m.printAt(24, 1, std::string(40, 'X'));
    const Frame before = m.frame();
    std::filesystem::create_directories(run.root() / kWholeNumberDisk / "MESS");
    m.disk().read("MESS");
    const Frame& shown = m.frame();
    const std::size_t bottom_row = static_cast<std::size_t>(24 * 8 * shown.width);
    for (std::size_t i = 0; i < bottom_row; ++i) {
      ASSERT_EQ(shown.pixels[i], before.pixels[i]) << graphics << " pixel " << i;
    }
    // "C" of "COULD": its top-left pixel is background, its left column lit in the middle.
    EXPECT_EQ(shown.pixels[bottom_row], paletteRgb(4)) << graphics;
    EXPECT_EQ(shown.pixels[bottom_row + 3 * shown.width], paletteRgb(14)) << graphics;
    m.passMs(5000);
    EXPECT_EQ(m.frame().pixels, before.pixels) << graphics;
  }
}

}  // namespace
}  // namespace calc
