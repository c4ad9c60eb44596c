/*
 * Wraps the printer so that a refused line is tried again until it is taken or the parent gives
 * up. Lines and form feeds go through one retry loop, which leaves for the parent menu on Esc;
 * saving has its own loop, which returns to the caller either way.
 */
#include "parents/printing.h"

#include "parents/screen_routines.h"
#include "platform/keys.h"

namespace calc::parents {

void printerCheck(Machine& machine, const PrinterMessages& messages) {
  for (int retries = 0;; ++retries) {
    if (machine.printer().checkLine()) return;
    if (retries > 0) machine.chainTo("PARENTS");
    machine.printLine(messages.first);
    for (const std::string& line : messages.then) machine.printLine(line);
    waitAnyKey(machine);
  }
}

template <typename Send>
void PrintJob::untilSent(Send send) {
  while (!send()) {
    if (givesUp(messages_.first, messages_.then.empty() ? std::string() : messages_.then.front())) {
      // Ends the job before the hand-over, so that the lines already sent are kept.
      machine_.printer().endJob();
      machine_.chainTo("PARENTS");
    }
  }
}

void PrintJob::finish() {
  while (!machine_.printer().endJob()) {
    if (givesUp("THE PRINTOUT COULD NOT BE SAVED.", "ANY KEY TRIES AGAIN, Esc GIVES IT UP.")) {
      machine_.printer().giveUpUnsaved();
      return;
    }
  }
}

bool PrintJob::givesUp(std::string_view problem, std::string_view choice) {
  // Declared first so that it outlives the blanking of both rows; the cursor goes back only when
  // the function returns.
  const CursorSave cursor(machine_);
  machine_.printAt(23, 1, problem);
  machine_.printAt(24, 1, choice);
  const bool give_up = readKey(machine_) == keys::kEsc;
  machine_.printAt(23, 1, std::string(40, ' '));
  machine_.printAt(24, 1, std::string(39, ' '));
  return give_up;
}

void PrintJob::line(std::string_view text) {
  untilSent([&] { return machine_.printer().printLine(text); });
}

void PrintJob::emptyLines(int count) {
  for (int i = 0; i < count; ++i) line("");
}

void PrintJob::formFeed() {
  untilSent([&] { return machine_.printer().formFeed(); });
}

}  // namespace calc::parents
