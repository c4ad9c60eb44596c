#include "funpack2/printing.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "funpack2/personal_messages.h"
#include "funpack2/puzzle_layout.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "shared/look.h"

namespace calc::funpack2 {

namespace {

constexpr std::size_t kMostCountDigits = 2;

// A whole number typed after the prompt: digits, Backspace, Return. Esc goes back to PARENTS
// without printing.
int readCount(Machine& machine) {
  const int row = machine.cursorRow();
  const int col = machine.cursorCol();
  std::string digits;
  machine.clearKeys();
  for (;;) {
    const std::string key = machine.waitKey();
    if (key == keys::kEsc) machine.chainTo("PARENTS");
    if (key == keys::kReturn) return digits.empty() ? 0 : std::stoi(digits);
    if (key == keys::kBackspace && !digits.empty()) digits.pop_back();
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '9' && digits.size() < kMostCountDigits) {
      digits += key;
    }
    machine.printAt(row, col, digits + ' ');
    machine.locate(row, col + static_cast<int>(digits.size()));
  }
}

constexpr int kPageIndent = 20;
constexpr std::size_t kLinesAboveScreen = 16;

// The page as the printer gets it: a heading, then the screen's rows moved 20 columns in. A
// riddle or tip brings its question under the heading, centred over the screen as the child
// would see it, so the page carries the whole message.
std::vector<std::string> pageOf(const Machine& machine, const std::string& child_name,
                                const SecretMessage& message) {
  std::vector<std::string> lines(10);
  lines.push_back("A SECRET MESSAGE FOR " + child_name);
  lines.emplace_back();
  for (const std::string& question : message.question) {
    if (question.empty()) continue;
    const long col = std::max(1L, std::lround((41.0 - static_cast<double>(question.size())) / 2));
    lines.push_back(std::string(static_cast<std::size_t>(kPageIndent + col - 1), ' ') + question);
  }
  lines.resize(kLinesAboveScreen);
  for (int row = 1; row <= Screen::kRows; ++row) {
    std::string line(kPageIndent, ' ');
    for (int col = 1; col <= 40; ++col) {
      const int code = machine.charAt(row, col);
      line += code == 0 ? ' ' : static_cast<char>(code);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// A printer that is not ready is asked for again until it takes the line; Esc gives up and
// goes back to PARENTS with what was printed so far.
void waitForPrinter(Machine& machine) {
  machine.printAt(23, 1, "CHECK THE PRINTER.");
  machine.printAt(24, 1, "WHEN CORRECTED TOUCH ANY KEY.");
  machine.clearKeys();
  if (machine.waitKey() == keys::kEsc) machine.chainTo("PARENTS");
  clearRows(machine, 23, 24);
}

void printPage(Machine& machine, const std::vector<std::string>& lines) {
  Printer& printer = machine.printer();
  for (const std::string& line : lines) {
    while (!printer.printLine(line)) waitForPrinter(machine);
  }
  while (!printer.formFeed()) waitForPrinter(machine);
}

// The listing saved as one printout. While the printer folder takes no file the parent is told
// at rows 23-24 and the listing is kept: a key tries again, Esc gives it up.
void finishJob(Machine& machine) {
  while (!machine.printer().endJob()) {
    machine.printAt(23, 1, "THE PRINTOUT COULD NOT BE SAVED.");
    machine.printAt(24, 1, "ANY KEY TRIES AGAIN, Esc GIVES IT UP.");
    machine.clearKeys();
    const bool give_up = machine.waitKey() == keys::kEsc;
    clearRows(machine, 23, 24);
    if (give_up) {
      machine.printer().giveUpUnsaved();
      return;
    }
  }
}

// Said before the count is asked for: the parent asked for personal messages.
void tellNoPersonalMessages(Machine& machine) {
  machine.printAt(4, 1, "THIS DISKETTE HAS NO PERSONAL MESSAGES.");
  machine.printAt(5, 1, "OPTION 8 MAKES THEM.");
  machine.printAt(7, 1, "RIDDLES AND TIPS ARE PRINTED INSTEAD,");
  machine.printAt(8, 1, "EACH WITH ITS QUESTION.");
}

}  // namespace

void printMessages(Machine& machine, const CarryBlock& block, const ProblemTable& table,
                   MessageWalk& walk) {
  const Look look(machine, block);
  machine.cls();
  if (!hasPersonalMessages(machine.disk())) tellNoPersonalMessages(machine);
  machine.printAt(10, 1, "HOW MANY?  ");
  const int count = readCount(machine);
  for (int i = 0; i < count; ++i) {
    const SecretMessage message = walk.next();
    std::vector<Problem> problems = drawProblems(message.answer, table, machine);
    drawCode(machine, look, message.answer, problems);
    drawProblemList(machine, look, problems);
    printPage(machine, pageOf(machine, block.childName, message));
  }
  // The listing is one job, begun by the parent options' printer check.
  finishJob(machine);
  machine.chainTo("PARENTS");
}

}  // namespace calc::funpack2
