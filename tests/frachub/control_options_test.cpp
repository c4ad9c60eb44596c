/*
 * Drives the Control Options menu, opened with Ctrl+P, through scripted keys and checks both what
 * it shows and what it leaves behind. FracHubRun runs the start-up in its constructor, so a test
 * writes its own carstuff, sound or name file after that and before hub.run(). Afterwards it
 * compares the stored file, the fields of the shared block and the screens that the script's
 * "screen" lines put into the output.
 */
#include <gtest/gtest.h>

#include <string>

#include "frachub/frachub_harness.h"
#include "shared/fractions/files.h"

namespace calc {
namespace {

using test::FracHubRun;
using test::keys;

TEST(ControlOptions, Screen) {
  FracHubRun hub(keys("CTRL+P") + "screen\n");
  hub.run();
  const Screen& screen = hub.headless().machine().screen();
  EXPECT_EQ(screen.rowText(1), "            Control Options             ");
  EXPECT_EQ(screen.rowText(5), "  Select One of the Following :         ");
  EXPECT_EQ(screen.rowText(9), "   1. Reset Problems for Car Race       ");
  EXPECT_EQ(screen.rowText(10), "   2. Reset Math Whiz Speed             ");
  EXPECT_EQ(screen.rowText(11), "   3. Report Card                       ");
  EXPECT_EQ(screen.rowText(12), "   4. Turn Sound On/Off                 ");
  EXPECT_EQ(screen.rowText(13), "   5. Enter Student's Name              ");
  EXPECT_EQ(screen.rowText(14), "   6. Enter Test Editor                 ");
  EXPECT_EQ(screen.rowText(20), "  Press ESC to Return to Math Menu      ");
  EXPECT_EQ(screen.colourAt(1, 13), 14);
}

// carstuff's record: the two fields as stored.
std::string carstuff(const std::string& problems, const std::string& speed) {
  // Problems come first and speed second, so option 1 changes the front field and option 2 the
  // back one, and the other must come through as it was.
  return padField(problems, 5) + padField(speed, 5);
}

// Problems stay within 5 to 20 and speed within 1 to 99. A stored value below the range is raised
// on opening, so " 3" shows and saves as 5. The letters H and P act as up and down: from 5, H H P
// goes 6, 7, 6. ESC leaves the file as it was. An empty file starts at 5, and after UP it holds 6
// with the speed field as five NULs.
TEST(ControlOptions, CarRaceSettingsMoveWithinTheirBounds) {
  struct Case {
    std::string stored;
    const char* keys;
    const char* shown;  // row 13 from column 19 when the option opens
    std::string saved;
  };
  const Case cases[] = {
      {carstuff(" 3", " 50"), "1 RETURN", " 5 ", carstuff(" 5", " 50")},
      {carstuff(" 5", " 50"), "1 UP RETURN", " 5   ", carstuff(" 6", " 50")},
      {carstuff(" 20", " 50"), "1 UP UP RETURN", " 20  ", carstuff(" 20", " 50")},
      {carstuff(" 5", " 50"), "1 DOWN RETURN", " 5   ", carstuff(" 5", " 50")},
      {carstuff(" 5", " 50"), "1 H H P RETURN", " 5   ", carstuff(" 6", " 50")},
      {carstuff(" 12", " 50"), "1 UP ESC", " 12  ", carstuff(" 12", " 50")},
      {"", "1 UP RETURN", " 5 ", padField(" 6", 5) + std::string(5, '\0')},
      {carstuff(" 10", " 0"), "2 RETURN", " 1 ", carstuff(" 10", " 1")},
      {carstuff(" 10", " 99"), "2 UP RETURN", " 99  ", carstuff(" 10", " 99")},
      {carstuff(" 10", " 50"), "2 DOWN DOWN RETURN", " 50  ", carstuff(" 10", " 48")},
      {carstuff(" 10", " 1"), "2 DOWN RETURN", " 1   ", carstuff(" 10", " 1")},
  };
  for (const Case& c : cases) {
    // The first character of keys picks the option and the rest follows after the screen is taken,
    // so "shown" is the value before any arrow key acts on it.
    FracHubRun hub(keys("CTRL+P") + "key " + std::string(1, c.keys[0]) + "\nscreen\n" +
                   keys(c.keys + 1));
    hub.disk().write("carstuff", c.stored);
    hub.run();
    const std::string out = hub.output();
    // Keeps just the first screen. The search for its closing dashes starts at 4 to step over the
    // dashes that open it.
    const std::string opened = out.substr(out.find("--- screen"));
    const std::string screen = opened.substr(0, opened.find("---\n", 4));
    // The newline and 18 blanks tie the value to column 19; without them the same digits elsewhere
    // on the screen would match.
    EXPECT_NE(screen.find("\n" + std::string(18, ' ') + c.shown), std::string::npos)
        << c.stored << " / " << c.keys << "\n"
        << screen;
    EXPECT_EQ(*hub.disk().read("carstuff"), c.saved) << c.stored << " / " << c.keys;
  }
}

TEST(ControlOptions, CarRaceSettingTexts) {
  FracHubRun hub(keys("CTRL+P 1") + "screen\n");
  hub.run();
  const Screen& screen = hub.headless().machine().screen();
  EXPECT_EQ(screen.rowText(11).substr(1, 35), "Current # of Problems Needed to Win");
  EXPECT_EQ(screen.rowText(15).substr(1, 36), "Use Up and Down Arrow Keys to Select");
  EXPECT_EQ(screen.rowText(17).substr(1, 34), "a Number Between Between 5 and 20.");
  EXPECT_EQ(screen.rowText(25).substr(0, 29), "Press <Enter> To Save Changes");
}

// y or Y flips the switch, and n or ESC leaves the option. "y n" on a stored 1 therefore saves 0,
// while "y y ESC" on 0 ends at 0 again. An empty file counts as off and is filled with 0 even when
// nothing was flipped.
TEST(ControlOptions, SoundSwitch) {
  struct Case {
    const char* stored;
    const char* keys;
    const char* first_shown;
    char saved;
    int flag;
  };
  const Case cases[] = {
      {"1", "n", "The Sound is Now On. ", '1', 1},
      {"1", "y n", "The Sound is Now On. ", '0', 0},
      {"0", "Y n", "The Sound is Now Off.", '1', 1},
      {"0", "y y ESC", "The Sound is Now Off.", '0', 0},
      {"", "n", "The Sound is Now Off.", '0', 0},
  };
  for (const Case& c : cases) {
    FracHubRun hub(keys("CTRL+P 4") + "screen\n" + keys(c.keys));
    hub.disk().write("sound", c.stored);
    hub.run();
    EXPECT_NE(hub.output().find("\n " + std::string(c.first_shown)), std::string::npos)
        << c.stored << " / " << c.keys;
    EXPECT_EQ(*hub.disk().read("sound"), std::string(1, c.saved)) << c.stored << " / " << c.keys;
    EXPECT_EQ(hub.block().soundFlag, c.flag);
  }
}

// The name is stored in ten characters, so Alexandrinas is cut to Alexandrin. J.R. is refused and
// the entry begins again, which leaves JR. RETURN with nothing typed keeps the stored name and
// copies it to the block; ESC changes neither the file nor the block.
TEST(ControlOptions, StudentsName) {
  struct Case {
    const char* stored;
    std::string typed;  // script lines
    const char* saved;
    const char* student;
  };
  const Case cases[] = {
      {"Tovi      ", "type Anna Lee\nkey RETURN\n", "Anna Lee  ", "Anna Lee"},
      {"          ", "type J.R.\nkey RETURN\ntype JR\nkey RETURN\n", "JR        ", "JR"},
      {"Anna      ", "key RETURN\n", "Anna      ", "Anna"},
      {"Anna      ", "type Bob\nkey ESC\n", "Anna      ", "Tovi"},
      {"Anna      ", "type Alexandrinas\nkey RETURN\n", "Alexandrin", "Alexandrin"},
      {"Anna      ", "type Bobx\nkey BACKSPACE\nkey RETURN\n", "Bob       ", "Bob"},
  };
  for (const Case& c : cases) {
    FracHubRun hub(keys("CTRL+P 5") + "screen\n" + c.typed);
    hub.disk().write("name", c.stored);
    hub.run();
    EXPECT_EQ(*hub.disk().read("name"), c.saved) << c.typed;
    EXPECT_EQ(hub.block().studentName, c.student) << c.typed;
    // Ten blanks mean that no name is stored, and then the line with the current name must be
    // absent.
    const bool shows_current = std::string(c.stored) != "          ";
    EXPECT_EQ(hub.output().find(" Current Student's Name : ") != std::string::npos, shows_current);
    EXPECT_NE(hub.output().find("\n Enter New Student's Name : _"), std::string::npos);
  }
}

TEST(ControlOptions, TestEditorAndEscBackToTheMenu) {
  FracHubRun hub(keys("2 CTRL+P 6"));
  const HandOver hand_over = hub.run();
  EXPECT_EQ(hand_over.program, "TESTPAD");
  EXPECT_EQ(hub.block().testEditorMode, 1);
  // Back from the test editor, the student is in the menu Ctrl+P was pressed in.
  FracHubRun back_from_editor("screen\n");
  // The path is the one thing carried into the second run, so it alone must be enough to find the
  // Conversions menu again.
  back_from_editor.block().menuPath = hub.block().menuPath;
  back_from_editor.run();
  EXPECT_NE(back_from_editor.screen().find("   7. Mastery Level"), std::string::npos);

  // x is no option and is passed over; ESC then leads back to the main menu.
  FracHubRun back(keys("CTRL+P x ESC") + "screen\n");
  back.run();
  EXPECT_NE(back.screen().find("Calculia Options"), std::string::npos);
}

}  // namespace
}  // namespace calc
