/*
 * Draws the test pad's 40-column text pages and puts its notes, questions and print jobs to the
 * user. Notes and questions blank their rows again after the key, so callers must keep lasting
 * text off them. Each print step is repeated until it succeeds or Esc ends the job.
 */
#include "testpad/pad_screen.h"

#include "platform/keys.h"
#include "shared/fractions/keys.h"

namespace calc::testpad {

namespace {

template <typename Output>
bool whenPrinterReady(Machine& machine, Output output) {
  // A failed step is simply tried again, so output must be a call that can be repeated.
  while (!output()) {
    rowText(machine, 25, "PRINTER NOT READY: A KEY TO TRY AGAIN");
    const std::string key = freshKey(machine);
    rowText(machine, 25, "");
    if (key == keys::kEsc) return false;
  }
  return true;
}

}  // namespace

void newPage(Machine& machine, const FractionCarryBlock& block, std::string_view title) {
  machine.textScreen(kColumns);
  machine.cursorOff();
  machine.color(block.colourOf[14], block.colourOf[1], block.colourOf[9]);
  machine.cls();
  // A title of 13 characters starts at 20 - 6 = 14 and ends at column 26.
  machine.printAt(1, 20 - static_cast<int>(title.size()) / 2, title);
}

void rowText(Machine& machine, int row, std::string_view text) {
  // Longer text is cut to 39 characters; shorter text is padded to cover what stood there.
  std::string line(text.substr(0, kColumns - 1));
  line.resize(kColumns - 1, ' ');
  machine.printAt(row, 1, line);
}

void tell(Machine& machine, int row, std::string_view note) {
  rowText(machine, row, note);
  rowText(machine, row + 1, " PRESS ANY KEY");
  freshKey(machine);
  rowText(machine, row, "");
  rowText(machine, row + 1, "");
}

bool askYes(Machine& machine, std::string_view question) {
  rowText(machine, 24, question);
  for (;;) {
    const char key = freshKeyChar(machine);
    if (key == 'y' || key == 'Y' || key == 'n' || key == 'N' || key == keys::kEsc[0]) {
      rowText(machine, 24, "");
      return key == 'y' || key == 'Y';
    }
  }
}

bool printJob(Machine& machine, const std::vector<std::string>& lines) {
  Printer& printer = machine.printer();
  for (const std::string& line : lines) {
    if (!whenPrinterReady(machine, [&] { return printer.printLine(line); })) {
      // Giving up ends the job too.
      printer.endJob();
      return false;
    }
  }
  const bool fed = whenPrinterReady(machine, [&] { return printer.formFeed(); });
  printer.endJob();
  return fed;
}

}  // namespace calc::testpad
