#include "funpack2/printing.h"

#include <string>
#include <vector>

#include "funpack2/puzzle_layout.h"
#include "platform/screen.h"
#include "shared/look.h"

namespace calc::funpack2 {

namespace {

constexpr std::size_t kMostCountDigits = 2;
const std::string kEsc = "\x1b";

// A whole number typed after the prompt: digits, Backspace, Return. Esc goes back to PARENTS
// without printing.
int readCount(Machine& machine) {
  const int row = machine.screen().cursorRow();
  const int col = machine.screen().cursorCol();
  std::string digits;
  machine.clearKeys();
  for (;;) {
    const std::string key = machine.waitKey();
    if (key == kEsc) machine.chainTo("PARENTS");
    if (key == "\r") return digits.empty() ? 0 : std::stoi(digits);
    if (key == "\b" && !digits.empty()) digits.pop_back();
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '9' && digits.size() < kMostCountDigits) {
      digits += key;
    }
    machine.printAt(row, col, digits + ' ');
    machine.locate(row, col + static_cast<int>(digits.size()));
  }
}

// The page as the printer gets it: a heading, then the screen's rows moved 20 columns in.
std::vector<std::string> pageOf(const Machine& machine, const std::string& child_name) {
  std::vector<std::string> lines(10);
  lines.push_back("A SECRET MESSAGE FOR " + child_name);
  lines.resize(lines.size() + 5);
  for (int row = 1; row <= Screen::kRows; ++row) {
    std::string line(20, ' ');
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
  if (machine.waitKey() == kEsc) machine.chainTo("PARENTS");
  clearRows(machine, 23, 24);
}

void printPage(Machine& machine, const std::vector<std::string>& lines) {
  Printer& printer = machine.printer();
  for (const std::string& line : lines) {
    while (!printer.printLine(line)) waitForPrinter(machine);
  }
  while (!printer.formFeed()) waitForPrinter(machine);
}

}  // namespace

void printMessages(Machine& machine, const CarryBlock& block, const ProblemTable& table,
                   MessageWalk& walk) {
  const Look look(machine, block);
  machine.cls();
  machine.printAt(10, 1, "HOW MANY?  ");
  const int count = readCount(machine);
  for (int i = 0; i < count; ++i) {
    const SecretMessage message = walk.next();
    std::vector<Problem> problems = drawProblems(message.answer, table, machine);
    drawCode(machine, look, message.answer, problems);
    drawProblemList(machine, look, problems);
    printPage(machine, pageOf(machine, block.childName));
  }
  // The listing is one job, begun by the parent options' printer check.
  machine.printer().endJob();
  machine.chainTo("PARENTS");
}

}  // namespace calc::funpack2
