#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "shared/operations.h"

namespace calc {

// The fact sets a parent can pick for practice. Addition and subtraction have the strategy
// sets of adding (subtraction's are the inverse facts of the same cells); multiplication and
// division those of times tables. Every operation also has "one number's facts".
enum class FactSet {
  Doubles,      // 4 + 4
  NearDoubles,  // 4 + 5
  MakeTen,      // 3 + 7
  ZeroAndOne,   // 0 + 6, 1 + 6
  Nine,         // 9 + 6
  EasyTables,   // the 0s, 1s, 2s, 5s and 10s
  Squares,      // 7 X 7
  OtherTables,  // neither easy nor a square
};
inline constexpr std::size_t kFactSetCount = 8;

// The strategy sets of an operation, in the order the parent options list them.
std::basic_string_view<FactSet> factSetsOf(Operation op);
// True when cell (I, J) of the per-fact file (the fact I + J, (I + J) - I, I X J or
// (I times J) / I) belongs to the set.
bool cellInSet(FactSet set, int first, int second);
// The name FOCUS.DAT keeps a set under.
std::string_view factSetWord(FactSet set);

// What one operation practises: all facts, or the union of the ticked sets.
struct OperationFocus {
  std::array<bool, kFactSetCount> sets{};
  std::array<bool, 10> numbers{};  // the facts with that number as either of the cell's two
  bool allFacts() const;
  bool has(FactSet set) const { return sets[static_cast<std::size_t>(set)]; }
  void set(FactSet set, bool on) { sets[static_cast<std::size_t>(set)] = on; }
  bool includes(int first, int second) const;
};

struct PracticeFocus {
  std::array<OperationFocus, 4> ops{};
  OperationFocus& of(Operation op) { return ops[static_cast<std::size_t>(operationIndex(op))]; }
  const OperationFocus& of(Operation op) const {
    return ops[static_cast<std::size_t>(operationIndex(op))];
  }
};

// FOCUS.DAT: a text file of one line per operation, its sign and then the words of its sets
// ("+ DOUBLES MAKETEN", "X EASY N7", "- ALL"). A missing file, a missing line or a line of
// nothing known means all facts; unknown words are passed over.
inline constexpr std::string_view kFocusFileName = "FOCUS.DAT";
PracticeFocus readFocus(const Folder& disk);
// The same from the file's text.
PracticeFocus parseFocus(const std::string& text);
std::string focusText(const PracticeFocus& focus);
// An operation's words as its line keeps them after the sign: "ALL", "EASY N7".
std::string focusWords(const OperationFocus& chosen, Operation op);
bool writeFocus(Folder& disk, const PracticeFocus& focus);

}  // namespace calc
