/*
 * Runs the four MISC screens one after another, each editing its part of FamilyData. A screen
 * prints the stored values, hands control to editScreen, and, if something changed, reads the rows
 * back with harvestRow, so the screen itself holds the typed text until then. The pets screen
 * repeats for one pet at a time, steered by the navigation that editScreen returns; the other
 * three are shown once.
 */
#include "family/misc_screens.h"

#include <algorithm>
#include <string>

#include "family/screen_editor.h"

namespace calc::family {

namespace {

constexpr int kLabelCol = 3;
constexpr int kLastHobbyRow = 20;

void startScreen(Machine& machine, std::string_view title) {
  machine.color(15, 0);
  machine.cls();
  centre(machine, 22, "Esc TO ACCEPT ENTRIES");
  centre(machine, 25, title);
}

void address(Machine& machine, FamilyData& data) {
  startScreen(machine, "MAILING ADDRESS");
  machine.printAt(4, kLabelCol, "NAME");
  machine.printAt(6, kLabelCol, "STREET ADDRESS");
  machine.printAt(8, kLabelCol, "CITY, STATE");
  machine.printAt(10, kLabelCol, "ZIP");
  for (std::size_t i = 0; i < data.address.size(); ++i) {
    // The values line up with the labels on rows 4, 6, 8 and 10 only while kFirstRow is 4; the
    // harvest below uses the same formula, so the two must change together.
    machine.printAt(kFirstRow + 2 * static_cast<int>(i), kValueCol, data.address[i]);
  }
  EditorLayout layout;
  layout.last_row = 10;
  layout.right_limit = 40;
  layout.cursor_colour = 15;
  layout.page_keys = false;
  layout.backspace_at_start = false;
  // Without a change the stored lines stay as they are and no row is read back.
  if (!editScreen(machine, layout).changed) return;
  for (std::size_t i = 0; i < data.address.size(); ++i) {
    data.address[i] = harvestRow(machine, kFirstRow + 2 * static_cast<int>(i));
  }
}

void phoneAndSchool(Machine& machine, FamilyData& data) {
  startScreen(machine, "PHONE AND SCHOOL");
  machine.printAt(3, kLabelCol, "CHILD'S 7 DIGIT");
  machine.printAt(4, kLabelCol, "PHONE NUMBER");
  machine.printAt(6, kLabelCol, "CHILD'S SCHOOL");
  machine.printAt(4, kValueCol, data.phone);
  machine.printAt(6, kValueCol, data.school);
  EditorLayout layout;
  layout.last_row = 6;
  layout.right_limit = 35;
  layout.cursor_colour = 15;
  layout.page_keys = false;
  layout.backspace_at_start = false;
  if (!editScreen(machine, layout).changed) return;
  // Row 25 held the title and is no input row, so the message cannot spoil the text harvested
  // next.
  centre(machine, 25, "    SAVING CHANGES    ");
  data.phone = harvestRow(machine, 4);
  data.school = harvestRow(machine, 6);
}

void pets(Machine& machine, FamilyData& data) {
  int entry = 1;
  // As on the list screens: every pet opened counts until the session ends.
  int furthest = 1;
  for (;;) {
    Pet& pet = data.pets[static_cast<std::size_t>(entry - 1)];
    startScreen(machine, "PET INFORMATION");
    machine.printAt(4, kLabelCol, "ANIMAL");
    machine.printAt(6, kLabelCol, "NAME");
    machine.printAt(4, kValueCol, pet.animal);
    machine.printAt(6, kValueCol, pet.name);
    EditorLayout layout;
    layout.last_row = 6;
    layout.right_limit = 40;
    layout.cursor_colour = 15;
    const EditResult result = editScreen(machine, layout);
    if (result.changed) {
      centre(machine, 25, "     SAVING CHANGES     ");
      // Both rows must be read before the loop comes round, since startScreen clears them.
      pet = Pet{harvestRow(machine, 4), harvestRow(machine, 6)};
    }
    if (result.navigation == 0) break;
    // Entries run from 1 to 20 here, one more than the array index. Paging beyond either end shows
    // the same pet again.
    entry = std::clamp(entry + result.navigation, 1, kListLimit);
    furthest = std::max(furthest, entry);
  }
  // The larger value wins, so looking at the first pet alone does not shorten a list of five. A
  // blank pet counted here is dropped by compact at save time.
  data.pet_count = std::max(data.pet_count, furthest);
}

void hobbies(Machine& machine, FamilyData& data) {
  startScreen(machine, "HOBBY INFO ...  FINISH SENTENCE");
  for (int row = kFirstRow; row <= kLastHobbyRow; row += 2) {
    machine.printAt(row, kLabelCol, "- LIKES TO");
  }
  for (int i = 0; i < data.hobby_count; ++i) {
    machine.printAt(kFirstRow + 2 * i, kValueCol, data.hobbies[static_cast<std::size_t>(i)]);
  }
  EditorLayout layout;
  layout.last_row = kLastHobbyRow;
  layout.right_limit = 40;
  if (!editScreen(machine, layout).changed) return;
  // The list is rebuilt from the rows, so a hobby whose row was blanked disappears. Empty rows are
  // skipped and the rest close up: text on the first and third rows becomes entries 0 and 1.
  data.hobbies = {};
  data.hobby_count = 0;
  for (int row = kFirstRow; row <= kLastHobbyRow && data.hobby_count < kHobbyLimit; row += 2) {
    std::string hobby = harvestRow(machine, row);
    if (!hobby.empty()) data.hobbies[static_cast<std::size_t>(data.hobby_count++)] = hobby;
  }
}

}  // namespace

void editMisc(Machine& machine, FamilyData& data) {
  address(machine, data);
  phoneAndSchool(machine, data);
  pets(machine, data);
  hobbies(machine, data);
}

}  // namespace calc::family
