/*
 * Runs the secret message activity: it prepares the screen, builds the problem table for the
 * chosen operation, then plays one message after another from the walk. For a parent's print
 * request it skips the notice and calls printMessages first. The table and the walk are made once
 * and shared by all messages.
 */
#include "funpack2/funpack2.h"

#include <string>

#include "funpack2/message_walk.h"
#include "funpack2/printing.h"
#include "funpack2/problem_table.h"
#include "funpack2/secret_message.h"
#include "shared/look.h"
#include "shared/message_files.h"
#include "shared/operations.h"

namespace calc::funpack2 {

namespace {

char signOf(const std::string& operation) {
  switch (operationOf(operation)) {
    case Operation::Subtract:
      return '-';
    case Operation::Multiply:
      return 'X';
    case Operation::Divide:
      return kDivisionSign;
    case Operation::Add:
      break;
  }
  return '+';
}

// Seconds plus 60 times minutes, read from fixed places in the time text: "10:02:05" gives 5 + 60
// * 2 = 125. The hour plays no part.
int clockSeed(const Machine& machine) {
  const std::string time = machine.timeText();
  const auto two = [&](std::size_t at) { return (time[at] - '0') * 10 + (time[at + 1] - '0'); };
  return two(6) + 60 * two(3);
}

}  // namespace

void run(Machine& machine, CarryBlock& block) {
  const int categories = readMessageCategories(machine.disk());
  // Changed in the block itself, so code that gets the block later sees this sign too.
  if (block.operation == "/") block.operation = std::string(1, kDivisionSign);
  const Look look(machine, block);
  if (look.colourMode()) {
    machine.textScreen(40);
    look.colour(9, 1, 12);
  } else {
    machine.graphicsScreen();
  }
  machine.cls();
  const bool printing = block.parentRequest == 1;
  if (!printing) machine.printAt(10, 6, "I AM GETTING A MESSAGE READY");
  // Subtraction's table takes its draws before the seed is set.
  const ProblemTable table = buildProblemTable(signOf(block.operation), machine);
  machine.randomize(clockSeed(machine));
  MessageWalk walk(machine, categories, block.childName, printing);
  if (printing) printMessages(machine, block, table, walk);
  // Has no end of its own; leaving is up to the calls inside it.
  for (;;) playMessage(machine, block, table, walk.next());
}

}  // namespace calc::funpack2
