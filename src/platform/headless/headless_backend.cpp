/*
 * Plays a script to the Machine in place of a keyboard, on a clock that moves when pass() is
 * called. A request for input first uses up text still being typed, then yields nothing while a
 * wait lasts, and after that runs script commands until one gives a key or starts a wait. The exit
 * status is 0 at the script's end, 1 for a failed expectation and 2 for a bad line or a picture
 * that cannot be written.
 */
#include "platform/headless/headless_backend.h"

#include <cmath>
#include <cstdio>
#include <iostream>

#include "platform/cp437.h"
#include "platform/machine.h"
#include "platform/png.h"

namespace calc {

HeadlessBackend::HeadlessBackend(Script& script, std::ostream& out, std::int64_t start_ms,
                                 const Date& start_date)
    : script_(script), out_(out), start_date_(start_date), now_ms_(start_ms) {}

void HeadlessBackend::printScreen(const Machine& machine) {
  out_ << "--- screen\n";
  for (int row = 1; row <= Screen::kRows; ++row) {
    out_ << cp437ToUtf8(machine.screen().rowText(row)) << '\n';
  }
  out_ << "---\n";
}

void HeadlessBackend::pumpInput(Machine& machine) {
  if (!typing_.empty()) {
    machine.pushKey(typing_.substr(0, 1));
    typing_.erase(0, 1);
    return;
  }
  if (now_ms_ < wait_until_ms_) return;
  using Kind = ScriptCommand::Kind;
  for (;;) {
    std::string error;
    const auto command = script_.next(error);
    if (!error.empty()) {
      std::cerr << "calculia: " << error << '\n';
      machine.endRun(2);
    }
    // The loop relies on endRun not returning, as the command is dereferenced right after this.
    if (!command) machine.endRun(0);
    switch (command->kind) {
      case Kind::Key:
        machine.pushKey(command->text);
        break;
      case Kind::Type:
        // The parser refuses an empty text, on which substr(1) would throw. For "abc" this call
        // gives "a", and the next two give "b" and "c".
        machine.pushKey(command->text.substr(0, 1));
        typing_ = command->text.substr(1);
        break;
      case Kind::Wait:
        wait_until_ms_ = now_ms_ + std::llround(command->seconds * 1000);
        break;
      case Kind::Screen:
        printScreen(machine);
        break;
      case Kind::Expect: {
        // Rows are searched one at a time, so a text that runs over from one row to the next is
        // not found.
        bool found = false;
        for (int row = 1; row <= Screen::kRows && !found; ++row) {
          found =
              cp437ToUtf8(machine.screen().rowText(row)).find(command->text) != std::string::npos;
        }
        if (!found) {
          out_ << "expect failed at script line " << command->line_number << ": " << command->text
               << '\n';
          printScreen(machine);
          // Needed here because endRun leaves before the flush at the end of the loop.
          out_.flush();
          machine.endRun(1);
        }
        break;
      }
      case Kind::Png:
        if (!writePng(machine.frame(), command->text)) {
          std::cerr << "calculia: script line " << command->line_number << ": cannot write "
                    << command->text << '\n';
          machine.endRun(2);
        }
        break;
      case Kind::TraceOn:
        machine.setTracing(true);
        break;
      case Kind::TraceOff:
        machine.setTracing(false);
        break;
      case Kind::Close:
        machine.endRunUnderActivity(0);
      case Kind::Quit:
        machine.endRun(0);
    }
    if (flush_) out_.flush();
    if (command->kind == Kind::Key || command->kind == Kind::Type || command->kind == Kind::Wait) {
      return;
    }
  }
}

std::int64_t parseClock(const std::string& text) {
  int h = 0;
  int m = 0;
  int s = 0;
  char extra = 0;
  // The length test refuses "9:30:00", and the sign tests are for "-1:00:00", which has eight
  // characters and scans as three numbers. "09:30:00" gives 34200000.
  if (text.size() != 8 || std::sscanf(text.c_str(), "%2d:%2d:%2d%c", &h, &m, &s, &extra) != 3 ||
      h > 23 || m > 59 || s > 59 || h < 0 || m < 0 || s < 0) {
    return -1;
  }
  return ((h * 60 + m) * 60 + s) * 1000LL;
}

}  // namespace calc
