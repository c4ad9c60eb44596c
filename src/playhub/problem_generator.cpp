/*
 * Turns the right and miss counts of one operation into a list of facts with running weights,
 * draws from it at random and words each fact as a question. The constructor fills the list, from
 * the practice focus or else from the level, and seeds the random generator, so draws follow it. A
 * draw finds its entry by bisection, picks the form and reads the numbers back out of the fact's
 * text. Missed problems wait in a second list and join the draws once admitted.
 */
#include "playhub/problem_generator.h"

#include <algorithm>
#include <cmath>

#include "platform/numtext.h"

namespace calc::playhub {

namespace {

constexpr int kSeedModulus = 30000;
// Draws of a never-asked fact before giving up on the weights; with weights from a child's
// answers one in a thousand of them is still far more than enough.
constexpr int kMostDraws = 1000;

double cellWeight(const FactStats& stats, int i, int j) {
  const double right = stats.right[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
  const double miss = stats.miss[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
  const double total = right + miss;
  return total > 0 ? miss / total : 0;
}

// Counted from 1, so " 12 / 3" gives 5. The search skips the first character, which cannot be the
// sign between the numbers.
int signPosition(const std::string& text) {
  return static_cast<int>(text.find_first_of("+-X/", 1)) + 1;
}

int correctAnswer(Operation op, int a, int b) {
  switch (op) {
    case Operation::Add:
      return a + b;
    case Operation::Subtract:
      return a - b;
    case Operation::Multiply:
      return a * b;
    case Operation::Divide:
      return b == 0 ? 0 : a / b;
  }
  return 0;
}

}  // namespace

// Subtraction and division are built backwards so that the answer is `second`: 3 and 4 give " 7 -
// 3" and " 12 / 3", without negative results or remainders.
std::string FactList::factText(Operation op, int first, int second) {
  switch (op) {
    case Operation::Add:
      return numText(first) + " +" + numText(second);
    case Operation::Subtract:
      return numText(first + second) + " -" + numText(first);
    case Operation::Multiply:
      return numText(first) + " X" + numText(second);
    case Operation::Divide:
      return numText(first * second) + " /" + numText(first);
  }
  return {};
}

void FactList::buildFocused(const FactStats& stats, const OperationFocus& focus) {
  double sum = 0;
  for (int i = 0; i < 10; ++i) {
    for (int j = 0; j < 10; ++j) {
      if (op_ == Operation::Divide && i == 0) continue;
      if (!focus.includes(i, j)) continue;
      sum += cellWeight(stats, i, j);
      entries_.push_back(FactEntry{factText(op_, i, j), i, j, 0});
    }
  }
  const double count = static_cast<double>(entries_.size());
  double p = 0;
  // Each share needs the finished sum, hence the second pass. An empty list skips it, so 1 / count
  // is not taken with a count of 0.
  for (FactEntry& entry : entries_) {
    p += sum > 0 ? cellWeight(stats, entry.first, entry.second) / sum : 1.0 / count;
    entry.cumulative = p;
  }
}

FactList::FactList(Machine& machine, CarryBlock& block, Operation op, const FactStats& stats,
                   const OperationFocus& focus)
    : op_(op) {
  if (!focus.allFacts()) buildFocused(stats, focus);
  // A focus that yields no entry leaves this false, and the list by level is built below instead.
  focused_ = !entries_.empty();
  const int level = std::clamp(stats.level, 1, 9);
  double sum = 0;
  double drawable_sum = 0;
  for (int i = 0; i <= level; ++i) {
    for (int j = 0; j < 10; ++j) {
      sum += cellWeight(stats, i, j);
      if (op != Operation::Divide || i > 0) drawable_sum += cellWeight(stats, i, j);
    }
  }
  const int count = (level + 1) * 10;
  // Without any weight that can be drawn, all facts are drawn alike (division keeps refusing
  // its first ten).
  const bool alike = drawable_sum <= 0;
  double p = 0;
  for (int i = 0; i <= level && !focused_; ++i) {
    for (int j = 0; j < 10; ++j) {
      p += alike ? 1.0 / count : cellWeight(stats, i, j) / sum;
      entries_.push_back(FactEntry{factText(op, i, j), i, j, p});
    }
  }
  long long seed = block.randomSeed;
  for (const auto& row : stats.right) {
    for (const double right : row) seed += static_cast<long long>(right);
  }
  // A sum of 30025 becomes 25. The remainder stays below 30000 and so fits the 16-bit seed.
  seed %= kSeedModulus;
  if (seed < 0) seed += kSeedModulus;
  block.randomSeed = static_cast<std::int16_t>(seed);
  machine.randomize(block.randomSeed);
}

// Returns an entry number counted from 1. Entry `low` is at or below r (0 stands for none), and
// `high` is above r or is the last entry, which catches rounding in the sums. With sums 0.25, 0.5,
// 0.75, 1 and r = 0.3 it tries 2, then 1, and returns 2. An entry without weight repeats the sum
// before it and is passed over.
int FactList::bisect(double r) const {
  int low = 0;
  int high = factCount();
  while (low + 1 < high) {
    const int middle = static_cast<int>(std::lround((low + high) / 2.0));
    if (entries_[static_cast<std::size_t>(middle - 1)].cumulative > r) {
      high = middle;
    } else {
      low = middle;
    }
  }
  return high;
}

void FactList::append(const Problem& problem) {
  appended_.push_back(problem);
  appended_.back().fact.appended = true;
}

// Without a focus, entries 1 to 10 of the division list have first number 0; a focused list has
// already left them out.
int FactList::firstAskable() const {
  return op_ == Operation::Divide && !focused_ ? 11 : 1;
}

Problem FactList::draw(Machine& machine, int problem_type) {
  for (int tries = 0; tries < kMostDraws; ++tries) {
    const double share = static_cast<double>(drawable_appended_) / factCount();
    const double r = machine.rnd() * (1 + share);
    // The part above 1 belongs to the admitted misses. With 40 facts and 4 misses r runs up to
    // 1.1, and 1.06 gives index 2. The miss returns in its old form, whatever `problem_type` says.
    if (r >= 1) {
      const auto k = static_cast<std::size_t>((r - 1) * factCount());
      return appended_[k < drawable_appended_ ? k : drawable_appended_ - 1];
    }
    const int entry = bisect(r);
    if (entry < firstAskable()) continue;
    const FactEntry& fact = entries_[static_cast<std::size_t>(entry - 1)];
    return withForm(op_, fact, chooseForm(machine, op_, fact, problem_type));
  }
  const int askable = factCount() - firstAskable() + 1;
  const int entry =
      firstAskable() + std::min(askable - 1, static_cast<int>(machine.rnd() * askable));
  const FactEntry& fact = entries_[static_cast<std::size_t>(entry - 1)];
  return withForm(op_, fact, chooseForm(machine, op_, fact, problem_type));
}

ProblemForm chooseForm(Machine& machine, Operation op, const FactEntry& fact, int problem_type) {
  bool operand = problem_type == 1 || (problem_type == 2 && machine.rnd() > 0.5);
  // The first number of the problem text: I, or I times J for division. With 0 there, any
  // second number would do, so the answer is asked instead.
  const int first_number = op == Operation::Divide ? fact.first * fact.second : fact.first;
  if ((op == Operation::Multiply || op == Operation::Divide) && first_number == 0) operand = false;
  return operand ? ProblemForm::MissingOperand : ProblemForm::MissingAnswer;
}

Problem FactList::withForm(Operation op, const FactEntry& fact, ProblemForm form) {
  Problem problem;
  problem.fact = fact;
  problem.form = form;
  const std::string& text = fact.text;
  // For " 12 / 3" p is 5, a is 12 and b is 3. The missing operand form is then " 12 / __ = 4",
  // with the second blank in cell 7, which is p + 2.
  const int p = signPosition(text);
  const int a = static_cast<int>(numValue(text.substr(0, static_cast<std::size_t>(p - 1))));
  const int b = static_cast<int>(numValue(text.substr(static_cast<std::size_t>(p))));
  const int value = correctAnswer(op, a, b);
  if (form == ProblemForm::MissingAnswer) {
    problem.shown = text + " =";
    problem.answer = value;
    // The longest question, such as " 81 / 9 =", fills cells 0 to 8, so a two-digit answer in
    // cells 10 and 11 stays clear of it.
    problem.answer_cell = 11;
  } else {
    problem.shown = text.substr(0, static_cast<std::size_t>(p - 1)) +
                    text[static_cast<std::size_t>(p - 1)] + " __ =" + numText(value);
    problem.answer = b;
    problem.answer_cell = p + 2;
  }
  return problem;
}

}  // namespace calc::playhub
