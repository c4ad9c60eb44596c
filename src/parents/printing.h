#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"

namespace calc::parents {

// What the screen says while the printer is not ready: "CHECK THE PRINTER." and the line(s)
// that follow it at each place.
struct PrinterMessages {
  std::string first = "CHECK THE PRINTER.";
  std::vector<std::string> then = {"TOUCH ANY KEY WHEN CORRECTED."};
};

// Sends a line of one blank, which becomes the first line of the job that follows. When the
// printer is not ready the messages are printed at the
// cursor and a key is awaited, then it tries once more; a second failure goes back to the
// parent menu with nothing printed.
void printerCheck(Machine& machine, const PrinterMessages& messages);

// A job under way: every line and form feed waits for a printer that is not ready (the
// messages at rows 23 and 24 until a key; Esc gives the job up and goes back to the parent
// menu with what was printed so far), so nothing is lost.
class PrintJob {
 public:
  PrintJob(Machine& machine, PrinterMessages messages)
      : machine_(machine), messages_(std::move(messages)) {}
  ~PrintJob() { machine_.printer().endJob(); }
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  void line(std::string_view text);
  // A line the program sends as carriage returns only: an empty line on paper.
  void emptyLines(int count);
  void formFeed();
  // Saves the job. While it cannot be saved (a printer folder that takes no file) the parent
  // is told at rows 23 and 24; a key tries again, Esc gives the printout up.
  void finish();

 private:
  template <typename Send>
  void untilSent(Send send);
  // The two lines at rows 23 and 24 until a key, then the rows blank and the cursor back where
  // it was; true when the key was Esc.
  bool givesUp(std::string_view problem, std::string_view choice);

  Machine& machine_;
  PrinterMessages messages_;
};

}  // namespace calc::parents
