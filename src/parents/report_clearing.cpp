/*
 * Asks until it gets Y or N, and on Y clears the totals and the report counters of all four
 * operations on the disk.
 */
#include "parents/options.h"
#include "parents/screen_routines.h"
#include "shared/data_files.h"
#include "shared/total_file.h"

namespace calc::parents {

void clearReportCard(Machine& machine, CarryBlock& block) {
  for (;;) {
    setColour(machine, block, 15, 1);
    machine.cls();
    machine.printAt(12, 5, "Clear the report card?(Y/N)");
    const std::string key = readKey(machine);
    if (keyIn(key, "Nn")) return;
    // Only Y reaches the clearing; N has returned with the disk untouched, and any other key beeps
    // and asks again.
    if (keyIn(key, "Yy")) break;
    machine.beep();
  }
  clearTotals(machine.disk());
  for (Operation op :
       {Operation::Add, Operation::Subtract, Operation::Multiply, Operation::Divide}) {
    clearReportCounters(machine.disk(), op);
  }
  machine.cls();
  machine.printAt(12, 5, "The report card has been cleared");
  machine.printAt(14, 5, "Press any key to continue");
  machine.waitKey();
  machine.cls();
}

}  // namespace calc::parents
