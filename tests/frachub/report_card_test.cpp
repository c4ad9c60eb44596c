/*
 * Checks the report card at two levels. The ReportTree tests link the tree, load a results file
 * into a FractionCarryBlock and read the sums and text lines straight from it. The ReportCard
 * tests give FracHubRun a script of keys, put results on its disk, and only then call run(), after
 * which they look at screens, printer output and files. Both levels share the same results for
 * Anna, so the figures 4, 14, 75 and 57 come back in the lines, on the screen and on paper.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "frachub/frachub_harness.h"
#include "frachub/report_tree.h"
#include "shared/fractions/files.h"
#include "shared/fractions/tables.h"
#include "support/golden.h"
#include "support/temp_dir.h"

namespace calc {
namespace {

using frachub::informationLines;
using frachub::linkReportTree;
using frachub::loadReport;
using test::FracHubRun;
using test::keys;

// The same number serves as index into reportTree and as record number in the results file, so a
// changed node number moves the stored counts as well.
constexpr int kIntroduction = 20;      // Fractions, Forming, Introduction
constexpr int kImproperToMixed = 21;   // its sibling
constexpr int kReducing = 7;           // a leaf right under Fractions
constexpr int kPercentToDecimal = 14;  // under Conversions

// Anna's results: Introduction 3 right and 1 missed, Improper to Mixed 5 and 5, Reducing 2 and 0,
// Percent to Decimal 1 and 3, and record 1 (never read) full of nonsense.
void writeAnnasResults(Folder& disk) {
  // If loadReport took record 1 from the file, the top node would show 999 instead of the 11 and 9
  // summed from its children.
  writeNodeCounts(disk, "Anna", {{1, {999, 999}}});
  writeNodeCounts(disk, "Anna", {{kIntroduction, {3, 1}}});
  writeNodeCounts(disk, "Anna", {{kImproperToMixed, {5, 5}}});
  writeNodeCounts(disk, "Anna", {{kReducing, {2, 0}}});
  writeNodeCounts(disk, "Anna", {{kPercentToDecimal, {1, 3}}});
}

// Gives the block its tree and maps, but not the links between nodes: each test calls
// linkReportTree next, and loadReport after that.
FractionCarryBlock startedBlock() {
  FractionCarryBlock block;
  resetReportTree(block);
  fillReportMaps(block);
  return block;
}

// Only leaves have counts in the file; a parent gets its numbers by adding up its children, level
// by level.
TEST(ReportTree, LeavesAreReadInReportOrderAndEveryParentSumsItsChildren) {
  test::TempDir dir;
  Folder disk(dir.path());
  writeAnnasResults(disk);
  FractionCarryBlock block = startedBlock();
  linkReportTree(block);
  loadReport(disk, "Anna", block);
  struct Sum {
    int node;
    int correct;
    int wrong;
  };
  // Node 6 is 3+5 right and 1+5 wrong, giving 8 and 6. Node 2 adds Reducing's 2 and 0 for 10 and
  // 6, and node 1 adds the 1 and 3 of node 3 for 11 and 9.
  const Sum sums[] = {
      {kIntroduction, 3, 1},
      {6, 8, 6},
      {2, 10, 6},
      {3, 1, 3},
      {4, 0, 0},
      {5, 0, 0},
      {1, 11, 9},
      {29, 0, 0},
      {kReducing, 2, 0},
  };
  for (const Sum& sum : sums) {
    EXPECT_EQ(block.nodeCorrect[static_cast<std::size_t>(sum.node)], sum.correct) << sum.node;
    EXPECT_EQ(block.nodeWrong[static_cast<std::size_t>(sum.node)], sum.wrong) << sum.node;
  }
  // Introduction, Improper to Mixed and Mixed to Improper are nodes 20 to 22, so each sibling's
  // window runs over that range under parent 6.
  EXPECT_EQ(block.reportTree[kIntroduction][kParent], 6);
  EXPECT_EQ(block.reportTree[kIntroduction][kFirstShown], 20);
  EXPECT_EQ(block.reportTree[kIntroduction][kLastShown], 22);
  EXPECT_EQ(block.reportTree[2][kParent], 1);
}

TEST(ReportTree, InformationLines) {
  test::TempDir dir;
  Folder disk(dir.path());
  writeAnnasResults(disk);
  FractionCarryBlock block = startedBlock();
  linkReportTree(block);
  loadReport(disk, "Anna", block);
  // The first column is the leaf itself: 3+1 is 4 problems, and 3 of 4 is 75 percent. The Total
  // column is its parent, node 6: 8+6 is 14, and 8 of 14 is 57 percent.
  const std::vector<std::string> introduction = {
      " INTRODUCTION          Total  ",
      " # OF PROBLEMS :    4    14",
      " # CORRECT     :    3     8",
      " % CORRECT     :   75    57",
  };
  EXPECT_EQ(informationLines(block, kIntroduction), introduction);
  // Node 22 has no counts of its own, so the message replaces the figures even though its parent
  // has 14 problems.
  const std::vector<std::string> nothing = {
      " MIXED TO IMPROPER     Total  ",
      " NO INFORMATION   ",
      "  AVAILABLE YET",
  };
  EXPECT_EQ(informationLines(block, 22), nothing);
  // The longest name still leaves a blank before "Total".
  EXPECT_EQ(informationLines(block, 27).front(), " DIFFERENT DENOMINATOR Total  ");
}

TEST(ReportTree, NoResultsFileMeansNoInformationAnywhereAndNoFileIsMade) {
  test::TempDir dir;
  const Folder disk(dir.path());
  FractionCarryBlock block = startedBlock();
  linkReportTree(block);
  loadReport(disk, "Nobody", block);
  // Parents are included, since sums of empty leaves must also read as no information.
  for (int node = 2; node <= kReportNodes; ++node) {
    EXPECT_EQ(informationLines(block, node)[1], " NO INFORMATION   ") << node;
  }
  EXPECT_FALSE(disk.exists("Nobody"));
}

TEST(ReportTree, DamagedCountsNeverDivideByZero) {
  test::TempDir dir;
  Folder disk(dir.path());
  // Records are ten characters long, so 190 blanks skip the first 19 and the text lands in record
  // 20, Introduction. Its fields 3 and -3 add up to 0 problems, which must give 0 percent instead
  // of a division by that sum.
  disk.write("Anna", std::string(190, ' ') + " 3   -3   ");
  FractionCarryBlock block = startedBlock();
  linkReportTree(block);
  loadReport(disk, "Anna", block);
  EXPECT_EQ(informationLines(block, kIntroduction)[3], " % CORRECT     :    0     0");
}

// The report card opened from the main menu with a name typed.
std::string openedFor(const std::string& name) {
  // The script holds one command per line, so the typed name needs its own newline before the key
  // that confirms it.
  return keys("CTRL+P 3") + "type " + name + "\nkey RETURN\n";
}

TEST(ReportCard, ALeafWithThreeRightAndOneWrong) {
  // The three Returns go down the first entry of each window: Fractions, Forming, then the leaf
  // Introduction, whose information window opens.
  FracHubRun hub(openedFor("Anna") + keys("RETURN RETURN RETURN") + "screen\n");
  writeAnnasResults(hub.disk());
  hub.run();
  const std::string screen = hub.screen();
  EXPECT_NE(screen.find("   INTRODUCTION          Total  "), std::string::npos) << screen;
  EXPECT_NE(screen.find("   # OF PROBLEMS :    4    14"), std::string::npos) << screen;
  EXPECT_NE(screen.find("   # CORRECT     :    3     8"), std::string::npos);
  EXPECT_NE(screen.find("   % CORRECT     :   75    57"), std::string::npos);
  EXPECT_EQ(hub.headless().machine().screen().rowText(1).substr(0, 11), "Report Card");
}

// A name with an accented letter, stored as the code page's letter, can be typed here too.
TEST(ReportCard, AnAccentedNameIsTypedAndItsResultsFound) {
  // The script spells the name in UTF-8 while the file is stored under the single byte \x89, so
  // the results are found only if the typed letter is converted to that byte.
  FracHubRun hub(openedFor("Zoë") + keys("RETURN RETURN RETURN") + "screen\n");
  writeNodeCounts(hub.disk(), "Zo\x89", {{kIntroduction, {3, 1}}});
  hub.run();
  const std::string screen = hub.screen();
  EXPECT_NE(screen.find("   # OF PROBLEMS :    4     4"), std::string::npos) << screen;
}

TEST(ReportCard, ANameWithoutResultsShowsNoInformationAndMakesNoFile) {
  // Down and Return open Conversions, the second topic; three more Downs reach its fourth entry,
  // Percent to Decimal.
  FracHubRun hub(openedFor("Zed") + keys("DOWN RETURN DOWN DOWN DOWN RETURN") + "screen\n");
  hub.run();
  EXPECT_NE(hub.screen().find(" PERCENT TO DECIMAL    Total  "), std::string::npos) << hub.screen();
  EXPECT_NE(hub.screen().find(" NO INFORMATION   "), std::string::npos);
  EXPECT_FALSE(hub.disk().exists("Zed"));
}

TEST(ReportCard, NameEntry) {
  // Return with no name does nothing, Backspace takes the last character back, Esc after typing
  // only beeps, and Esc with nothing typed leaves the report card.
  FracHubRun hub(keys("CTRL+P 3 RETURN") + "type Annx\nkey BACKSPACE\ntype a\n" + "screen\n" +
                 keys("ESC BACKSPACE BACKSPACE BACKSPACE BACKSPACE ESC") + "screen\n");
  // The beep is visible only as an @tone line in the trace, so tracing has to be on before the
  // run.
  hub.headless().machine().setTracing(true);
  hub.run();
  const std::string out = hub.output();
  EXPECT_NE(out.find("\n Enter Name :Anna_"), std::string::npos) << out;
  EXPECT_NE(out.find("@tone 800"), std::string::npos);
  // The output holds both screens, so the search starts at the last one, taken after leaving.
  const std::string last = out.substr(out.rfind("--- screen"));
  EXPECT_NE(last.find("Control Options"), std::string::npos) << last;
}

TEST(ReportCard, BarStaysInItsWindowAndEscClosesWindowsOneByOne) {
  FracHubRun hub(openedFor("Anna") + keys("UP DOWN DOWN DOWN DOWN DOWN RETURN") + "screen\n" +
                 keys("ESC UP UP UP RETURN") + "screen\n" + keys("ESC ESC") + "screen\n" +
                 keys("ESC") + "screen\n");
  writeAnnasResults(hub.disk());
  hub.run();
  const std::string out = hub.output();
  std::vector<std::string> screens;
  // Cuts the output into one string per screen command. Searching on from at + 1 steps past the
  // marker just found; without it the loop would find the same one forever.
  for (auto at = out.find("--- screen"); at != std::string::npos;
       at = out.find("--- screen", at + 1)) {
    screens.push_back(out.substr(at, out.find("\n---\n", at) - at));
  }
  // An assertion that stops the test here, because the lines below index into the vector.
  ASSERT_EQ(screens.size(), 4U);
  // Down past the last of the four topics stays on Ratios, a leaf.
  EXPECT_NE(screens[0].find(" RATIOS                Total  "), std::string::npos) << screens[0];
  // Back in the first window, up past the first stays on Fractions, which opens its window.
  EXPECT_NE(screens[1].find("REDUCING"), std::string::npos) << screens[1];
  // The word Total stands in the heading of an information window, so its absence shows that
  // Return opened a list of topics this time.
  EXPECT_EQ(screens[1].find("Total"), std::string::npos);
  // Esc closes that window; the next Esc leaves the report card.
  EXPECT_EQ(screens[2].find("REDUCING"), std::string::npos) << screens[2];
  EXPECT_NE(screens[2].find("Control Options"), std::string::npos) << screens[2];
}

TEST(ReportCard, PrintsTheInformationWindowsAsOneJob) {
  // Prints Introduction with a small p, then Mixed to Improper with a capital P, so both letters
  // are tried. The four Escs at the end close the information window, the two topic windows and
  // the report card.
  FracHubRun hub(openedFor("Anna") + keys("RETURN RETURN RETURN p ESC DOWN DOWN RETURN P") +
                 keys("ESC ESC ESC ESC"));
  writeAnnasResults(hub.disk());
  hub.run();
  // The job has to be ended before its file is read. Both windows are expected in job-1.txt, with
  // the name heading printed once and a single form feed at the end.
  hub.headless().machine().printer().endJob();
  std::ifstream in(hub.headless().root() / "printer" / "job-1.txt", std::ios::binary);
  std::stringstream job;
  job << in.rdbuf();
  EXPECT_EQ(job.str(),
            "\n"
            "REPORT CARD FOR : Anna\n"
            "\n"
            " INTRODUCTION          Total  \n"
            "\n"
            " # OF PROBLEMS :    4    14\n"
            " # CORRECT     :    3     8\n"
            " % CORRECT     :   75    57\n"
            "\n"
            " MIXED TO IMPROPER     Total  \n"
            "\n"
            " NO INFORMATION   \n"
            "  AVAILABLE YET\n"
            "\f");
}

TEST(ReportCard, APrinterNotReadyIsReportedAndCanBeLeft) {
  FracHubRun hub(openedFor("Anna") + keys("DOWN DOWN DOWN RETURN P") + "screen\n" +
                 keys("ESC ESC ESC ESC"));
  // The printer is made unready before the run, so P on the Ratios window meets it in that state.
  hub.headless().machine().printer().setReady(false);
  hub.run();
  EXPECT_NE(hub.output().find("PRINTER NOT READY: A KEY TO TRY AGAIN"), std::string::npos);
  // Ending the job here would bring out anything that had reached the printer, so the missing file
  // shows that nothing did.
  hub.headless().machine().printer().endJob();
  EXPECT_FALSE(std::filesystem::exists(hub.headless().root() / "printer" / "job-1.txt"));
}

TEST(ReportCard, TwoWindowsOpen) {
  // Opens Conversions over the first window and moves the bar to its third entry; the whole frame
  // is compared, which covers colours and borders that text searches miss.
  FracHubRun hub(openedFor("Anna") + keys("DOWN RETURN DOWN DOWN") + "screen\n");
  writeAnnasResults(hub.disk());
  hub.run();
  EXPECT_TRUE(test::matchesGolden(hub.headless().machine().frame(), "report_card_windows"));
}

}  // namespace
}  // namespace calc
