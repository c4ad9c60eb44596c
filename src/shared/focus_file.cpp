/*
 * Keeps which facts are practised for each operation, as ticked sets and ticked numbers stored in
 * a text file. parseFocus turns the text into a PracticeFocus and focusText does the reverse, both
 * through factSetsOf and factSetWord, so a set missing from its operation's table is neither read
 * nor written. OperationFocus::includes then answers for one cell, and treats nothing ticked as
 * everything.
 */
#include "shared/focus_file.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace calc {

namespace {

constexpr FactSet kAddingSets[] = {FactSet::Doubles, FactSet::NearDoubles, FactSet::MakeTen,
                                   FactSet::ZeroAndOne, FactSet::Nine};
constexpr FactSet kTableSets[] = {FactSet::EasyTables, FactSet::Squares, FactSet::OtherTables};

// Indexed by the value of FactSet, so the words must stay in the order of the enum; they are also
// what saved files hold.
constexpr std::string_view kWords[kFactSetCount] = {"DOUBLES", "NEAR", "MAKETEN", "ZEROONE",
                                                    "NINE",    "EASY", "SQUARES", "OTHERS"};

// One-digit facts: 10 never appears as a number of the cells, so "the 10s" adds none.
bool easyNumber(int n) {
  return n == 0 || n == 1 || n == 2 || n == 5 || n == 10;
}

}  // namespace

std::basic_string_view<FactSet> factSetsOf(Operation op) {
  if (op == Operation::Add || op == Operation::Subtract) {
    // The view points at a constant array, so it stays valid after the return.
    return {kAddingSets, std::size(kAddingSets)};
  }
  return {kTableSets, std::size(kTableSets)};
}

bool cellInSet(FactSet set, int first, int second) {
  switch (set) {
    case FactSet::Doubles:
    case FactSet::Squares:
      return first == second;
    case FactSet::NearDoubles:
      return std::abs(first - second) == 1;
    case FactSet::MakeTen:
      return first + second == 10;
    case FactSet::ZeroAndOne:
      return first <= 1 || second <= 1;
    case FactSet::Nine:
      return first == 9 || second == 9;
    case FactSet::EasyTables:
      return easyNumber(first) || easyNumber(second);
    case FactSet::OtherTables:
      // What the easy tables and the squares leave over: 3 X 4 is here, 3 X 5 is easy, 3 X 3 is a
      // square.
      return !easyNumber(first) && !easyNumber(second) && first != second;
  }
  return false;
}

std::string_view factSetWord(FactSet set) {
  return kWords[static_cast<std::size_t>(set)];
}

bool OperationFocus::allFacts() const {
  return std::none_of(sets.begin(), sets.end(), [](bool on) { return on; }) &&
         std::none_of(numbers.begin(), numbers.end(), [](bool on) { return on; });
}

bool OperationFocus::includes(int first, int second) const {
  // Without this, an empty choice would match no cell and leave nothing to practise.
  if (allFacts()) return true;
  for (std::size_t s = 0; s < kFactSetCount; ++s) {
    if (sets[s] && cellInSet(static_cast<FactSet>(s), first, second)) return true;
  }
  for (int n = 0; n < 10; ++n) {
    if (numbers[static_cast<std::size_t>(n)] && (first == n || second == n)) return true;
  }
  return false;
}

PracticeFocus readFocus(const Folder& disk) {
  const std::optional<std::string> text = disk.read(kFocusFileName);
  return text ? parseFocus(*text) : PracticeFocus{};
}

PracticeFocus parseFocus(const std::string& text) {
  PracticeFocus focus;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string sign;
    // A blank line or one without a known sign changes nothing, and an operation no line sets
    // keeps all facts.
    if (!(words >> sign) || !isOperationText(sign)) continue;
    const Operation op = operationOf(sign);
    OperationFocus chosen;
    for (std::string word; words >> word;) {
      if (word.size() == 2 && word[0] == 'N' && word[1] >= '0' && word[1] <= '9') {
        chosen.numbers[static_cast<std::size_t>(word[1] - '0')] = true;
        continue;
      }
      for (const FactSet set : factSetsOf(op)) {
        // A word of the other group is passed over: DOUBLES on an X line sets nothing.
        if (word == factSetWord(set)) chosen.set(set, true);
      }
    }
    // Assigned whole, so a second line for the same operation replaces the first.
    focus.of(op) = chosen;
  }
  return focus;
}

std::string focusWords(const OperationFocus& chosen, Operation op) {
  std::string words;
  const auto add = [&](std::string_view word) {
    if (!words.empty()) words += ' ';
    words += word;
  };
  // parseFocus has no case for ALL: the word ticks nothing, and that reads back as all facts.
  if (chosen.allFacts()) add("ALL");
  for (const FactSet set : factSetsOf(op)) {
    if (chosen.has(set)) add(factSetWord(set));
  }
  for (int n = 0; n < 10; ++n) {
    if (chosen.numbers[static_cast<std::size_t>(n)]) add("N" + std::to_string(n));
  }
  return words;
}

std::string focusText(const PracticeFocus& focus) {
  std::string text;
  for (const Operation op :
       {Operation::Add, Operation::Subtract, Operation::Multiply, Operation::Divide}) {
    text += storedSign(op) + " " + focusWords(focus.of(op), op) + "\r\n";
  }
  return text;
}

bool writeFocus(Folder& disk, const PracticeFocus& focus) {
  return disk.write(kFocusFileName, focusText(focus));
}

}  // namespace calc
