/*
 * Lists the children on a 40-column text screen, runs the keys that choose, add, remove or rename
 * one, and shows the waiting screens for a child whose disks are closed. The list is a loop: it
 * reads the children afresh, draws them with the last change's message, and hands a key to a
 * helper that asks its questions on the bottom rows and returns the next message. Moves of folders
 * are left to addChild, removeChild and renameChildFolder; if one moves the disks in use here, the
 * machine is pointed at their new place. Both waiting screens share one loop around the caller's
 * try_again.
 */
#include "shared/children_screen.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"
#include "platform/letter_case.h"

namespace calc {

namespace {

// A child's place in the list is its place in this string: the first child has key 1, the tenth
// has key A. Its length, 35, is also the limit at which addOne refuses another child.
constexpr std::string_view kChildKeys = "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// Two columns of 18 rows hold all 35 keys, and rows 4 to 21 end just above the message row.
constexpr std::size_t kRowsPerColumn = 18;
constexpr int kFirstListRow = 4;
constexpr int kMessageRow = 22;
constexpr int kPromptRow = 23;
constexpr int kHelpRow = 24;
constexpr int kFolderColumn = 17;
// The same limit as for a child's folder name, so a name typed here is not shortened later.
constexpr std::size_t kMostNameLength = 8;

constexpr int kTitleColour = 14;
constexpr int kNameColour = 15;
constexpr int kHelpColour = 11;
constexpr int kMessageColour = 12;
constexpr int kBackground = 1;
// Messages are broken into lines of at most this many columns, at blanks.
constexpr std::size_t kMessageWidth = 32;
constexpr std::int64_t kRetryMs = 2000;

struct ListScreen {
  Machine& machine;
  ChildListUse use = ChildListUse::Choose;
  std::filesystem::path data_root;

