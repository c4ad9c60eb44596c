/*
 * Walks the FRACHUB menus with scripted digits and checks which program is handed over and what
 * the shared block then holds. menuPath ties the tests together: it collects the digits chosen on
 * the way down, loses one at a step back, and on a later start tells the menu where to reopen.
 * FracHubRun runs the start-up first, so fields of the block are preset between its construction
 * and hub.run(). The last test leaves the start-up out on purpose.
 */
#include <gtest/gtest.h>

#include <string>

#include "frachub/frachub_harness.h"

namespace calc {
namespace {

using test::FracHubRun;
using test::keys;

// kDemo and kProblems are compared directly with demoFlag, so they must equal what the menu stores
// there. kRace is just a marker for this table and must differ from both.
constexpr int kDemo = -1;
constexpr int kProblems = 0;
constexpr int kRace = 1;  // FRDERBY: the lesson flag is not its business

struct Leaf {
  const char* keys;
  const char* program;
  // Lessons and races number their topics separately: topic 1 is a lesson under "1 1 1 1" and a
  // race under "1 1 3 1". A topic can't be worked out from the last digit either, since "1 1 2 2"
  // gives lesson topic 3.
  int topic;
  int kind;
};

// Every leaf of the menu tree: the digits that lead to it and what is handed over.
constexpr Leaf kLeaves[] = {
    // Fractions, Forming Fractions
    {"1 1 1 1", "FRLESSON", 1, kDemo},
    {"1 1 1 2", "FRLESSON", 2, kDemo},
    {"1 1 1 3", "FRLESSON", 3, kDemo},
    {"1 1 1 4", "FRLESSON", 4, kDemo},
    {"1 1 2 1", "FRLESSON", 1, kProblems},
    {"1 1 2 2", "FRLESSON", 3, kProblems},
    {"1 1 2 3", "FRLESSON", 4, kProblems},
    {"1 1 3 1", "FRDERBY", 1, kRace},
    {"1 1 3 2", "FRDERBY", 2, kRace},
    // Reducing
    {"1 2 1", "FRLESSON", 5, kDemo},
    {"1 2 2", "FRLESSON", 6, kProblems},
    {"1 2 3", "FRDERBY", 3, kRace},
    // Multiplying
    {"1 3 1 1", "FRLESSON", 7, kDemo},
    {"1 3 1 2", "FRLESSON", 8, kDemo},
    {"1 3 1 3", "FRLESSON", 9, kDemo},
    {"1 3 2 1", "FRLESSON", 7, kProblems},
    {"1 3 2 2", "FRLESSON", 8, kProblems},
    {"1 3 2 3", "FRLESSON", 9, kProblems},
    {"1 3 3 1", "FRDERBY", 4, kRace},
    {"1 3 3 2", "FRDERBY", 5, kRace},
    {"1 3 3 3", "FRDERBY", 6, kRace},
    // Dividing
    {"1 4 1", "FRLESSON", 10, kDemo},
    {"1 4 2", "FRLESSON", 11, kProblems},
    {"1 4 3", "FRDERBY", 7, kRace},
    // Adding/Subtracting
    {"1 5 1 1", "FRLESSON", 12, kDemo},
    {"1 5 1 2", "FRLESSON", 13, kDemo},
    {"1 5 1 3", "FRLESSON", 14, kDemo},
    {"1 5 1 4", "FRLESSON", 15, kDemo},
    {"1 5 2 1", "FRLESSON", 12, kProblems},
    {"1 5 2 2", "FRLESSON", 13, kProblems},
    {"1 5 2 3", "FRLESSON", 14, kProblems},
    {"1 5 2 4", "FRLESSON", 15, kProblems},
    {"1 5 2 5", "FRLESSON", 16, kProblems},
    {"1 5 3 1", "FRDERBY", 8, kRace},
    {"1 5 3 2", "FRDERBY", 9, kRace},
    {"1 5 3 3", "FRDERBY", 10, kRace},
    {"1 5 3 4", "FRDERBY", 11, kRace},
    {"1 5 3 5", "FRDERBY", 12, kRace},
    // Fractions mastery
    {"1 6 1", "FRLESSON", 17, kProblems},
    {"1 6 2", "FRDERBY", 13, kRace},
    // Conversions
    {"2 1 1", "FRLESSON", 18, kDemo},
    {"2 1 2", "FRLESSON", 18, kProblems},
    {"2 1 3", "FRDERBY", 14, kRace},
    {"2 2 1", "FRLESSON", 19, kDemo},
    {"2 2 2", "FRLESSON", 19, kProblems},
    {"2 2 3", "FRDERBY", 15, kRace},
    {"2 3 1", "FRLESSON", 20, kDemo},
    {"2 3 2", "FRLESSON", 20, kProblems},
    {"2 3 3", "FRDERBY", 16, kRace},
    {"2 4 1", "FRLESSON", 21, kDemo},
    {"2 4 2", "FRLESSON", 21, kProblems},
    {"2 4 3", "FRDERBY", 17, kRace},
    {"2 5 1", "FRLESSON", 22, kDemo},
    {"2 5 2", "FRLESSON", 22, kProblems},
    {"2 5 3", "FRDERBY", 18, kRace},
    {"2 6 1", "FRLESSON", 23, kDemo},
    {"2 6 2", "FRLESSON", 23, kProblems},
    {"2 6 3", "FRDERBY", 19, kRace},
    {"2 7 1", "FRLESSON", 24, kProblems},
    {"2 7 2", "FRDERBY", 20, kRace},
    // Equations
    {"3 1 1", "FRLESSON", 25, kDemo},
    {"3 1 2", "FRLESSON", 25, kProblems},
    {"3 1 3", "FRDERBY", 21, kRace},
    {"3 2 1", "FRLESSON", 26, kDemo},
    {"3 2 2", "FRLESSON", 26, kProblems},
    {"3 2 3", "FRDERBY", 22, kRace},
    {"3 3 1", "FRLESSON", 27, kDemo},
    {"3 3 2", "FRLESSON", 27, kProblems},
    {"3 3 3", "FRDERBY", 23, kRace},
    // Ratios
    {"4 1", "FRLESSON", 28, kDemo},
    {"4 2", "FRLESSON", 28, kProblems},
    {"4 3", "FRDERBY", 24, kRace},
};

// Turns a key list into the path the menu should record, for example "1 1 2 3" into "1123".
std::string withoutBlanks(std::string text) {
  std::erase(text, ' ');
  return text;
}

TEST(FracHubMenus, EveryLeafHandsOverItsTopicAndKind) {
  for (const Leaf& leaf : kLeaves) {
    FracHubRun hub(keys(leaf.keys));
    // Lessons and races leave a demonstration flag behind that must not count.
    hub.block().demoFlag = 7;
    const HandOver hand_over = hub.run();
    // A leaf must chain to the next program rather than end the run or start afresh.
    EXPECT_EQ(hand_over.kind, HandOver::Kind::Chain) << leaf.keys;
    EXPECT_EQ(hand_over.program, leaf.program) << leaf.keys;
    EXPECT_EQ(hub.block().topicNumber, leaf.topic) << leaf.keys;
    if (leaf.kind != kRace) {
      EXPECT_EQ(hub.block().demoFlag, leaf.kind) << leaf.keys;
    }
    // The path keeps the last digit, the choice of the leaf itself; the chain back relies on this
    // when it drops one digit to find the menu.
    EXPECT_EQ(hub.block().menuPath, withoutBlanks(leaf.keys));
  }
}

TEST(FracHubMenus, TestStartsTestpadToGiveTheTest) {
  FracHubRun hub(keys("5"));
  // Preset to 1, the value the test editor option leaves, so that the 0 below shows that the menu
  // reset it.
  hub.block().testEditorMode = 1;
  const HandOver hand_over = hub.run();
  EXPECT_EQ(hand_over.program, "TESTPAD");
  EXPECT_EQ(hub.block().testEditorMode, 0);
  EXPECT_EQ(hub.block().menuPath, "5");
}

TEST(FracHubMenus, MainMenuScreen) {
  FracHubRun hub("screen\n");
  hub.run();
  const std::string screen = hub.screen();
  // Rows count from 1: n - 1 newlines are skipped, so row(1) starts at 0. n must lie within the
  // screen, because a failed find gives npos, and npos + 1 wraps to 0.
  const auto row = [&](int n) {
    std::size_t at = 0;
    for (int i = 1; i < n; ++i) at = screen.find('\n', at) + 1;
    return screen.substr(at, screen.find('\n', at) - at);
  };
  EXPECT_EQ(row(1), "           Calculia Options             ");
  EXPECT_EQ(row(6), "  Select One of the Following :         ");
  EXPECT_EQ(row(10), "   1. Fractions                         ");
  EXPECT_EQ(row(15), "   6. Go to Disk I                      ");
  // Six items fill rows 10 to 15, so the row below them must be blank.
  EXPECT_EQ(row(16), std::string(40, ' '));
  EXPECT_EQ(row(20), "  press ESC to Return to DOS            ");
  Machine& machine = hub.headless().machine();
  // colourAt takes the row, then the column, both from 1. Column 12 is the C of the title, which
  // has 11 blanks before it.
  EXPECT_EQ(machine.screen().colourAt(1, 12), 14);
  EXPECT_EQ(machine.screen().colourAt(6, 3), 15);
  EXPECT_EQ(machine.screen().colourAt(10, 5), 10);
  EXPECT_EQ(machine.screen().colourAt(20, 3), 12);
}

// Takes three screens: three levels down, after two steps back in Fractions, and after a third in
// the main menu.
TEST(FracHubMenus, TitlesStackUpAndEscWalksBack) {
  FracHubRun hub(keys("1 1 1") + "screen\n" + keys("ESC ESC") + "screen\n" + keys("ESC") +
                 "screen\n");
  hub.run();
  const std::string out = hub.output();
  const auto first = out.find("--- screen");
  // Starting one past the last hit keeps find from returning the same screen again.
  const auto second = out.find("--- screen", first + 1);
  const auto third = out.find("--- screen", second + 1);
  const std::string deep = out.substr(first, second - first);
  EXPECT_NE(deep.find("\n           Calculia Options             \n"
                      "               Fractions                \n"
                      "           Forming Fractions            \n"
                      "             Demonstration              \n"),
            std::string::npos)
      << deep;
  EXPECT_NE(deep.find("   4. Mixed to Improper"), std::string::npos);
  EXPECT_NE(deep.find("press ESC to Return to Previous Menu"), std::string::npos);
  // The blank row after the title shows that the titles of the deeper menus were removed on the
  // way back, not just left unused.
  const std::string fractions = out.substr(second, third - second);
  EXPECT_NE(fractions.find("\n           Calculia Options             \n"
                           "               Fractions                \n"
                           "                                        \n"),
            std::string::npos)
      << fractions;
  EXPECT_NE(fractions.find("   6. Mastery Level"), std::string::npos);
  const std::string main = out.substr(third);
  EXPECT_NE(main.find("\n           Calculia Options             \n"
                      "                                        \n"),
            std::string::npos);
  EXPECT_NE(main.find("press ESC to Return to DOS"), std::string::npos);
  EXPECT_EQ(hub.block().menuPath, "");
}

// The main menu has six items, so 7, 0, 9 and x do nothing and 4 opens Ratios. There 5 and 4 are
// passed over, and 2 picks its problems, topic 28.
TEST(FracHubMenus, DigitsBeyondTheItemsAndZeroAreIgnored) {
  FracHubRun hub(keys("7 0 9 x 4 5 4 2"));
  const HandOver hand_over = hub.run();
  // "5" in the Ratios menu is beyond its three items too.
  EXPECT_EQ(hand_over.program, "FRLESSON");
  EXPECT_EQ(hub.block().topicNumber, 28);
  EXPECT_EQ(hub.block().menuPath, "42");
}

// q is no answer and leaves the question open; n returns to the menu. The second ESC asks again,
// and y ends the run with status 0.
TEST(FracHubMenus, StopQuestionNKeepsTheMenuAndYEndsTheProgram) {
  FracHubRun hub(keys("ESC") + "screen\n" + keys("q n") + "screen\n" + keys("ESC y"));
  const HandOver hand_over = hub.run();
  EXPECT_EQ(hand_over.kind, HandOver::Kind::EndRun);
  EXPECT_EQ(hand_over.exit_status, 0);
  const std::string out = hub.output();
  EXPECT_NE(out.find("\n     Do you want to stop?(y/n)          \n"), std::string::npos) << out;
  // The last screen was taken after n, so searching from here proves that the question has gone
  // and the menu is back.
  const auto last = out.rfind("--- screen");
  EXPECT_EQ(out.find("Do you want to stop", last), std::string::npos);
  EXPECT_NE(out.find("Calculia Options", last), std::string::npos);
  // Ending goes back to an 80-column screen, cleared.
  EXPECT_EQ(hub.headless().machine().screen().columns(), 80);
  EXPECT_EQ(hub.headless().machine().screen().rowText(1), std::string(80, ' '));
}

TEST(FracHubMenus, ControlOptionsFromASubMenuComeBackToIt) {
  FracHubRun hub(keys("2 CTRL+P") + "expect Control Options\n" + keys("ESC") + "screen\n" +
                 keys("3 1"));
  const HandOver hand_over = hub.run();
  const std::string out = hub.output();
  // A failed "expect" shows up just as text in the output, so the test has to look for it;
  // otherwise it could pass without the options ever opening.
  EXPECT_EQ(out.find("expect failed"), std::string::npos) << out;
  const std::string back = out.substr(out.rfind("--- screen"));
  EXPECT_NE(back.find("           Calculia Options             \n"
                      "              Conversions               \n"),
            std::string::npos)
      << back;
  EXPECT_NE(back.find("   7. Mastery Level"), std::string::npos);
  // The digits 3 1 lead to topic 20 only when read from Conversions, as "2 3 1". From the main
  // menu they would open Equations and a menu below it.
  EXPECT_EQ(hand_over.program, "FRLESSON");
  EXPECT_EQ(hub.block().topicNumber, 20);
}

// A chain back from a lesson: the path still ends in the choice that started it.
TEST(FracHubMenus, AChainBackLandsInTheMenuTheLessonWasChosenIn) {
  struct Case {
    const char* path;
    const char* titles;  // the titles stacked on rows 1 up
    const char* item;    // an item of the menu landed in
  };
  const Case cases[] = {
      {"1111", "Calculia Options|Fractions|Forming Fractions|Demonstration|",
       "   2. Improper and Mixed"},
      {"42", "Calculia Options|Ratios|", "   3. Car Race"},
      {"253", "Calculia Options|Conversions|Fraction to Percent|", "   1. Demonstration"},
      {"1525", "Calculia Options|Fractions|Adding/Subtracting Fractions|Problems|",
       "   5. Mastery Level"},
      {"5", "Calculia Options|", "   5. Test"},
  };
  for (const Case& c : cases) {
    FracHubRun hub("screen\n");
    hub.block().menuPath = c.path;
    hub.run();
    const std::string screen = hub.screen();
    std::string titles;
    // The deepest cases stack four titles, so the blank row 5 ends the loop there; with fewer
    // titles it stops sooner. Blanks are trimmed and "|" closes a title, which gives "Calculia
    // Options|Ratios|" for path 42.
    for (int row = 1; row <= 5; ++row) {
      std::string text = hub.headless().machine().screen().rowText(row);
      const auto begin = text.find_first_not_of(' ');
      if (begin == std::string::npos) break;
      titles += text.substr(begin, text.find_last_not_of(' ') - begin + 1) + "|";
    }
    EXPECT_EQ(titles, c.titles) << c.path;
    EXPECT_NE(screen.find(c.item), std::string::npos) << c.path << "\n" << screen;
    // The digit of the finished lesson is dropped, so 253 becomes 25 and the single 5 becomes an
    // empty path.
    EXPECT_EQ(hub.block().menuPath, std::string(c.path).substr(0, std::string(c.path).size() - 1));
  }
}

// 1 opens Fractions, but that menu has six items and 9 leads nowhere. The menu stays there, and
// the path is cut to the part that worked.
TEST(FracHubMenus, APathNoMenuCanFollowStopsWhereItFails) {
  FracHubRun hub("screen\n");
  hub.block().menuPath = "19x";
  hub.run();
  EXPECT_EQ(hub.block().menuPath, "1");
  EXPECT_NE(hub.screen().find("   6. Mastery Level"), std::string::npos);
}

TEST(FracHubMenus, StartedWithoutItsStartUpTheDiskStartsFirst) {
  // Uses HeadlessRun directly because FracHubRun would run the start-up in its constructor, and
  // this test needs a block that it has not filled.
  test::HeadlessRun run("");
  FractionCarryBlock block;
  const HandOver hand_over = run.runOne(frachub::run, block);
  EXPECT_EQ(hand_over.kind, HandOver::Kind::StartAfresh);
  EXPECT_EQ(hand_over.program, "WAKEUP2");
}

}  // namespace
}  // namespace calc
