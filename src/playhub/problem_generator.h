#pragma once

#include <string>
#include <vector>

#include "platform/machine.h"
#include "shared/carry_block.h"
#include "shared/data_files.h"
#include "shared/focus_file.h"
#include "shared/operations.h"

namespace calc::playhub {

enum class ProblemForm { MissingAnswer, MissingOperand };

// One fact of the list: its problem text (" 3 + 4", " 12 / 3"), the cell (I, J) it belongs to
// and the cumulative weight P of the draw.
struct FactEntry {
  std::string text;
  int first = 0;   // I
  int second = 0;  // J
  double cumulative = 0;
  bool appended = false;  // a copy of a missed fact, added after the first (M + 1) * 10
};

// A fact as it is asked: the text drawn, the correct answer and where the answer goes.
struct Problem {
  FactEntry fact;
  ProblemForm form = ProblemForm::MissingAnswer;
  std::string shown;
  int answer = 0;
  // Cell of the answer's rightmost digit, counted from 0 in the drawn text.
  int answer_cell = 0;
};

// The facts of one operation up to the problem level, weighted by how often each was missed.
//
// Weights: a cell's weight is miss / (right + miss), 0 when both counts are 0. When no cell up
// to the level carries weight (for division: no cell with a first number above 0), every fact
// weighs alike. The seed sum is taken modulo 30000, the range of the seed.
//
// Division draws again when it draws a fact with first number 0; when the weight sits almost
// all on those, a bounded number of draws falls back to every askable fact alike.
//
// Missed facts are appended; once a set is over (`admitAppended`) each appended entry is drawn
// as often as an average fact of the list.
//
// A practice focus other than all facts makes the list of the chosen facts of the whole table
// (the problem level does not cut it), weighted by their misses as above (alike when none of
// them carries weight), however few they are; division leaves out its first number 0 there.
class FactList {
 public:
  // Reads nothing: builds from the counts given and seeds the random generator.
  FactList(Machine& machine, CarryBlock& block, Operation op, const FactStats& stats,
           const OperationFocus& focus = {});

  Problem draw(Machine& machine, int problem_type);
  // The same fact asked again in the same form.
  void append(const Problem& problem);
  // Makes the entries appended so far drawable.
  void admitAppended() { drawable_appended_ = appended_.size(); }

  int factCount() const { return static_cast<int>(entries_.size()); }
  const std::vector<FactEntry>& entries() const { return entries_; }
  const std::vector<Problem>& appended() const { return appended_; }

  static std::string factText(Operation op, int first, int second);
  static Problem withForm(Operation op, const FactEntry& fact, ProblemForm form);

 private:
  void buildFocused(const FactStats& stats, const OperationFocus& focus);
  int bisect(double r) const;
  int firstAskable() const;

  Operation op_ = Operation::Add;
  std::vector<FactEntry> entries_;
  std::vector<Problem> appended_;
  std::size_t drawable_appended_ = 0;
  bool focused_ = false;
};

// The problem form chosen by the parent: 1 missing operand, 2 mixed, anything else missing answer.
ProblemForm chooseForm(Machine& machine, Operation op, const FactEntry& fact, int problem_type);

}  // namespace calc::playhub