  // The folder of the child whose disks this program has open; none while choosing.
  std::filesystem::path playingHere() const {
    // While choosing, the path is empty and matches no child's folder, so every child is treated
    // as one whose disks must be locked before a change.
    return use == ChildListUse::Manage ? machine.diskRoot() : std::filesystem::path();
  }
};

void printIn(Machine& machine, int row, int col, int colour, std::string_view text) {
  machine.color(colour);
  machine.printAt(row, col, text);
}

// Columns count from 1. The 11 characters of "NOBODY YET." start at 21 - 12 / 2 = 15 and end at
// 25. Text may be at most 40 long: at 41 the column would come out as 0.
void printCentred(Machine& machine, int row, int colour, std::string_view text) {
  printIn(machine, row, 21 - static_cast<int>(text.size() + 1) / 2, colour, text);
}

void clearRow(Machine& machine, int row) {
  machine.printAt(row, 1, std::string(40, ' '));
}

// The text in lines of at most `width` columns, broken at blanks (a longer word is cut).
std::vector<std::string> wrapped(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t blank = text.find(' ', at);
    const std::size_t end = blank == std::string_view::npos ? text.size() : blank;
    const std::string word(text.substr(at, std::min(end - at, width)));
    // The 1 is the blank that would join the word to the line: at width 32, a line of 27 still
    // takes a word of 4, but a word of 5 starts a new line.
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    // Blanks in a row give empty words, which are skipped, so they shrink to a single blank.
    if (!word.empty()) line += (line.empty() ? "" : " ") + word;
    at = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The message's lines from `row` on, at most `most` of them; the rows printed.
int printMessage(Machine& machine, int row, std::size_t most, int colour, std::string_view text) {
  const std::vector<std::string> lines = wrapped(text, kMessageWidth);
  // Lines past `most` are dropped, which keeps a long message out of the rows below that have
  // their own text.
  const std::size_t count = std::min(most, lines.size());
  for (std::size_t i = 0; i < count; ++i) {
    printCentred(machine, row + static_cast<int>(i), colour, lines[i]);
  }
  return static_cast<int>(count);
}

void drawScreen(const ListScreen& screen, const std::vector<Child>& children,
                const std::string& message) {
  Machine& machine = screen.machine;
  const bool manage = screen.use == ChildListUse::Manage;
  machine.textScreen(40);
  machine.cursorOff();
  machine.color(kNameColour, kBackground, kBackground);
  machine.cls();
  printCentred(machine, 2, kTitleColour,
               manage ? "THE CHILDREN WHO USE CALCULIA" : "WHO IS USING CALCULIA TODAY?");
  if (children.empty()) printCentred(machine, kFirstListRow + 2, kNameColour, "NOBODY YET.");
  const std::filesystem::path here = screen.playingHere();
  for (std::size_t i = 0; i < children.size(); ++i) {
    const int row = kFirstListRow + static_cast<int>(i % kRowsPerColumn);
    const int col = i < kRowsPerColumn ? 5 : 23;
    printIn(machine, row, col, kNameColour,
            std::string(1, kChildKeys[i]) + ". " + children[i].name.substr(0, kMostNameLength));
    // The folder's name is what --child and the export go by; shown while there is room.
    const bool own_pair = children[i].folder == screen.data_root;
    // A folder name starts at column 17 and runs into the second list column at 23, so it is left
    // out once that column is in use. The data root's own pair has no folder under children/ to
    // name.
    if (manage && children.size() <= kRowsPerColumn && !own_pair) {
      printIn(machine, row, kFolderColumn, kHelpColour,
              "FOLDER " + children[i].folder.filename().string());
    }
    // A message of up to 32 characters stays on row 22; a longer one may wrap onto row 23, where
    // this line goes.
    if (manage && children[i].folder == here && message.size() <= kMessageWidth) {
      printIn(machine, kPromptRow, 2, kHelpColour,
              upperCase(children[i].name) + " IS AT THE COMPUTER NOW.");
    }
  }
  const int message_rows = printMessage(machine, kMessageRow, 2, kMessageColour, message);
  if (!manage && !children.empty() && message_rows < 2) {
    printCentred(machine, kPromptRow, kHelpColour, "PRESS THE KEY BY YOUR NAME.");
  }
  printCentred(
      machine, kHelpRow, kHelpColour,
      manage ? "+ ADD   - REMOVE   R RENAME   ESC BACK" : "+ ADD A CHILD   - REMOVE   ESC LEAVE");
}

// The child of a key on the list; -1 for any other key.
int childOfKey(const std::string& key, std::size_t count) {
  // An empty key or one of several characters is turned away first, since find would report an
  // empty string at place 0. Letters match in either case.
  if (key.size() != 1) return -1;
  const std::size_t at = kChildKeys.find(upperCase(key));
  return at != std::string_view::npos && at < count ? static_cast<int>(at) : -1;
}

// A question on the prompt row; the message of the last change goes, as it answers no longer.
void prompt(Machine& machine, std::string_view text) {
  machine.color(kNameColour);
  clearRow(machine, kMessageRow);
  clearRow(machine, kPromptRow);
  clearRow(machine, kHelpRow);
  printIn(machine, kPromptRow, 2, kTitleColour, text);
}

// Y or N (Esc counts as no); keys typed before the question are thrown away.
bool answeredYes(Machine& machine, std::string_view question) {
  prompt(machine, question);
  machine.clearKeys();
  for (;;) {
    const std::string key = upperCase(machine.waitKey());
    if (key == "Y") return true;
    if (key == "N" || key == keys::kEsc) return false;
    machine.beep();
  }
}

// A name of letters and digits, typed after the prompt; empty when left with Esc.
std::string typedName(Machine& machine, std::string_view ask) {
  prompt(machine, ask);
  const int col = 2 + static_cast<int>(ask.size());
  std::string name;
  machine.clearKeys();
  for (;;) {
    // The blank after the underscore wipes the old underscore when Backspace makes the name one
    // shorter.
    printIn(machine, kPromptRow, col, kNameColour, name + "_ ");
    const std::string key = machine.waitKey();
    if (key == keys::kEsc) return {};
    // Return on an empty name falls through to the beep, so an empty result can only mean Esc.
    if (key == keys::kReturn && !name.empty()) return name;
    if (key == keys::kBackspace && !name.empty()) {
      name.pop_back();
    } else if (key.size() == 1 && std::isalnum(static_cast<unsigned char>(key[0])) &&
               name.size() < kMostNameLength) {
      name += upperCase(key);
    } else {
      machine.beep();
    }
  }
}

// The child of the next key; nullptr for a key that names none.
const Child* pickedChild(Machine& machine, const std::vector<Child>& children,
                         std::string_view question) {
  // The pointer returned points into `children`, so it is good only while that list is alive and
  // unchanged. A wrong key is not asked for again: the caller gives up and the list is drawn anew.
  if (children.empty()) return nullptr;
  prompt(machine, question);
  machine.clearKeys();
  const int at = childOfKey(machine.waitKey(), children.size());
  return at < 0 ? nullptr : &children[static_cast<std::size_t>(at)];
}

// The disks of the child at the machine follow them when a change moved them.
void followMove(Machine& machine, ChildChange& change) {
  if (!change.playing_here_moved) return;
  machine.useDiskRoot(*change.playing_here_moved);
  // A lock comes along only when the data root's own pair moved, as that needs a new lock file. A
  // renamed folder carries its lock file with it, and the lock already held goes on.
  if (change.playing_here_lock.held()) machine.holdDiskLock(std::move(change.playing_here_lock));
}

std::string addOne(const ListScreen& screen, std::size_t count) {
  if (count >= kChildKeys.size()) return "NO ROOM FOR MORE CHILDREN";
  const std::string name = typedName(screen.machine, "NEW CHILD'S NAME: ");
  if (name.empty()) return {};
  ChildChange change = addChild(screen.data_root, name, screen.playingHere());
  // Done before looking at `ok`: addChild may move the first child's disks and then fail to make
  // the new folder, and the machine must follow them even so.
  followMove(screen.machine, change);
  return change.ok ? change.child.name + " IS ADDED" : change.error;
}

// Needs no followMove, because removeChild refuses the child whose disks are open here. The second
// question throws away waiting keys, so a Y pressed twice in haste does not answer both.
std::string removeOne(const ListScreen& screen, const std::vector<Child>& children) {
  Machine& machine = screen.machine;
  const Child* child = pickedChild(machine, children, "PRESS THE KEY OF THE CHILD TO REMOVE");
  if (child == nullptr) return {};
  if (!answeredYes(machine, "REMOVE " + child->name + "? (Y/N)")) return {};
  if (!answeredYes(machine, "REALLY REMOVE " + child->name + "? (Y/N)")) return {};
  const ChildChange change = removeChild(screen.data_root, *child, screen.playingHere());
  return change.ok ? child->name + " IS PUT AWAY" : change.error;
}

// Changes the folder's name and not the name kept on the disks, so the list may go on showing the
// old name; the message therefore gives the folder.
std::string renameOne(const ListScreen& screen, const std::vector<Child>& children) {
  Machine& machine = screen.machine;
  const Child* child = pickedChild(machine, children, "PRESS THE KEY OF THE CHILD TO RENAME");
  if (child == nullptr) return {};
  const std::string name = typedName(machine, "NEW FOLDER NAME: ");
  if (name.empty()) return {};
  ChildChange change = renameChildFolder(screen.data_root, *child, name, screen.playingHere());
  followMove(machine, change);
  return change.ok ? "THE FOLDER IS NOW " + change.child.folder.filename().string() : change.error;
}

}  // namespace

std::optional<Child> childListScreen(Machine& machine, ChildListUse use) {
  const ListScreen screen{machine, use, machine.dataRoot()};
  std::string message;
  for (;;) {
    // Read again on every pass, so the keys match the folders as they are after a change,
    // including one made by another program.
    const std::vector<Child> children = listChildren(screen.data_root);
    drawScreen(screen, children, message);
    // Cleared once drawn, so a message lasts until the next key.
    message.clear();
    machine.clearKeys();
    const std::string key = machine.waitKey();
    if (key == keys::kEsc) return std::nullopt;
    if (key == "+" || key == "=") {
      message = addOne(screen, children.size());
    } else if (key == "-" || key == "_") {
      // The helpers get the same list that was drawn, so a key picks the child shown beside it.
      message = removeOne(screen, children);
    } else if (use == ChildListUse::Manage && (key == "R" || key == "r")) {
      message = renameOne(screen, children);
    } else if (const int at = childOfKey(key, children.size());
               at >= 0 && use == ChildListUse::Choose) {
      return children[static_cast<std::size_t>(at)];
    } else {
      machine.beep();
    }
  }
}

namespace {

// The keys of a screen that waits for a child's disks: R or Return tries again, and so does
// the wait by itself every few seconds; `not_yet` is told when a try finds them closed still.
BusyChoice waitForDisks(Machine& machine, const std::string& not_yet,
                        const std::function<bool()>& try_again) {
  printIn(machine, 15, 9, kHelpColour, "R    TRY AGAIN NOW");
  printIn(machine, 16, 9, kHelpColour, "C    CHOOSE ANOTHER CHILD");
  printIn(machine, 17, 9, kHelpColour, "ESC  LEAVE");
  machine.clearKeys();
  for (;;) {
    const std::string key = upperCase(machine.waitKeyFor(kRetryMs));
    // An empty key means the wait ran out. That try is silent when it fails; only a try asked for
    // with R or Return shows `not_yet` and beeps.
    if (key.empty() || key == "R" || key == keys::kReturn) {
      if (try_again()) return BusyChoice::Free;
      if (key.empty()) continue;
      machine.color(kNameColour);
      clearRow(machine, kMessageRow);
      printCentred(machine, kMessageRow, kMessageColour, not_yet);
      machine.beep();
    } else if (key == "C") {
      return BusyChoice::ChooseAnother;
    } else if (key == keys::kEsc) {
      return BusyChoice::Leave;
    } else {
      machine.beep();
    }
  }
}

void startWaitScreen(Machine& machine) {
  machine.textScreen(40);
  machine.cursorOff();
  machine.color(kNameColour, kBackground, kBackground);
  machine.cls();
}

}  // namespace

BusyChoice childBusyScreen(Machine& machine, std::string_view name,
                           const std::function<bool()>& try_again) {
  startWaitScreen(machine);
  // With a name of 8 letters this text is 49 long and takes rows 7 and 8.
  printMessage(machine, 7, 3, kTitleColour, playingElsewhere(name));
  printCentred(machine, 11, kNameColour, "WHEN " + upperCase(name) + " STOPS THERE,");
  printCentred(machine, 12, kNameColour, "THE DISKS OPEN HERE BY THEMSELVES.");
  return waitForDisks(machine, "NOT YET: " + upperCase(name) + " STILL PLAYS.", try_again);
}

// For a lock that cannot be taken because of its file, not because another program holds it. The
// fault may fill rows 7 to 9, just above the fixed text, and the same retries go on, so the disks
// open once try_again succeeds.
BusyChoice childLockFaultScreen(Machine& machine, std::string_view fault,
                                const std::function<bool()>& try_again) {
  startWaitScreen(machine);
  printMessage(machine, 7, 3, kTitleColour, fault);
  printCentred(machine, 10, kNameColour, "THE DISKS STAY CLOSED, SO THAT");
  printCentred(machine, 11, kNameColour, "NO TWO COMPUTERS PLAY THEM AT ONCE.");
  printCentred(machine, 12, kNameColour, "A TEACHER CAN MEND IT.");
  return waitForDisks(machine, "NOT YET: IT IS AS IT WAS.", try_again);
}

}  // namespace calc
