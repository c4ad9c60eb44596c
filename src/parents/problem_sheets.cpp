// Sheets of every one-digit fact of an operation in a scrambled order, to work on paper.
#include <array>
#include <numeric>
#include <string>

#include "parents/fact_texts.h"
#include "parents/input_line.h"
#include "parents/options.h"
#include "parents/printing.h"
#include "parents/screen_routines.h"
#include "platform/keys.h"

namespace calc::parents {

namespace {

constexpr std::size_t kLineWidth = 80;  // five problems
constexpr int kMostSheets = 99;         // enough for any trip; a slip of the keys prints no ream

class ProblemSheets {
 public:
  ProblemSheets(Machine& machine, CarryBlock& block)
      : machine_(machine), block_(block), kept_operation_(block.operation) {}

  [[noreturn]] void run() {
    machine_.cls();
    printerCheck(machine_, messages_);
    std::iota(order_.begin(), order_.end(), 0);
    machine_.cls();
    machine_.printAt(10, 1, "ENTER OPERATION (+,-,X,/)");
    block_.operation = signKey();
    machine_.cls();
    machine_.printAt(10, 6, "HOW MANY SHEETS OF " + block_.operation + " PROBLEMS?");
    const int sheets =
        readInteger(machine_, 12, 6, "(0 TO 99)", {0, kMostSheets}, [this] { stop(); });
    for (int sheet = 0; sheet < sheets; ++sheet) printSheet();
    job_.finish();
    leave();
  }

 private:
  // Esc asks whether to stop; any other key that names no operation is read again.
  std::string signKey() {
    for (;;) {
      const std::string key = readKey(machine_);
      if (key == keys::kEsc) stop();
      if (std::string sign = signOfKey(key); !sign.empty()) return sign;
    }
  }

  void stop() {
    stopQuestion(machine_, [this] { leave(); });
  }

  [[noreturn]] void leave() {
    block_.operation = kept_operation_;
    machine_.printer().dropCheckLines();  // no sheet, no line on paper
    machine_.chainTo("PARENTS");
  }

  // Problem 10t + u: "t + u", "(t + u) - u", "t X u", "(t x u) / u"; none for u = 0 in
  // division.
  std::string problemText(int index) const {
    const Operation op = operationOf(block_.operation);
    const int t = index / 10;
    const int u = index % 10;
    if (op == Operation::Divide && u == 0) return {};
    const bool second_is_u = op == Operation::Add || op == Operation::Multiply;
    return (second_is_u ? factText(op, t, u) : factText(op, u, t)) + " =" + std::string(7, ' ');
  }

  void printSheet() {
    const Operation op = operationOf(block_.operation);
    for (int i = 0; i < 5; ++i) job_.line(" ");
    job_.line("NAME      " + block_.childName);
    job_.emptyLines(1);
    job_.line(std::string("ALL") + (op == Operation::Divide ? " 90 " : " 100 ") + block_.operation +
              " PROBLEMS ... ALL SCRAMBLED UP!");
    job_.emptyLines(1);
    job_.line("STARTING TIME __________        ENDING TIME __________");
    job_.emptyLines(4);
    std::string line;
    for (int i = 99; i >= 0; --i) {
      const auto j = static_cast<std::size_t>(machine_.rnd() * (i + 1));
      std::swap(order_[j], order_[static_cast<std::size_t>(i)]);
      line += problemText(order_[static_cast<std::size_t>(i)]);
      if (line.size() >= kLineWidth) {
        job_.line(line);
        line.clear();
      }
    }
    job_.formFeed();
  }

  Machine& machine_;
  CarryBlock& block_;
  std::string kept_operation_;
  PrinterMessages messages_;
  PrintJob job_{machine_, messages_};  // from the printer check on, until the option ends
  std::array<int, 100> order_{};
};

}  // namespace

void problemSheets(Machine& machine, CarryBlock& block) {
  ProblemSheets(machine, block).run();
}

}  // namespace calc::parents
