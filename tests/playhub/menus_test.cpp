/*
 * Plays scripted keys from the start-up into the menus and compares the screen with the expected
 * text, places and colours. Each test gives HeadlessRun its keys, runKeys writes the child's name
 * and runs WAKEUP1, and textAt and expectLines then read the screen that was left. A run out of
 * keys stops in the menu it has reached, so the last screen is the one examined. Earlier screens
 * are caught by "screen" and "expect" steps, whose results go to the run's output. Rows and
 * columns count from 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/headless_run.h"

namespace calc {
namespace {

using calc::test::HeadlessRun;

const std::string kSign(1, kDivisionSign);

// The text of `length` cells from (row, col).
std::string textAt(const Machine& machine, int row, int col, std::size_t length) {
  // Columns count from 1 but the row's text from 0. A column more than one past the end of the row
  // would make substr throw.
  return machine.screen().rowText(row).substr(static_cast<std::size_t>(col - 1), length);
}

// A piece of text expected on the screen, with the cell of its first character and one colour for
// the whole.
struct Line {
  int row;
  int col;
  int colour;
  std::string text;
};

// Compares the text of each line first, then the colour of its cells one by one. The words in
// `what` name the menu in a failure message.
void expectLines(const Machine& machine, const std::vector<Line>& lines, const std::string& what) {
  for (const Line& line : lines) {
    EXPECT_EQ(textAt(machine, line.row, line.col, line.text.size()), line.text)
        << what << " row " << line.row;
    for (std::size_t i = 0; i < line.text.size(); ++i) {
      // The colour of a blank cell is left unchecked, since its text colour cannot be seen.
      if (line.text[i] == ' ') continue;
      EXPECT_EQ(machine.screen().colourAt(line.row, line.col + static_cast<int>(i)), line.colour)
          << what << " row " << line.row << " col " << line.col + static_cast<int>(i);
    }
  }
}

// Runs the disk from its start-up with the keys given; the screen is left as the last wait saw it.
void runKeys(HeadlessRun& run, const std::string& name = "ANNA") {
  // The name goes on the disk before the start-up that reads it. A run that ends because its
  // script is used up still returns 0.
  run.disk().write("MESS", padField(name, 41));
  EXPECT_EQ(run.runFrom("WAKEUP1"), 0);
}

TEST(OperationMenu, ShowsEveryLineAtItsPlaceInItsColour) {
  HeadlessRun run("");
  runKeys(run);
  const Machine& m = run.machine();
  expectLines(m,
              {{7, 4, 11, "WHICH WOULD YOU LIKE TO LEARN?"},
               {10, 7, 9, "1. ADDITION           (+)"},
               {11, 7, 12, "2. SUBTRACTION        (-)"},
               {12, 7, 10, "3. MULTIPLICATION     (X)"},
               {13, 7, 14, "4. DIVISION           (" + kSign + ")"},
               {14, 7, 15, "5. GOTO DISK II"},
               {17, 7, 9, "E  TO EXIT"},
               {18, 7, 9, "H  FOR HELP"},
               // "HELLO, ANNA": 11 letters, so h = 5 and the greeting starts at column 15.
               {3, 15, 15, "HELLO, ANNA"}},
              "operation menu");
  // The whole row is compared, so nothing may be left on either side of the greeting: 14 blanks,
  // 11 letters and 15 blanks make 40.
  EXPECT_EQ(m.screen().rowText(3), std::string(14, ' ') + "HELLO, ANNA" + std::string(15, ' '));
  EXPECT_EQ(m.screen().cursorRow(), 7);
  EXPECT_EQ(m.screen().cursorCol(), 36);
}

TEST(OperationMenu, TheGreetingSplitsAtHalfItsLength) {
  struct Case {
    std::string name;
    int col;
  };
  // The start column is 20 less half the length, rounded down. "HELLO, BO" has 9 characters, so 20
  // - 4 = 16; with ALEXANDR there are 15, so 20 - 7 = 13; with no name the 7 left start at 17.
  for (const Case& c : {Case{"BO", 16}, Case{"ALEXANDR", 13}, Case{"", 17}}) {
    HeadlessRun run("");
    runKeys(run, c.name);
    const std::string greeting = "HELLO, " + c.name;
    EXPECT_EQ(textAt(run.machine(), 3, c.col, greeting.size()), greeting) << c.name;
    // The left part ends at column 19, the right part begins at column 20.
    EXPECT_EQ(run.machine().charAt(3, 20), greeting[greeting.size() / 2]) << c.name;
  }
}

// A damaged MESS name: code 29, a bell and a carriage return move no cursor and leave nothing
// on another row; the greeting holds the printable letters only.
TEST(OperationMenu, ControlCodesOfADamagedNameStayOffTheScreen) {
  HeadlessRun run("");
  // The literal is split after \x1d because the E is a hexadecimal digit and would be read as part
  // of the escape.
  runKeys(run,
          "C\x1d"
          "E\aF\rGH");
  const Machine& m = run.machine();
  // The control codes do not count towards the length: 12 characters remain, so the greeting
  // starts at column 14.
  EXPECT_EQ(m.screen().rowText(3), std::string(13, ' ') + "HELLO, CEFGH" + std::string(15, ' '));
  for (const int row : {2, 4, 5, 6}) EXPECT_EQ(m.screen().rowText(row), std::string(40, ' '));
  EXPECT_EQ(textAt(m, 7, 4, 30), "WHICH WOULD YOU LIKE TO LEARN?");
}

TEST(OperationMenu, HelpScreenAndBack) {
  // The help text is looked for in the dump, as the space has already left that screen when the
  // run ends.
  HeadlessRun run("key h\nscreen\nkey SPACE\n");
  runKeys(run);
  const std::string out = run.output();
  EXPECT_NE(out.find("    IN USING CALCULIA REMEMBER:"), std::string::npos);
  EXPECT_NE(out.find("      1. ESC KEY - EXIT TO MENU"), std::string::npos);
  EXPECT_NE(out.find("         (FROM ANY CHILD OPTION)"), std::string::npos);
  EXPECT_NE(out.find("      2. Ctrl + P KEYS - PARENT OPTIONS"), std::string::npos);
  EXPECT_NE(out.find("         (FROM MAIN MENU)"), std::string::npos);
  EXPECT_NE(out.find("      3. AFTER AN ANSWER PRESS"), std::string::npos);
  EXPECT_NE(out.find("         THE RETURN KEY"), std::string::npos);
  EXPECT_NE(out.find("    PRESS ANY KEY TO CONTINUE"), std::string::npos);
  // Back on the whole operation menu.
  EXPECT_EQ(textAt(run.machine(), 7, 4, 30), "WHICH WOULD YOU LIKE TO LEARN?");
}

TEST(OperationMenu, HelpIsColoured) {
  // No key follows, so the run ends with the help still on the screen and its colours can be read
  // there.
  HeadlessRun run("key H\n");
  runKeys(run);
  expectLines(run.machine(),
              {{4, 5, 13, "IN USING CALCULIA REMEMBER:"},
               {8, 7, 11, "1. ESC KEY - EXIT TO MENU"},
               {15, 7, 11, "   THE RETURN KEY"},
               {20, 5, 9, "PRESS ANY KEY TO CONTINUE"}},
              "help");
}

TEST(OperationMenu, EveryKeyOfAnOperationChoosesIt) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"1", "+"},   {"!", "+"},   {"+", "+"},   {"=", "+"},  {"A", "+"}, {"a", "+"},   {"2", "-"},
      {"@", "-"},   {"-", "-"},   {"_", "-"},   {"S", "-"},  {"s", "-"}, {"3", "X"},   {"#", "X"},
      {"X", "X"},   {"x", "X"},   {"M", "X"},   {"m", "X"},  {"*", "X"}, {"4", kSign}, {"$", kSign},
      {"/", kSign}, {"?", kSign}, {"D", kSign}, {"d", kSign}};
  for (const auto& [key, frame] : cases) {
    HeadlessRun run("key " + key + "\n");
    runKeys(run);
    // The cell at row 2, column 2 is a corner of the frame, which is drawn with the sign of the
    // chosen operation.
    EXPECT_EQ(textAt(run.machine(), 2, 2, 1), frame) << key;
    EXPECT_EQ(textAt(run.machine(), 7, 4, 34), "PLEASE CHOOSE ONE OF THE FOLLOWING") << key;
  }
}

TEST(OperationMenu, OtherKeysAreIgnoredAndEEnds) {
  // The "screen" step after "e" is there to be missed: a dump in the output would mean the run had
  // gone on.
  HeadlessRun run("key 9\nkey Q\nkey RETURN\nkey e\nscreen\n");
  runKeys(run);
  EXPECT_EQ(run.output().find("--- screen"), std::string::npos);
  EXPECT_EQ(run.machine().screen().mode(), ScreenMode::Graphics);
}

// What one operation's activity menu should show: the sign and colour of its frame, and its list
// from row 10 down.
struct ActivityCase {
  std::string key;
  std::string frame;
  int frame_colour;
  int list_colour;
  std::vector<std::string> items;
};

// The colour of each list is 8 above that of its frame, the bright form of the same colour: 4 and
// 12, 2 and 10, 6 and 14, 1 and 9.
TEST(ActivityMenu, EachOperationListsItsActivities) {
  const std::vector<std::string> plus_minus = {
      "1. DEMONSTRATION", "2. PROBLEMS",       "3. TIME TEST",    "4. BIRTHDAY",
      "5. CAR RACE",      "6. SECRET MESSAGE", "7. ALL 100 FACTS"};
  const std::vector<ActivityCase> cases = {
      {"+", "+", 4, 12, plus_minus},
      {"-", "-", 2, 10, plus_minus},
      {"X",
       "X",
       6,
       14,
       {"1. DEMONSTRATION", "2. PROBLEMS", "3. TIME TEST", "4. CAR RACE", "5. SECRET MESSAGE",
        "6. ALL 100 FACTS"}},
      {"/",
       kSign,
       1,
       9,
       {"1. DEMONSTRATION", "2. PROBLEMS", "3. TIME TEST", "4. CAR RACE", "5. SECRET MESSAGES",
        "6. ALL 90 FACTS"}},
  };
  for (const ActivityCase& c : cases) {
    HeadlessRun run("key " + c.key + "\n");
    runKeys(run);
    const Machine& m = run.machine();
    std::vector<Line> lines = {{5, 18, 11, "ANNA"},
                               {7, 4, 15, "PLEASE CHOOSE ONE OF THE FOLLOWING"},
                               {20, 6, 15, "Esc TO CHANGE THE OPERATION"}};
    for (std::size_t i = 0; i < c.items.size(); ++i) {
      lines.push_back({10 + static_cast<int>(i), 10, c.list_colour, c.items[i]});
    }
    expectLines(m, lines, "activity menu " + c.key);
    // The row below the last entry must be blank, so a menu of six entries cannot pass with a
    // seventh under it.
    EXPECT_EQ(textAt(m, 10 + static_cast<int>(c.items.size()), 10, 10), std::string(10, ' '));
    // The frame: rows 2 and 23 from column 2, columns 2 and 39.
    std::string frame_row;
    // The frame sign is a string, so it is appended 38 times, for columns 2 to 39.
    for (int i = 0; i < 38; ++i) frame_row += c.frame;
    EXPECT_EQ(textAt(m, 2, 2, 38), frame_row) << c.key;
    EXPECT_EQ(textAt(m, 23, 2, 38), frame_row) << c.key;
    for (int row = 3; row <= 22; ++row) {
      EXPECT_EQ(textAt(m, row, 2, 1), c.frame) << c.key << row;
      EXPECT_EQ(textAt(m, row, 39, 1), c.frame) << c.key << row;
      EXPECT_EQ(m.screen().colourAt(row, 39), c.frame_colour) << c.key << row;
    }
    // Rows 1 and 24 lie outside the frame and must stay blank.
    EXPECT_EQ(textAt(m, 1, 1, 40), std::string(40, ' '));
    EXPECT_EQ(textAt(m, 24, 1, 40), std::string(40, ' '));
    EXPECT_EQ(m.screen().cursorRow(), 7);
    EXPECT_EQ(m.screen().cursorCol(), 37);
  }
}

TEST(ActivityMenu, EscWalksBackUpTheMenus) {
  // The "expect" step between the two Esc keys shows that the first goes back one menu and not
  // two.
  HeadlessRun run(
      "key -\nkey 2\nexpect WHICH LEVEL WOULD YOU LIKE?\nkey ESC\n"
      "expect PLEASE CHOOSE ONE\nkey ESC\n");
  runKeys(run);
  EXPECT_EQ(textAt(run.machine(), 7, 4, 30), "WHICH WOULD YOU LIKE TO LEARN?");
  EXPECT_EQ(run.output().find("expect failed"), std::string::npos) << run.output();
}

// The keys are the operation and the activity with a blank between, as in "X !". The title is at
// row 8 and the items start at row 12.
struct LevelCase {
  std::string keys;
  std::string title;
  int colour;
  std::vector<std::string> items;
};

TEST(LevelMenu, EachMenuShowsItsTitleAndItems) {
  // The demonstration and problem menus are alike for addition but differ for division: the
  // demonstration has five entries, one of them the remainder introduction, and the problems have
  // four. The addition title holds the child's name.
  const std::vector<LevelCase> cases = {
      {"+ 1",
       "WHICH WOULD YOU LIKE, ANNA?",
       9,
       {"1. INTRODUCTION TO ADDITION", "2. TWO DIGIT ADDITION", "3. ADD/REGROUP",
        "4. DECIMAL ADDITION"}},
      {"+ 2",
       "WHICH WOULD YOU LIKE, ANNA?",
       9,
       {"1. INTRODUCTION TO ADDITION", "2. TWO DIGIT ADDITION", "3. ADD/REGROUP",
        "4. DECIMAL ADDITION"}},
      {"- @",
       "WHICH LEVEL WOULD YOU LIKE?",
       12,
       {"1. INTRODUCTION TO SUBTRACTION", "2. TWO DIGIT SUBTRACTION", "3. RENAMING I",
        "4. RENAMING II", "5. DECIMAL SUBTRACTION"}},
      {"X !",
       "WHICH LEVEL WOULD YOU LIKE?",
       10,
       {"1. INTRODUCTION TO MULTIPLICATION", "2. ONE DIGIT MULTIPLICATION",
        "3. TWO DIGIT MULTIPLICATION", "4. DECIMAL MULTIPLICATION"}},
      {"/ 1",
       "WHICH LEVEL WOULD YOU LIKE?",
       14,
       {"1. INTRODUCTION TO DIVISION", "2. REMAINDER INTRODUCTION", "3. LONG DIVISION",
        "4. REMAINDER LONG DIVISION", "5. DECIMAL LONG DIVISION"}},
      {"/ 2",
       "WHICH LEVEL DO YOU WANT?",
       6,
       {"1. INTRODUCTION TO DIVISION", "2. LONG DIVISION", "3. REMAINDER LONG DIVISION",
        "4. LONG DECIMAL DIVISION"}},
  };
  for (const LevelCase& c : cases) {
    // The operation is the character at 0 and the activity starts at 2, past the blank.
    HeadlessRun run("key " + c.keys.substr(0, 1) + "\nkey " + c.keys.substr(2) + "\n");
    runKeys(run);
    std::vector<Line> lines = {{8, 6, 15, c.title}, {20, 6, 15, "Esc FOR PREVIOUS MENU"}};
    for (std::size_t i = 0; i < c.items.size(); ++i) {
      lines.push_back({12 + static_cast<int>(i), 6, c.colour, c.items[i]});
    }
    expectLines(run.machine(), lines, "level menu " + c.keys);
  }
}

TEST(LevelMenu, UnlistedKeysAreIgnored) {
  // This menu has four entries, so 5 is already beyond its list.
  HeadlessRun run("key +\nkey 2\nkey 5\nkey 9\nkey A\n");
  runKeys(run);
  EXPECT_EQ(textAt(run.machine(), 8, 6, 27), "WHICH WOULD YOU LIKE, ANNA?");
}

// The shifted digits choose only where a menu lists them: "!" and "@" in the division menus.
TEST(LevelMenu, ShiftedDigitsChooseOnlyWhereListed) {
  struct Case {
    std::string operation;
    std::string activity;  // "1" demonstration, "2" problems
    std::string ignored;
  };
  // Division leaves out the shifted digits that do choose there: "!" and "@" for the
  // demonstration, "!" alone for the problems. In all 53 runs the key must do nothing.
  const std::vector<Case> cases = {
      {"+", "1", "!@#$%^&"}, {"+", "2", "!@#$%^&"}, {"-", "1", "!@#$%^&"}, {"-", "2", "!@#$%^&"},
      {"X", "1", "!@#$%^&"}, {"X", "2", "!@#$%^&"}, {"/", "1", "#$%^&"},   {"/", "2", "@#$%^&"},
  };
  for (const Case& c : cases) {
    for (const char key : c.ignored) {
      HeadlessRun run("key " + c.operation + "\nkey " + c.activity + "\nkey " +
                      std::string(1, key) + "\n");
      // Tracing has to be on before the run, or the two searches for trace lines below would find
      // nothing whatever the key did.
      run.machine().setTracing(true);
      runKeys(run);
      const std::string title = textAt(run.machine(), 8, 6, 10);
      // Ten letters are enough to cover the different level titles: "WHICH LEVE" fits both
      // division menus, and "WHICH WOUL" fits addition.
      EXPECT_TRUE(title == "WHICH LEVE" || title == "WHICH WOUL")
          << c.operation << c.activity << " " << key << ": " << title;
      EXPECT_EQ(run.output().find("@start"), std::string::npos) << c.operation << key;
      // The program is named because a chain as such is no sign of a choice: a level key would
      // chain to FUNPACK1 for a demonstration, or start BIGWORK afresh.
      EXPECT_EQ(run.output().find("@chain FUNPACK1"), std::string::npos) << c.operation << key;
    }
  }
}

TEST(PlainMode, UsesTheGraphicsScreenAndTheSlash) {
  HeadlessRun run("screen\nkey d\n");
  // With this CALCULIA.BAT on the disk the menus run in plain mode, so it must be written before
  // the start-up.
  run.disk().write("CALCULIA.BAT", "echo off\r\n");
  runKeys(run);
  const Machine& m = run.machine();
  EXPECT_EQ(m.screen().mode(), ScreenMode::Graphics);
  // The operation menu is read from the dump, because "d" has moved on to the division menu by the
  // end of the run.
  EXPECT_NE(run.output().find("      4. DIVISION           (/)"), std::string::npos);
  EXPECT_EQ(textAt(m, 2, 2, 38), std::string(38, '/'));
  EXPECT_EQ(textAt(m, 12, 10, 15), "3. TIME TEST   ");
  // Graphics text is never coloured: it is drawn in colour 3 whatever the menus would choose.
  EXPECT_EQ(m.screen().colourAt(12, 10), 3);
}

}  // namespace
}  // namespace calc
