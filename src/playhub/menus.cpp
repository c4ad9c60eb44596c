/*
 * Runs the keyboard menus that lead from choosing an operation to starting an activity.
 * operationMenu stores the choice in block.operation; activityMenu and the level menu below it
 * read it back to pick their items, titles and colours. Some choices leave for another program
 * through handOver or chainToActivity, which do not return, while the Time Test and the Car Race
 * are called directly and can come back here. The menu loops read through readMenuKey, so the time
 * spent at each one also feeds the random seed.
 */
#include "playhub/menus.h"

#include <array>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "playhub/car_race.h"
#include "playhub/greeting.h"
#include "playhub/hand_over.h"
#include "playhub/hub_screen.h"
#include "playhub/key_reading.h"
#include "playhub/problems_activity.h"
#include "playhub/time_test.h"

namespace calc::playhub {

namespace {

// Digits and their shifted symbols, item by item: "1!", "2@", ...
constexpr std::array<std::string_view, 7> kItemKeys = {"1!", "2@", "3#", "4$", "5%", "6^", "7&"};

// The position in kItemKeys gives the item number, so "5" and "%" both give 5; 0 means no item.
// The caller must still check the number against its own list, which may be shorter than seven.
int itemOf(std::string_view key) {
  for (std::size_t i = 0; i < kItemKeys.size(); ++i) {
    if (keyIn(key, kItemKeys[i])) return static_cast<int>(i) + 1;
  }
  return 0;
}

enum class Activity {
  Demonstration,
  Problems,
  TimeTest,
  Birthday,
  CarRace,
  SecretMessage,
  AllFacts
};

struct ActivityItem {
  std::string text;
  Activity activity = Activity::Demonstration;
};

// An item's place in the list is the number the child types, so the digit in its text must agree
// with its position. The same key can mean different things: "4" is the Birthday for addition and
// subtraction but the Car Race for the others.
std::vector<ActivityItem> activityItems(const CarryBlock& block) {
  if (block.operation == "X") {
    return {
        {"1. DEMONSTRATION", Activity::Demonstration},  {"2. PROBLEMS", Activity::Problems},
        {"3. TIME TEST", Activity::TimeTest},           {"4. CAR RACE", Activity::CarRace},
        {"5. SECRET MESSAGE", Activity::SecretMessage}, {"6. ALL 100 FACTS", Activity::AllFacts}};
  }
  if (isDivision(block)) {
    return {{"1. DEMONSTRATION", Activity::Demonstration},
            {"2. PROBLEMS", Activity::Problems},
            {"3. TIME TEST", Activity::TimeTest},
            {"4. CAR RACE", Activity::CarRace},
            {"5. SECRET MESSAGES", Activity::SecretMessage},
            {"6. ALL 90 FACTS", Activity::AllFacts}};
  }
  return {{"1. DEMONSTRATION", Activity::Demonstration},
          {"2. PROBLEMS", Activity::Problems},
          {"3. TIME TEST", Activity::TimeTest},
          {"4. BIRTHDAY", Activity::Birthday},
          {"5. CAR RACE", Activity::CarRace},
          {"6. SECRET MESSAGE", Activity::SecretMessage},
          {"7. ALL 100 FACTS", Activity::AllFacts}};
}

// Addition, subtraction and multiplication are matched by character; division, in either stored
// form, falls through to 9.
int listColour(const CarryBlock& block) {
  if (block.operation == "+") return 12;
  if (block.operation == "-") return 10;
  if (block.operation == "X") return 14;
  return 9;
}

// A level menu: its title, item colour, items, and what each item key does.
struct LevelMenu {
  // items, codes and keys are matched by position and must have the same length, since the index
  // found in keys is used to look up codes.
  std::string title;
  int colour = 15;
  std::vector<std::string> items;
  // Level code per item (0: item 1 of the menu, handled by the caller).
  std::vector<int> codes;
  // The keys of each item: its digit, and in the division menus also the shifted digit of the
  // first items.
  std::vector<std::string_view> keys;
};

// The item a key chooses in a level menu; 0 for none.
int levelItemOf(const LevelMenu& menu, std::string_view key) {
  for (std::size_t i = 0; i < menu.keys.size(); ++i) {
    if (keyIn(key, menu.keys[i])) return static_cast<int>(i) + 1;
  }
  return 0;
}

// Needs block.operation and, for division, block.demoChosen to be set already. The operations are
// tested in turn and whatever is left is treated as division.
LevelMenu levelMenuOf(const CarryBlock& block) {
  const std::string which = "WHICH LEVEL WOULD YOU LIKE?";
  if (block.operation == "+") {
    return {"WHICH WOULD YOU LIKE, " + block.childName + "?",
            9,
            {"1. INTRODUCTION TO ADDITION", "2. TWO DIGIT ADDITION", "3. ADD/REGROUP",
             "4. DECIMAL ADDITION"},
            {0, 1, 2, 3},
            {"1", "2", "3", "4"}};
  }
  if (block.operation == "-") {
    return {which,
            12,
            {"1. INTRODUCTION TO SUBTRACTION", "2. TWO DIGIT SUBTRACTION", "3. RENAMING I",
             "4. RENAMING II", "5. DECIMAL SUBTRACTION"},
            {0, 1, 2, 3, 4},
            {"1", "2", "3", "4", "5"}};
  }
  if (block.operation == "X") {
    return {which,
            10,
            {"1. INTRODUCTION TO MULTIPLICATION", "2. ONE DIGIT MULTIPLICATION",
             "3. TWO DIGIT MULTIPLICATION", "4. DECIMAL MULTIPLICATION"},
            {0, 1, 2, 3},
            {"1", "2", "3", "4"}};
  }
  // The division demonstrations have an extra remainder item, so the codes shift by one: LONG
  // DIVISION is item 3 here and item 2 in the menu below, yet has code 1 in both. Items 1 and 2
  // have code 0 because levelMenu starts them itself.
  if (block.demoChosen == 1) {
    return {which,
            14,
            {"1. INTRODUCTION TO DIVISION", "2. REMAINDER INTRODUCTION", "3. LONG DIVISION",
             "4. REMAINDER LONG DIVISION", "5. DECIMAL LONG DIVISION"},
            {0, 0, 1, 2, 3},
            {"1!", "2@", "3", "4", "5"}};
  }
  return {"WHICH LEVEL DO YOU WANT?",
          6,
          {"1. INTRODUCTION TO DIVISION", "2. LONG DIVISION", "3. REMAINDER LONG DIVISION",
           "4. LONG DECIMAL DIVISION"},
          {0, 1, 2, 3},
          {"1!", "2", "3", "4"}};
}

// Item 1 of a level menu: the first demonstration in FUNPACK1, or the Problems activity.
[[noreturn]] void firstLevel(Machine& machine, CarryBlock& block) {
  // Neither way out returns. levelMenu relies on this, as it would otherwise go on to hand over
  // code 0 for item 1.
  if (block.demoChosen == 1) chainToActivity(machine, block, "FUNPACK1", "DEMOADD");
  runProblemsActivity(machine, block);
}

// Returns on Esc (back to the activity menu).
void levelMenu(Machine& machine, CarryBlock& block) {
  // Built once, because neither the operation nor demoChosen changes while this menu waits for
  // keys.
  const LevelMenu menu = levelMenuOf(block);
  drawFrame(machine, block);
  printIn(machine, block, 8, 6, 15, menu.title);
  setColour(machine, block, menu.colour);
  for (std::size_t i = 0; i < menu.items.size(); ++i) {
    machine.printAt(12 + static_cast<int>(i), 6, menu.items[i]);
  }
  printIn(machine, block, 20, 6, 15, "Esc FOR PREVIOUS MENU");
  const bool division_demo = isDivision(block) && block.demoChosen == 1;
  for (;;) {
    const std::string key = readMenuKey(machine, block);
    if (key == keys::kEsc) return;
    if (key == keys::kCtrlP) handOver(machine, block, kParentLevelCode);
    const int item = levelItemOf(menu, key);
    if (item == 0) continue;
    // Both introductions run the same activity, and divisionDemoIntro tells them apart: 1 for item
    // 1, 0 for item 2. It has to be set before chaining, since control does not come back.
    if (division_demo && item <= 2) {
      block.divisionDemoIntro = item == 1 ? 1 : 0;
      chainToActivity(machine, block, "FUNPACK1", "DEMOADD");
    }
    if (item == 1) firstLevel(machine, block);
    // Only items with a real level code get here: "3" in the subtraction menu is item 3, and
    // codes[2] hands over level 2.
    handOver(machine, block, menu.codes[static_cast<std::size_t>(item - 1)]);
  }
}

void drawActivityMenu(Machine& machine, CarryBlock& block, const std::vector<ActivityItem>& items) {
  drawFrame(machine, block);
  // Half the name's length is taken from column 20, so a four-letter name starts at column 18.
  printIn(machine, block, 5, 20 - static_cast<int>(block.childName.size() / 2), 11,
          block.childName);
  printIn(machine, block, 7, 4, 15, "PLEASE CHOOSE ONE OF THE FOLLOWING");
  setColour(machine, block, listColour(block));
  for (std::size_t i = 0; i < items.size(); ++i) {
    machine.printAt(10 + static_cast<int>(i), 10, items[i].text);
  }
  printIn(machine, block, 20, 6, 15, "Esc TO CHANGE THE OPERATION");
  machine.locate(7, 37);
}

}  // namespace

void helpScreen(Machine& machine, CarryBlock& block) {
  machine.cls();
  printIn(machine, block, 4, 5, 13, "IN USING CALCULIA REMEMBER:");
  setColour(machine, block, 11);
  machine.printAt(8, 7, "1. ESC KEY - EXIT TO MENU");
  machine.printAt(9, 7, "   (FROM ANY CHILD OPTION)");
  machine.printAt(11, 7, "2. Ctrl + P KEYS - PARENT OPTIONS");
  machine.printAt(12, 7, "   (FROM MAIN MENU)");
  machine.printAt(14, 7, "3. AFTER AN ANSWER PRESS");
  machine.printAt(15, 7, "   THE RETURN KEY");
  printIn(machine, block, 20, 5, 9, "PRESS ANY KEY TO CONTINUE");
  // Unlike readMenuKey this does not discard waiting keys, so a key already typed closes the
  // screen at once.
  waitKeyCountingSeed(machine, block);
}

// Returns only when block.operation holds a choice. "E" is stored there like an operation, so the
// caller must test for it before opening the activity menu.
void operationMenu(Machine& machine, CarryBlock& block) {
  for (;;) {
    machine.cls();
    printIn(machine, block, 7, 4, 11, "WHICH WOULD YOU LIKE TO LEARN?");
    printIn(machine, block, 10, 7, 9, "1. ADDITION           (+)");
    printIn(machine, block, 11, 7, 12, "2. SUBTRACTION        (-)");
    printIn(machine, block, 12, 7, 10, "3. MULTIPLICATION     (X)");
    printIn(machine, block, 13, 7, 14, "4. DIVISION           (" + menuDivisionChar(block) + ")");
    printIn(machine, block, 14, 7, 15, "5. GOTO DISK II");
    printIn(machine, block, 17, 7, 9, "E  TO EXIT");
    printIn(machine, block, 18, 7, 9, "H  FOR HELP");
    // The letters slide along row 3, above the menu text. Keys pressed meanwhile are dropped,
    // because readMenuKey clears them before waiting.
    animateGreeting(machine, block);
    machine.locate(7, 36);
    bool redraw = false;
    while (!redraw) {
      const std::string key = readMenuKey(machine, block);
      if (keyIn(key, "1!+=Aa")) {
        block.operation = "+";
      } else if (keyIn(key, "2@-_Ss")) {
        block.operation = "-";
      } else if (keyIn(key, "3#XxMm*")) {
        block.operation = "X";
      } else if (keyIn(key, "4$/?Dd")) {
        // The division sign is stored even in plain mode; shownOperation turns it into "/" for
        // display.
        block.operation = std::string(1, kDivisionSign);
      } else if (keyIn(key, "5%")) {
        // The disk prompt uses only the rows below the menu, so on return the cursor is put back
        // and nothing is redrawn.
        diskSwitch(machine, block);
        machine.locate(7, 36);
        continue;
      } else if (keyIn(key, "Ee")) {
        block.operation = "E";
      } else if (keyIn(key, "Hh")) {
        helpScreen(machine, block);
        // The help screen wiped the menu, so this ends the inner loop and the outer one draws
        // everything again, greeting included.
        redraw = true;
        continue;
      } else if (key == keys::kCtrlP) {
        handOver(machine, block, kParentLevelCode);
      } else {
        continue;
      }
      // Reached only by the branches that stored a choice; the others continue or leave the
      // program.
      return;
    }
  }
}

void activityMenu(Machine& machine, CarryBlock& block) {
  const std::vector<ActivityItem> items = activityItems(block);
  drawActivityMenu(machine, block, items);
  for (;;) {
    const std::string key = readMenuKey(machine, block);
    if (key == keys::kEsc) {
      // An empty operation tells the caller that the child wants to choose again. The returns
      // after the Time Test and the Car Race do not clear it here.
      block.operation.clear();
      return;
    }
    if (key == keys::kCtrlP) handOver(machine, block, kParentLevelCode);
    const int item = itemOf(key);
    // Lists of six items reject "7", which itemOf accepts.
    if (item < 1 || item > static_cast<int>(items.size())) continue;
    switch (items[static_cast<std::size_t>(item - 1)].activity) {
      case Activity::Demonstration:
      case Activity::Problems:
        // Must be set before levelMenu, which uses it to choose the division menu and the target
        // of item 1; handOver also writes it to the chain record.
        block.demoChosen =
            items[static_cast<std::size_t>(item - 1)].activity == Activity::Demonstration ? 1 : 0;
        levelMenu(machine, block);
        // levelMenu comes back only on Esc and has drawn over this menu, so it is drawn again
        // before the next key is read.
        drawActivityMenu(machine, block, items);
        break;
      case Activity::TimeTest:
        runTimeTest(machine, block);
        setUpScreen(machine, block);
        return;
      case Activity::CarRace:
        runCarRace(machine, block);
        setUpScreen(machine, block);
        return;
      case Activity::Birthday:
        // chainToActivity never returns, so these last cases need no break and cannot run into one
        // another.
        chainToActivity(machine, block, "FUNPACK1", "CALENDER");
      case Activity::SecretMessage:
        chainToActivity(machine, block, "FUNPACK2", "CRYPTO");
      case Activity::AllFacts:
        chainToActivity(machine, block, "FUNPACK1", "ADDFACT");
    }
  }
}

}  // namespace calc::playhub
