/*
 * Shows the parent menu, reads one key at a time and calls the routine behind the chosen option.
 * Esc and D are tested on the raw key; other keys are reduced by one lookup to a single option
 * character, which the menu and the directions loop share. The menu is drawn before the loop and
 * again after an option that returns, while a key without meaning leaves the screen alone. The
 * loop has no exit of its own, so control leaves only by a hand-over to another program.
 */
#include "parents/parents.h"

#include <array>
#include <string>

#include "parents/options.h"
#include "parents/screen_routines.h"
#include "platform/keys.h"

namespace calc::parents {

namespace {

// One printed line of the menu. The key is only part of the text, so a new option also needs an
// entry in optionOf and a case in run; a new table entry alone would show an option that does
// nothing.
struct MenuItem {
  int row = 0;
  int colour = 15;
  const char* text = "";
};

// clang-format off
constexpr std::array kMenuItems = {
    MenuItem{2, 11, "F. PRACTICE FOCUS (EXTRA)"},
    MenuItem{3, 11, "G. PROGRESS CHARTS (EXTRA)"},
    MenuItem{7, 15, "0. RESET SOUND"},
    MenuItem{8, 15, "1. RESET TIME TEST"},
    MenuItem{9, 15, "2. RESET ALL 100 PROBLEMS"},
    MenuItem{10, 15, "3. RESET RACE AND PROB I"},
    MenuItem{11, 15, "4. LIST ALL 100 PROBLEMS"},
    MenuItem{12, 15, "5. LIST ORDERED PROBLEMS"},
    MenuItem{13, 15, "6. LIST SECRET MESSAGES"},
    MenuItem{14, 15, "7. REPORT CARD"},
    MenuItem{15, 12, "8. PERSONALIZE DISKETTE"},
    MenuItem{16, 15, "9. SELECT SECRET MESSAGES"},
    MenuItem{17, 15, "A. CHANGE PROBLEM TYPE"},
    MenuItem{18, 15, "B. CLEAR REPORT CARD"},
    MenuItem{19, 11, "M. MASTERY PICTURE (EXTRA)"},
    MenuItem{24, 11, "E. RESULTS AS CSV FILES (EXTRA)"},
    MenuItem{25, 11, "C. CHILDREN (EXTRA)"},
};
// clang-format on

// The option a key names: a digit also by its shifted character on a US keyboard, a letter in
// either case; 0 for any other key.
char optionOf(const std::string& key) {
  // The two strings are parallel: the position in kShifted is the digit. '#' stands at index 3 and
  // gives '3', and ')' comes first because it shares a key with 0.
  static constexpr std::string_view kDigits = "0123456789";
  static constexpr std::string_view kShifted = ")!@#$%^&*(";
  // Keys with longer names, and an empty string, end here, so front() has a character to read.
  if (key.size() != 1) return 0;
  const char c = key.front();
  if (kDigits.find(c) != std::string_view::npos) return c;
  if (const auto at = kShifted.find(c); at != std::string_view::npos) return kDigits[at];
  // D is missing from these letters because run handles it first; inside the directions it
  // therefore gives 0 and describes nothing.
  if (keyIn(key, "Aa")) return 'A';
  if (keyIn(key, "Bb")) return 'B';
  if (keyIn(key, "Mm")) return 'M';
  if (keyIn(key, "Ee")) return 'E';
  if (keyIn(key, "Ff")) return 'F';
  if (keyIn(key, "Gg")) return 'G';
  if (keyIn(key, "Cc")) return 'C';
  return 0;
}

void menuItems(Machine& machine, const CarryBlock& block) {
  for (const MenuItem& item : kMenuItems) {
    setColour(machine, block, item.colour);
    machine.printAt(item.row, 10, item.text);
  }
  setColour(machine, block, 15);
}

void menuPrompts(Machine& machine, const CarryBlock& block) {
  setColour(machine, block, 10);
  centredLine(machine, 20, "D FOR DIRECTIONS");
  setColour(machine, block, 14);
  centredLine(machine, 22, "Esc TO GET BACK TO MAIN MENU");
  centredLine(machine, 5, "WHICH DO YOU WANT TO RUN?");
  setColour(machine, block, 15);
}

void menuScreen(Machine& machine, const CarryBlock& block) {
  machine.cls();
  menuItems(machine, block);
  menuPrompts(machine, block);
}

void directionsScreen(Machine& machine, const CarryBlock& block) {
  machine.cls();
  setColour(machine, block, 14);
  centredLine(machine, 5, "WHICH DO YOU WANT INFORMATION ON?");
  setColour(machine, block, 10);
  centredLine(machine, 20, "PICK THE OPTION YOU WANT DESCRIBED");
  setColour(machine, block, 14);
  centredLine(machine, 22, "Esc KEY TO EXIT FROM DIRECTIONS");
  menuItems(machine, block);
}

// Until Esc, which puts the menu's prompts back over those of the directions.
void directions(Machine& machine, const CarryBlock& block) {
  // Each pass draws the whole screen again, so a description shown in the last pass is replaced
  // before the next key is read.
  for (;;) {
    directionsScreen(machine, block);
    const std::string key = readKey(machine);
    if (key == keys::kEsc) {
      menuPrompts(machine, block);
      return;
    }
    if (const char option = optionOf(key); option != 0) describeOption(machine, option);
  }
}

// Also called after options that leave the screen in another state, so it sets everything the menu
// relies on: text width, colours and a hidden cursor.
void startScreen(Machine& machine, const CarryBlock& block) {
  machine.softKeysOff();
  machine.textScreen(40);
  if (block.colourMode()) machine.color(15, 1, 5);
  machine.cls();
  machine.cursorOff();
}

}  // namespace

void run(Machine& machine, CarryBlock& block) {
  startScreen(machine, block);
  menuScreen(machine, block);
  for (;;) {
    const std::string key = readKey(machine);
    if (key == keys::kEsc) machine.startAfresh("WAKEUP1");
    if (keyIn(key, "Dd")) {
      directions(machine, block);
      // Skips the redraw below the switch: the directions keep the same item list on screen and
      // restore the prompts themselves.
      continue;
    }
    switch (optionOf(key)) {
      case '0':
        soundSwitch(machine, block);
        break;
      case '1':
        timeTestEditor(machine, block);
      case '2':
        drillGoalsEditor(machine, block);
      case '3':
        raceSettingsEditor(machine, block);
      case '4':
        problemSheets(machine, block);
      case '5':
        orderedList(machine, block);
      case '6':
        listSecretMessages(machine, block);
      case '7':
        reportCard(machine, block);
      case '8':
        // chainTo does not come back, so control does not run on into the next case.
        machine.chainTo("FAMILY");
      case '9':
        messageCategories(machine, block);
        break;
      case 'A':
        problemType(machine, block);
        break;
      case 'B':
        clearReportCard(machine, block);
        break;
      case 'M':
        masteryPicture(machine, block);
        // The screen mode has to be set before menuScreen draws below. Options that end in a plain
        // break rely on the setup still being in place.
        startScreen(machine, block);
        break;
      case 'E':
        resultsFiles(machine, block);
        break;
      case 'F':
        practiceFocus(machine, block);
        break;
      case 'G':
        progressCharts(machine, block);
        startScreen(machine, block);
        break;
      case 'C':
        childrenOption(machine, block);
        startScreen(machine, block);
        break;
      default:
        continue;  // ignored: the next menu key
    }
    menuScreen(machine, block);
  }
}

}  // namespace calc::parents
