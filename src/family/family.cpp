/*
 * Drives one editing session over the family facts. run loads them from the disk into a single
 * FamilyData, then alternates between the menu and the editor picked there, which changes that
 * struct in memory. Nothing is written until END EDIT SESSION is picked, when save tidies the
 * lists and writes them. A refused write can lead back into the same loop with the facts still in
 * memory; otherwise the parent is asked whether Calculia should use them, and control passes to
 * PARENTS.
 */
#include "family/family.h"

#include "family/misc_screens.h"
#include "family/order_file.h"
#include "family/person_screens.h"
#include "family/recording.h"
#include "family/screen_editor.h"
#include "platform/keys.h"

namespace calc::family {

namespace {

constexpr int kEntries = 9;  // END EDIT SESSION and the eight editors
constexpr char kPointer = 16;

// Entries sit two rows apart: entry 0 falls on row 6, where END EDIT SESSION is printed, and entry
// 8 on row 22.
int pointerRow(int choice) {
  return 2 * choice + 6;
}

// The menu, with the pointer on the entry after the one last picked; returns the entry picked.
int menu(Machine& machine, int last_choice) {
  machine.color(15, 0);
  machine.cls();
  machine.color(14);
  centre(machine, 2, "USE UP & DOWN ARROW KEYS TO POINT");
  machine.color(12);
  machine.printAt(6, 3, "END EDIT SESSION");
  machine.color(15);
  constexpr std::string_view kItems[] = {"CHILD",   "FATHER",  "MOTHER",    "BROTHERS",
                                         "SISTERS", "FRIENDS", "RELATIVES", "MISC"};
  for (int i = 0; i < 8; ++i) machine.printAt(pointerRow(i + 1), 3, kItems[i]);
  machine.color(14);
  centre(machine, 25, "RETURN KEY TO PICK OPTION");
  // The modulo wraps from the last editor to the end entry: after MISC it is (8 + 1) % 9 = 0,
  // while the first call, with 0, starts on CHILD.
  int choice = (last_choice + 1) % kEntries;
  machine.color(31, 0);
  machine.printAt(pointerRow(choice), 2, std::string(1, kPointer));
  machine.clearKeys();
  for (;;) {
    const std::string key = machine.waitKey();
    int moved = choice;
    // The arrows stop at both ends. A press beyond an end leaves moved equal to choice, so nothing
    // is redrawn.
    if (key == keys::kUp && choice > 0) moved = choice - 1;
    if (key == keys::kDown && choice < kEntries - 1) moved = choice + 1;
    if (moved != choice) {
      machine.printAt(pointerRow(choice), 2, " ");
      choice = moved;
      machine.printAt(pointerRow(choice), 2, std::string(1, kPointer));
    }
    if (key == keys::kReturn) {
      machine.color(15, 0);
      return choice;
    }
  }
}

void edit(Machine& machine, FamilyData& data, int choice) {
  switch (choice) {
    case 1:
      editPerson(machine, data.child, PersonKind::Child);
      break;
    case 2:
      editPerson(machine, data.father, PersonKind::Father);
      break;
    case 3:
      editPerson(machine, data.mother, PersonKind::Mother);
      break;
    case 4:
      editList(machine, data.brothers, PersonKind::Brother);
      break;
    case 5:
      editList(machine, data.sisters, PersonKind::Sister);
      break;
    case 6:
      editList(machine, data.friends, PersonKind::Friend);
      break;
    case 7:
      editList(machine, data.relatives, PersonKind::Relative);
      break;
    // Reached only with 8, as menu returns 0 to 8 and run keeps 0 for itself.
    default:
      editMisc(machine, data);
      break;
  }
}

enum class Saving { Saved, BackToMenu, LeftUnsaved };

// Keeps the facts in ORDER. When the disk will not take them the parent is told and chooses:
// back to the menu with nothing lost (to try again), or Esc to go on without ORDER, the
// messages for Calculia still offered.
Saving save(Machine& machine, FamilyData& data) {
  // Has to come before the write, because the list editors count entries that were opened and left
  // blank. It changes data itself, so after a failed write the menu works on the closed-up lists.
  compact(data);
  if (writeOrder(machine.disk(), data)) return Saving::Saved;
  machine.cls();
  centre(machine, 10, "THE INFORMATION COULD NOT BE RECORDED.");
  centre(machine, 12, "PRESS ANY KEY TO GO BACK TO THE MENU");
  centre(machine, 14, "OR Esc TO GO ON WITHOUT RECORDING IT");
  return freshKey(machine) == keys::kEsc ? Saving::LeftUnsaved : Saving::BackToMenu;
}

}  // namespace

void run(Machine& machine, CarryBlock&) {
  machine.softKeysOff();
  machine.textScreen(40);
  machine.color(15, 0, 4);
  machine.cls();
  FamilyData data = readOrder(machine.disk());
  int choice = 0;
  Saving saving = Saving::BackToMenu;
  for (;;) {
    choice = menu(machine, choice);
    if (choice != 0) {
      edit(machine, data, choice);
      continue;
    }
    saving = save(machine, data);
    if (saving != Saving::BackToMenu) break;
  }
  machine.cls();
  centre(machine, 10,
         saving == Saving::Saved ? "THE INFORMATION IS RECORDED."
                                 : "THE INFORMATION IS NOT RECORDED.");
  centre(machine, 12, "WANT CALCULIA TO USE IT?");
  const std::string key = freshKey(machine);
  // The facts come from memory and are not read back from ORDER, so a yes works after a failed
  // write too.
  if (key == "Y" || key == "y") recordForCalculia(machine, data, machine.today().year);
  machine.chainTo("PARENTS");
}

}  // namespace calc::family
