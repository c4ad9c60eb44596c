/*
 * Shows and edits person records, either a single one or a list that is paged through. editRecord
 * does the work for both: it draws the record, lets editScreen take the typing, and rebuilds the
 * record from the screen rows if anything changed. Its navigation result matters only to editList,
 * which uses it to choose the next entry or to stop.
 */
#include "family/person_screens.h"

#include <algorithm>
#include <array>

#include "family/screen_editor.h"

namespace calc::family {

namespace {

constexpr int kLabelCol = 3;
constexpr std::string_view kSaving = "          SAVING CHANGES          ";

std::string_view titleOf(PersonKind kind) {
  constexpr std::array<std::string_view, 7> kTitles = {
      "CHILD INFORMATION",  "FATHER INFORMATION", "MOTHER INFORMATION",  "BROTHER INFORMATION",
      "SISTER INFORMATION", "FRIEND INFORMATION", "RELATIVE INFORMATION"};
  // The enum value is the index, so the titles must stay in the order of the PersonKind values,
  // from Child to Relative.
  return kTitles[static_cast<std::size_t>(kind)];
}

bool isList(PersonKind kind) {
  // Written as an exclusion: a kind added to PersonKind would be treated as a list kind unless it
  // is named here.
  return kind != PersonKind::Child && kind != PersonKind::Father && kind != PersonKind::Mother;
}

void showPerson(Machine& machine, const std::string& record, PersonKind kind) {
  const bool relative = kind == PersonKind::Relative;
  machine.color(15, 0);
  machine.cls();
  centre(machine, 2, "USE Esc KEY TO ACCEPT ALL ENTRIES");
  machine.printAt(4, kLabelCol, "NAME (FIRST)");
  machine.printAt(6, kLabelCol, "BIRTHDAY (M/D/Y)");
  machine.printAt(8, kLabelCol, "HAIR COLOR");
  machine.printAt(10, kLabelCol, "EYE COLOR");
  if (isList(kind)) centre(machine, 19, "USE Pg Up & Pg Dn FOR OTHERS");
  if (relative) {
    machine.printAt(12, kLabelCol, "RELATION TO CHILD");
    machine.printAt(14, kLabelCol, "CITY");
  }
  centre(machine, 25, titleOf(kind));
  machine.printAt(4, kValueCol, fieldChars(record, kName));
  // The birthday is printed with its slashes because buildRecord splits the row at them again,
  // even when another row was the one edited.
  machine.printAt(6, kValueCol, shownBirthday(record));
  machine.printAt(8, kValueCol, fieldChars(record, kHair));
  machine.printAt(10, kValueCol, fieldChars(record, kEye));
  if (relative) {
    machine.printAt(12, kValueCol, fieldChars(record, kRelation));
    machine.printAt(14, kValueCol, fieldChars(record, kCity));
  }
}

// Shows the record, lets the parent edit it and keeps what was typed; returns the navigation.
int editRecord(Machine& machine, std::string& record, PersonKind kind) {
  const bool relative = kind == PersonKind::Relative;
  showPerson(machine, record, kind);
  EditorLayout layout;
  // Relatives have two more rows, relation and city, so editing reaches row 14 for them and row 10
  // for the others.
  layout.last_row = relative ? 14 : 10;
  const EditResult result = editScreen(machine, layout);
  if (result.changed) {
    centre(machine, 25, kSaving);
    PersonRows rows;
    rows.name = harvestRow(machine, 4);
    rows.birthday = harvestRow(machine, 6);
    rows.hair = harvestRow(machine, 8);
    rows.eye = harvestRow(machine, 10);
    if (relative) {
      rows.relation = harvestRow(machine, 12);
      rows.city = harvestRow(machine, 14);
    }
    // The record is made anew, not patched, so every stored field has to be harvested first. For
    // kinds other than Relative, relation and city are left empty and become blanks.
    record = buildRecord(rows);
  }
  // Applied even when nothing was changed, so the child's name never leaves here longer than 8
  // characters.
  if (kind == PersonKind::Child) cutChildName(record);
  return result.navigation;
}

}  // namespace

void editPerson(Machine& machine, std::string& record, PersonKind kind) {
  // The navigation is dropped, as a single person has no neighbour to page to.
  editRecord(machine, record, kind);
}

void editList(Machine& machine, PersonList& list, PersonKind kind) {
  int entry = 1;
  // The count covers every entry opened, so none typed into is lost when the parent leaves
  // from an earlier one; those left empty go at the end of the session.
  int furthest = 1;
  for (;;) {
    const int navigation =
        editRecord(machine, list.entries[static_cast<std::size_t>(entry - 1)], kind);
    if (navigation == 0) break;
    // Navigation is added to the entry number and held within 1 to 20, so paging on from entry 20
    // opens it again.
    entry = std::clamp(entry + navigation, 1, kListLimit);
    furthest = std::max(furthest, entry);
  }
  // Never lowers the count: with five entries stored and only two visited it stays 5, while
  // opening up to entry 7 makes it 7.
  list.count = std::max(list.count, furthest);
}

}  // namespace calc::family
