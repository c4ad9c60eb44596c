/*
 * Drives the family editor with scripted keys and checks what it shows and what it saves. Each
 * table case opens screens from the menu, then appends the keys that end the session, after which
 * ORDER is read back from the disk into a FamilyData. Checks on the printed screens and checks on
 * the saved data are separate, since a screen can show more than is kept. The scripts depend on
 * the menu order, on the pointer starting at CHILD and on its moving down one entry when a screen
 * is left. A new menu entry would therefore shift the key counts in the scripts.
 */
#include <gtest/gtest.h>

#include <functional>

#include "family/family_run.h"
#include "family/person_record.h"

namespace calc {
namespace {

using family::FamilyData;
using family::fieldChars;
using test::endSession;
using test::FamilyRun;

std::string repeat(const std::string& line, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += line;
  return out;
}

// The name as text, for checks where the padding of the field does not matter; fieldChars is used
// where it does.
std::string name(const std::string& record) {
  return family::fieldText(record, family::kName);
}

// What the screen editor keeps: each case types from the menu, ends the session and looks at
// ORDER and at the screens the harness printed.
TEST(FamilyEditor, EdgeCasesOfTheScreens) {
  // A case owns its full key script up to the point where it is back at the menu; the loop below
  // adds the end of the session.
  struct Case {
    const char* what;
    std::string keys;
    std::function<void(const FamilyData&, const std::string& screens)> check;
  };
  // From CHILD, the number of DOWN keys picks the entry: 1 is the father, 2 the mother, 3 the
  // brothers, 4 the sisters, 5 the friends and 7 MISC. Leaving CHILD puts the pointer on the
  // father, so one UP and Return opens the child again.
  const Case cases[] = {
      {"a child's name of 12 letters keeps its first 8, typed in lower case and shown in capitals",
       "key RETURN\ntype alexandrinas\nscreen\nkey ESC\nkey UP\nkey RETURN\nscreen\nkey ESC\n",
       [](const FamilyData& data, const std::string& screens) {
         // The field is 20 characters wide: the 8 letters kept and 12 blanks.
         EXPECT_EQ(fieldChars(data.child, family::kName), "ALEXANDR            ");
         // The first screen is printed before Esc, while all 12 letters still stand there; the
         // second comes after reopening and shows the stored 8.
         EXPECT_NE(screens.find("NAME (FIRST)      ALEXANDRINAS"), std::string::npos);
         EXPECT_NE(screens.find("NAME (FIRST)      ALEXANDR            \n"), std::string::npos);
       }},
      {"3/15/1985 is kept as 85, 3 and 15 with their blanks and shown again between slashes",
       "key RETURN\ntype ann\nkey RETURN\ntype 3/15/1985\nkey ESC\nkey UP\nkey RETURN\nscreen\n"
       "key ESC\n",
       [](const FamilyData& data, const std::string& screens) {
         // The birthday takes the 10 characters after the 20 of the name, with the year in front
         // of month and day.
         EXPECT_EQ(data.child.substr(20, 10), " 85 3  15 ");
         EXPECT_NE(screens.find("BIRTHDAY (M/D/Y)   3 / 15 / 85"), std::string::npos);
       }},
      {"a birthday without two slashes, or one that is no date, is kept blank",
       "key RETURN\ntype ann\nkey RETURN\ntype 3/15\nkey ESC\nkey DOWN\nkey RETURN\ntype bo\n"
       "key RETURN\ntype 13/2/1990\nkey ESC\n",
       [](const FamilyData& data, const std::string&) {
         // "3/15" has one slash. The record is still saved, with blanks for the birthday.
         EXPECT_EQ(data.child.substr(20, 10), std::string(10, ' '));
         // The month 13 is refused in the same way, and the name beside it survives.
         EXPECT_EQ(name(data.mother), "BO");
         EXPECT_EQ(data.mother.substr(20, 10), std::string(10, ' '));
       }},
      {"PgDn on the 20th brother shows the 20th again",
       "key DOWN\nkey DOWN\nkey DOWN\nkey RETURN\n" + repeat("key PGDN\n", 19) +
           "type twenty\nkey PGDN\nscreen\nkey PGUP\nscreen\nkey ESC\n",
       [](const FamilyData& data, const std::string& screens) {
         // 19 PgDn keys lead from the first brother to the 20th, and the one after the typing has
         // nowhere to go. The 19 empty entries are not counted, so the 20th is saved as the first.
         ASSERT_EQ(data.brothers.count, 1);
         EXPECT_EQ(name(data.brothers.entries[0]), "TWENTY");
         const auto again = screens.find("NAME (FIRST)      TWENTY");
         ASSERT_NE(again, std::string::npos);
         // One PgUp from there is the 19th, still empty.
         EXPECT_NE(screens.find("NAME (FIRST)" + std::string(26, ' ') + "\n", again),
                   std::string::npos);
       }},
      {"friends 1 and 3 filled and 2 left empty are saved as two friends",
       "key DOWN\nkey DOWN\nkey DOWN\nkey DOWN\nkey DOWN\nkey RETURN\ntype ann\nkey PGDN\n"
       "key PGDN\ntype cy\nkey ESC\n",
       [](const FamilyData& data, const std::string&) {
         // The gap closes up: the third entry becomes index 1.
         ASSERT_EQ(data.friends.count, 2);
         EXPECT_EQ(name(data.friends.entries[0]), "ANN");
         EXPECT_EQ(name(data.friends.entries[1]), "CY");
       }},
      {"a sister typed into and left from an earlier entry is kept",
       "key DOWN\nkey DOWN\nkey DOWN\nkey DOWN\nkey RETURN\nkey PGDN\nkey PGDN\ntype eve\n"
       "key PGUP\nkey ESC\n",
       [](const FamilyData& data, const std::string&) {
         // She is typed as the third sister and the screen is left from the second, so PgUp must
         // keep the typing as Esc does.
         ASSERT_EQ(data.sisters.count, 1);
         EXPECT_EQ(name(data.sisters.entries[0]), "EVE");
       }},
      {"hobby rows 4 and 8 filled and row 6 empty give two hobbies",
       repeat("key DOWN\n", 7) +
           "key RETURN\nkey ESC\nkey ESC\nkey ESC\ntype swim\nkey RETURN\nkey RETURN\ntype read\n"
           "key ESC\n",
       [](const FamilyData& data, const std::string&) {
         // MISC is a run of screens with the address first and the hobbies fourth, hence three Esc
         // keys before the typing. Return twice skips the row between.
         ASSERT_EQ(data.hobby_count, 2);
         EXPECT_EQ(data.hobbies[0], "SWIM");
         EXPECT_EQ(data.hobbies[1], "READ");
         EXPECT_EQ(data.pet_count, 0);  // the pet screen opened and left empty
       }},
      {"Backspace and Return alone change nothing",
       "key DOWN\nkey RETURN\ntype fred\nkey ESC\nkey UP\nkey RETURN\nkey BACKSPACE\n"
       "key BACKSPACE\nkey RETURN\nkey ESC\n",
       [](const FamilyData& data, const std::string&) { EXPECT_EQ(name(data.father), "FRED"); }},
      {"Backspace rubs out and the typing stops at the right limit",
       "key DOWN\nkey DOWN\nkey RETURN\ntype jamesx\nkey BACKSPACE\nkey BACKSPACE\nkey RETURN\n"
       "key RETURN\ntype abcdefghijklmnopqrstuvwxyz\nkey ESC\n",
       [](const FamilyData& data, const std::string&) {
         // Each Backspace blanks the cursor's column, then steps left.
         EXPECT_EQ(name(data.mother), "JAMES");
         // Columns 21 to 35 take 15 letters; the last key stays in column 35.
         EXPECT_EQ(fieldChars(data.mother, family::kHair), "ABCDEFGHIJ");
       }},
      {"the address takes 20 characters a row and Backspace stops at its first column",
       repeat("key DOWN\n", 7) +
           "key RETURN\nkey BACKSPACE\ntype 123 long street name here\nkey RETURN\ntype houston, "
           "tx\nkey ESC\nkey ESC\nkey ESC\nkey ESC\n",
       [](const FamilyData& data, const std::string&) {
         // "123 LONG STREET NAME" is exactly 20 characters; what was typed after it does not run
         // on into the second row.
         EXPECT_EQ(data.address[0], "123 LONG STREET NAME");
         EXPECT_EQ(data.address[1], "HOUSTON, TX");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Building the FamilyRun plays the whole script, so the results are ready on the next line.
    FamilyRun family(c.keys + endSession());
    EXPECT_EQ(family.hand_over.kind, HandOver::Kind::Chain);
    EXPECT_EQ(family.hand_over.program, "PARENTS");
    // The data is read from the disk again, so the check sees what was written and not what the
    // editor had in memory.
    c.check(family.saved(), family.run.output());
  }
}

// The second UP would wrap to the bottom if the menu let it. Ten DOWN keys are two more than the
// eight from END EDIT SESSION to MISC, and the letter and Esc that follow must open nothing.
// Return then opens MISC, and four Esc keys pass its four screens.
TEST(FamilyEditor, MenuPointerMovesWithoutWrappingAndOnlyReturnPicks) {
  FamilyRun family("screen\nkey UP\nkey UP\nscreen\n" + repeat("key DOWN\n", 10) +
                   "key x\nkey ESC\nscreen\nkey RETURN\nkey ESC\nkey ESC\nkey ESC\nkey ESC\n"
                   "screen\n");
  const std::string out = family.run.output();
  const std::string pointer = "\xE2\x96\xBA";  // character 16 as UTF-8
  EXPECT_NE(out.find(" " + pointer + "CHILD"), std::string::npos);
  EXPECT_NE(out.find(" " + pointer + "END EDIT SESSION"), std::string::npos);
  EXPECT_NE(out.find(" " + pointer + "MISC"), std::string::npos);
  // After MISC the pointer stands on END EDIT SESSION again.
  const auto last = out.rfind("--- screen");
  // Looking from the last printed screen on keeps the earlier END EDIT SESSION screen from
  // satisfying this check.
  EXPECT_NE(out.find(" " + pointer + "END EDIT SESSION", last), std::string::npos);
}

}  // namespace
}  // namespace calc
