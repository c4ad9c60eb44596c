// The facts of one operation from the one the child misses most to the one missed least, on the
// screen and, when wanted, on the printer.
#include <algorithm>
#include <string>

#include "parents/options.h"
#include "parents/ordered_facts.h"
#include "parents/printing.h"
#include "parents/screen_routines.h"
#include "platform/numtext.h"

namespace calc::parents {

namespace {

constexpr int kShownFacts = 40;
constexpr std::size_t kPageWidth = 80;

// A text wider than the page gets no indent; without std::min the unsigned subtraction would wrap.
// A text of 60 characters gets 10 blanks.
std::string centredOnPage(const std::string& text) {
  return std::string((kPageWidth - std::min(kPageWidth, text.size())) / 2, ' ') + text;
}

void showList(Machine& machine, const std::vector<RankedFact>& facts) {
  machine.cls();
  // The list can hold fewer than 40 facts, as it stops at the child's problem level, so both
  // limits are tested.
  for (int i = 1; i <= kShownFacts && i <= static_cast<int>(facts.size()); ++i) {
    // numText() puts a blank before the number, so the last two characters are " 5" or "40" and
    // the facts line up.
    const std::string number = numText(i);
    // Entry 20 is on row 20, column 1; entry 21 starts again on row 1, column 21.
    machine.printAt((i - 1) % 20 + 1, i <= 20 ? 1 : 21,
                    number.substr(number.size() - 2) + facts[static_cast<std::size_t>(i - 1)].text);
  }
}

void printList(Machine& machine, const CarryBlock& block, const std::string& sign,
               const std::vector<RankedFact>& facts, int n) {
  const PrinterMessages messages;
  printerCheck(machine, messages);
  PrintJob job(machine, messages);
  job.emptyLines(5);
  job.line(centredOnPage(block.childName + "'S LIST OF " + sign + " PROBLEMS"));
  job.emptyLines(1);
  job.line(centredOnPage("LISTED FROM HARDEST TO EASIEST FOR " + block.childName));
  job.emptyLines(3);
  for (const std::string& row : printedRows(facts, n)) job.line(row);
  job.finish();
}

}  // namespace

void orderedList(Machine& machine, CarryBlock& block) {
  machine.cls();
  machine.printAt(5, 1, "WHICH OPERATION?  (+,-,X,/)");
  const std::string sign = operationKey(machine);
  // Left in the carry block, where masteryPicture() looks for the sign to open with.
  block.operation = sign;
  const Operation op = operationOf(sign);
  machine.printAt(10, 1, "DO YOU WANT THE " + sign + " PROBLEMS");
  machine.printAt(11, 1, "SENT TO THE PRINTER?");
  std::string key;
  while (!keyIn(key, "YyNn")) key = readKey(machine);
  // The answer is kept for later: the list is sorted and shown first, then printed.
  const bool to_printer = keyIn(key, "Yy");

  const FactStats stats = readFactStats(machine.disk(), op);
  machine.cls();
  machine.printLine("SORTING " + sign + " PROBLEMS ...");
  machine.printLine("HARDEST TO EASIEST FOR " + block.childName);
  const std::vector<RankedFact> facts = hardestFirst(stats, op);
  // One dot a pass of the sort, as the parent waits.
  machine.print(std::string(facts.size(), '.'));
  // Clears the progress lines before it draws.
  showList(machine, facts);
  if (to_printer) printList(machine, block, sign, facts, listLength(op));
  machine.printAt(25, 1, "TOUCH ANY KEY TO CONTINUE.");
  machine.locate(22, 1);
  waitAnyKey(machine);
  // Chaining ends the option here, as the [[noreturn]] in options.h promises.
  machine.chainTo("PARENTS");
}

}  // namespace calc::parents
