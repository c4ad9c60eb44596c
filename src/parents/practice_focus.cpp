// Beyond the numbered options: which facts Problems and the Car Race give, per operation. The
// choice is kept in FOCUS.DAT; every other file stays as it is.
#include <cctype>
#include <string>
#include <string_view>

#include "parents/options.h"
#include "parents/screen_routines.h"
#include "platform/keys.h"
#include "shared/focus_file.h"

namespace calc::parents {

namespace {

// ALL FACTS takes this row and the sets follow from row 7. The heading for the numbers is at
// kNumbersRow - 2 = 13, so at most six sets fit between them.
constexpr int kFirstSetRow = 6;
constexpr int kNumbersRow = 15;
// The sets take the letters after this one in the order of factSetsOf: B is index 0, C is index 1.
// focusScreen and toggle both count from here.
constexpr char kAllFactsKey = 'A';

std::string_view setLabel(Operation op, FactSet set) {
  const bool adding = op == Operation::Add;
  switch (set) {
    case FactSet::Doubles:
      return adding ? "DOUBLES (4+4)" : "DOUBLES (8-4)";
    case FactSet::NearDoubles:
      return adding ? "NEAR DOUBLES (4+5)" : "NEAR DOUBLES (9-4)";
    case FactSet::MakeTen:
      return adding ? "MAKE TEN (3+7)" : "FROM TEN (10-3)";
    // Subtraction's sets are the cells of adding's: 8 - 7 leaves 1 as 8 - 1 takes 1 away.
    case FactSet::ZeroAndOne:
      return adding ? "PLUS 0 AND 1" : "MINUS 0 OR 1, OR 0 OR 1 LEFT";
    case FactSet::Nine:
      return adding ? "PLUS 9" : "MINUS 9, OR 9 LEFT";
    case FactSet::EasyTables:
      return "0S, 1S, 2S, 5S, 10S";
    case FactSet::Squares:
      return op == Operation::Multiply ? "SQUARES (7X7)" : "SQUARES (49/7)";
    case FactSet::OtherTables:
      return "ALL THE OTHERS";
  }
  return "";
}

// Visits each cell of the ten by ten table once, so a fact that belongs to two ticked sets, such
// as 9 + 9, is counted once. Division starts at row 1, which leaves 90 cells at most.
int chosenCount(Operation op, const OperationFocus& focus) {
  int count = 0;
  for (int i = op == Operation::Divide ? 1 : 0; i < 10; ++i) {
    for (int j = 0; j < 10; ++j) count += focus.includes(i, j);
  }
  return count;
}

// Both forms are three characters wide, which keeps the labels after them in line.
std::string tick(bool on) {
  return on ? "[X]" : "[ ]";
}

void focusScreen(Machine& machine, const CarryBlock& block, Operation op,
                 const OperationFocus& focus) {
  machine.cls();
  setColour(machine, block, 14);
  centredLine(machine, 2, "PRACTICE FOCUS FOR " + storedSign(op) + " FACTS");
  setColour(machine, block, 15);
  machine.printAt(kFirstSetRow, 4,
                  std::string(1, kAllFactsKey) + " " + tick(focus.allFacts()) + " ALL FACTS");
  // Raised before use in the loop, so the first set shows B. toggle undoes this with c - 'A' - 1
  // and must walk the same list in the same order.
  char key = kAllFactsKey;
  int row = kFirstSetRow + 1;
  for (const FactSet set : factSetsOf(op)) {
    machine.printAt(
        row++, 4,
        std::string(1, ++key) + " " + tick(focus.has(set)) + " " + std::string(setLabel(op, set)));
  }
  machine.printAt(kNumbersRow - 2, 4, "ONE NUMBER'S FACTS (KEYS 0-9):");
  std::string digits;
  std::string marks;
  // Each number takes three characters in both strings, so a mark falls under its digit: for 4
  // both are in column 6 + 3 * 4 + 1 = 19.
  for (int n = 0; n < 10; ++n) {
    digits += " " + std::to_string(n) + " ";
    marks += focus.numbers[static_cast<std::size_t>(n)] ? " X " : "   ";
  }
  machine.printAt(kNumbersRow, 6, digits);
  machine.printAt(kNumbersRow + 1, 6, marks);
  machine.printAt(18, 4,
                  focus.allFacts() ? std::string("EVERY FACT UP TO THE PROBLEM LEVEL")
                                   : "FACTS CHOSEN: " + std::to_string(chosenCount(op, focus)));
  // A focus draws from the whole table.
  if (!focus.allFacts()) machine.printAt(19, 4, "THE PROBLEM LEVEL IS SET ASIDE");
  setColour(machine, block, 10);
  centredLine(machine, 20, "A LETTER OR DIGIT TICKS A SET");
  centredLine(machine, 21, "+ - X / ANOTHER OPERATION");
  setColour(machine, block, 14);
  centredLine(machine, 23, "RETURN TO SAVE   Esc TO LEAVE UNCHANGED");
  setColour(machine, block, 15);
}

// A letter or digit ticks or unticks a set; "all facts" unticks every other.
bool toggle(Operation op, OperationFocus& focus, const std::string& key) {
  // Returns whether the key meant anything. The caller can ignore that, since it redraws the
  // screen after every key that does not leave.
  if (key.size() != 1) return false;
  // The cast to unsigned char matters because toupper is undefined for negative values, which a
  // plain char above 127 may have.
  const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(key.front())));
  if (c >= '0' && c <= '9') {
    bool& on = focus.numbers[static_cast<std::size_t>(c - '0')];
    on = !on;
    return true;
  }
  if (c == kAllFactsKey) {
    // Replacing the whole object clears the number ticks together with the sets.
    focus = OperationFocus{};
    return true;
  }
  const auto sets = factSetsOf(op);
  // For 'C' this is 67 - 65 - 1 = 1, the second set. A character up to 'A' wraps round to a huge
  // index; the test below turns it away before the list is read.
  const auto index = static_cast<std::size_t>(c - kAllFactsKey - 1);
  if (c <= kAllFactsKey || index >= sets.size()) return false;
  focus.set(sets[index], !focus.has(sets[index]));
  return true;
}

}  // namespace

// Edits a copy of the choices for all operations in memory. Changing the operation keeps the ticks
// made so far, Return writes them all at once, and Esc drops them all. The page starts at the
// block's operation, or at addition when that text names none.
void practiceFocus(Machine& machine, CarryBlock& block) {
  PracticeFocus focus = readFocus(machine.disk());
  Operation op = isOperationText(block.operation) ? operationOf(block.operation) : Operation::Add;
  for (;;) {
    focusScreen(machine, block, op, focus.of(op));
    const std::string key = readKey(machine);
    if (key == keys::kEsc) return;
    if (key == keys::kReturn) {
      writeFocus(machine.disk(), focus);
      return;
    }
    // Signs are tested before the sets, so X changes to multiplication and does not reach toggle
    // as a letter.
    if (const std::string sign = signOfKey(key); !sign.empty()) {
      op = operationOf(sign);
      continue;
    }
    toggle(op, focus.of(op), key);
  }
}

}  // namespace calc::parents
