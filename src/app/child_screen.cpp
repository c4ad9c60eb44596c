/*
 * Draws the list of children on a 40-column text screen and turns key presses into a choice, a new
 * child or a removal. chooseChild loops: it reads the list from the data folder, draws it, takes
 * one key and hands + and - to addOne and removeOne, whose returned message the next drawing
 * shows. Those two ask on the bottom rows through prompt and change the folder only once answered.
 * A key is looked up in the same list that was drawn, so it means the child it stood beside.
 */
#include "app/child_screen.h"

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "platform/letter_case.h"

namespace calc {

namespace {

// A key's place in this string is its child's place in the list: 1 is child 0, A is child 9, Z is
// child 34. Its 35 keys also set how many children addOne allows, and they fit in two columns of
// 18 rows.
constexpr std::string_view kChildKeys = "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::size_t kRowsPerColumn = 18;
constexpr int kFirstListRow = 4;
constexpr int kMessageRow = 22;
constexpr int kPromptRow = 23;
constexpr std::size_t kMostNameLength = 8;
constexpr std::string_view kEsc = "\x1b";
constexpr std::string_view kReturn = "\r";
constexpr std::string_view kBackspace = "\b";

constexpr int kTitleColour = 14;
constexpr int kNameColour = 15;
constexpr int kHelpColour = 11;
constexpr int kMessageColour = 12;
constexpr int kBackground = 1;

void printIn(Machine& machine, int row, int col, int colour, std::string_view text) {
  machine.color(colour);
  machine.printAt(row, col, text);
}

void printCentred(Machine& machine, int row, int colour, std::string_view text) {
  // Half the length, rounded up, is taken from column 21: the title's 28 characters give 21 - 14 =
  // 7 and fill columns 7 to 34. A full 40 characters start at column 1.
  printIn(machine, row, 21 - static_cast<int>(text.size() + 1) / 2, colour, text);
}

void clearRow(Machine& machine, int row) {
  machine.printAt(row, 1, std::string(40, ' '));
}

void drawScreen(Machine& machine, const std::vector<Child>& children, const std::string& message) {
  machine.textScreen(40);
  machine.cursorOff();
  machine.color(kNameColour, kBackground, kBackground);
  machine.cls();
  printCentred(machine, 2, kTitleColour, "WHO IS USING CALCULIA TODAY?");
  if (children.empty()) printCentred(machine, kFirstListRow + 2, kNameColour, "NOBODY YET.");
  for (std::size_t i = 0; i < children.size(); ++i) {
    // Child 17 is on row 21, the last above the message row; child 18 starts again at row 4 in the
    // second column. An entry is at most 11 wide, so the first column ends at 15, clear of 23.
    const int row = kFirstListRow + static_cast<int>(i % kRowsPerColumn);
    const int col = i < kRowsPerColumn ? 5 : 23;
    printIn(machine, row, col, kNameColour,
            std::string(1, kChildKeys[i]) + ". " + children[i].name.substr(0, kMostNameLength));
  }
  if (!message.empty()) printCentred(machine, kMessageRow, kMessageColour, message);
  if (!children.empty()) {
    printCentred(machine, kPromptRow, kHelpColour, "PRESS THE KEY BY YOUR NAME.");
  }
  printCentred(machine, 24, kHelpColour, "+ ADD A CHILD   - REMOVE   ESC LEAVE");
}

// The child of a key on the list; -1 for any other key.
int childOfKey(const std::string& key, std::size_t count) {
  // Longer key strings are no list keys. With five children, b is found at 10 as B, which is past
  // the count and gives -1.
  if (key.size() != 1) return -1;
  const std::size_t at = kChildKeys.find(upperCase(key));
  return at != std::string_view::npos && at < count ? static_cast<int>(at) : -1;
}

void prompt(Machine& machine, std::string_view text) {
  machine.color(kNameColour);
  // The help on both bottom rows no longer applies while a question waits, so both are blanked.
  clearRow(machine, kPromptRow);
  clearRow(machine, 24);
  printIn(machine, kPromptRow, 2, kTitleColour, text);
}

// Y or N (Esc counts as no); keys typed before the question are thrown away.
bool answeredYes(Machine& machine, std::string_view question) {
  prompt(machine, question);
  machine.clearKeys();
  for (;;) {
    const std::string key = upperCase(machine.waitKey());
    if (key == "Y") return true;
    if (key == "N" || key == kEsc) return false;
    machine.beep();
  }
}

// A new child's name, letters and digits, typed after the prompt; empty when left with Esc.
std::string typedName(Machine& machine) {
  constexpr std::string_view kAsk = "NEW CHILD'S NAME: ";
  prompt(machine, kAsk);
  const int col = 2 + static_cast<int>(kAsk.size());
  std::string name;
  machine.clearKeys();
  for (;;) {
    // The blank after the underscore wipes the old one when the name gets shorter: ANN_ becomes
    // AN_ and a space.
    printIn(machine, kPromptRow, col, kNameColour, name + "_ ");
    const std::string key = machine.waitKey();
    if (key == kEsc) return {};
    if (key == kReturn && !name.empty()) return name;
    if (key == kBackspace && !name.empty()) {
      name.pop_back();
    } else if (key.size() == 1 && std::isalnum(static_cast<unsigned char>(key[0])) &&
               name.size() < kMostNameLength) {
      name += upperCase(key);
    } else {
      // Return or Backspace on an empty name, a ninth character and other unusable keys come here
      // and leave the name as it was.
      machine.beep();
    }
  }
}

// The result is the message for the next drawing, empty when there is nothing to say. A full list
// is refused before a name is asked for.
std::string addOne(Machine& machine, const std::filesystem::path& data_root, std::size_t count) {
  if (count >= kChildKeys.size()) return "NO ROOM FOR MORE CHILDREN";
  const std::string name = typedName(machine);
  if (name.empty()) return {};
  const ChildChange change = addChild(data_root, name);
  return change.ok ? change.child.name + " IS ADDED" : change.error;
}

std::string removeOne(Machine& machine, const std::filesystem::path& data_root,
                      const std::vector<Child>& children) {
  if (children.empty()) return {};
  prompt(machine, "PRESS THE KEY OF THE CHILD TO REMOVE");
  machine.clearKeys();
  const int at = childOfKey(machine.waitKey(), children.size());
  if (at < 0) return {};
  const Child& child = children[static_cast<std::size_t>(at)];
  if (!answeredYes(machine, "REMOVE " + child.name + "? (Y/N)")) return {};
  // Each question throws away waiting keys, so a Y typed twice at the first one does not answer
  // the second.
  if (!answeredYes(machine, "REALLY REMOVE " + child.name + "? (Y/N)")) return {};
  const ChildChange change = removeChild(data_root, child);
  return change.ok ? child.name + " IS PUT AWAY" : change.error;
}

}  // namespace

std::optional<Child> chooseChild(Machine& machine, const std::filesystem::path& data_root) {
  std::string message;
  for (;;) {
    // Read again on each pass, so a child just added or removed shows at once with the keys dealt
    // out anew.
    const std::vector<Child> children = listChildren(data_root);
    drawScreen(machine, children, message);
    message.clear();
    machine.clearKeys();
    const std::string key = machine.waitKey();
    if (key == kEsc) return std::nullopt;
    if (key == "+" || key == "=") {
      message = addOne(machine, data_root, children.size());
    } else if (key == "-" || key == "_") {
      message = removeOne(machine, data_root, children);
    } else if (const int at = childOfKey(key, children.size()); at >= 0) {
      return children[static_cast<std::size_t>(at)];
    } else {
      machine.beep();
    }
  }
}

}  // namespace calc
