#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/fractions/answers.h"
#include "shared/fractions/hint_message.h"
#include "shared/fractions/topics.h"

namespace calc {

// The random helpers every fraction topic draws with, over a source of numbers in [0, 1).
class LessonRandom {
 public:
  explicit LessonRandom(std::function<double()> source) : source_(std::move(source)) {}
  // lo + whole part of (random x (hi - lo + 1)).
  int between(int lo, int hi) const;
  // The letter that names the variable of an equation.
  char letter() const;
  // A digit from positions n to 5 of "12357".
  int digitFrom(int n) const;
  // Mode 1 always true, 2 always false, above 2 true half the time.
  bool threeWay(int mode) const;

 private:
  std::function<double()> source_;
};

// What a problem asks, so that its answer can be worked out again from its numbers.
enum class ProblemKind {
  PieceCount,  // topic 1: the numerator or denominator of a cut bar
  ToMixed,     // first as a mixed number
  ToImproper,  // first (a mixed number) as an improper fraction
  Reduce,      // first in lowest terms
  Multiply,    // first x second
  Divide,      // first / second
  Add,         // first + second
  Subtract,    // first - second
  ToDecimal,   // first as a decimal
  DecimalToFraction,
  DecimalToPercent,
  PercentToDecimal,
  ToPercent,
  PercentToFraction,
  Equation,  // a, b, c and the form below
  Ratio,     // first = N / c
};

enum class EquationForm { Plus, Minus, Times, Over, TimesPlus };

// Which worked example lays a problem out on the grid, named after what it works out.
enum class WorkedType {
  None,  // the introduction topics' bars, or a problem whose example only gives the answer
  MultiplyingMixed,
  MixedToImproper,
  ImproperToMixed,
  Multiplying,
  MultiplyingByWhole,
  Dividing,
  DividingByWhole,
  SameDenominator,
  Reducing,
  DecimalToFraction,
  AddingMixed,
  FractionToDecimal,
  DecimalToPercent,
  PercentToDecimal,
  FractionToPercent,
  PercentToFraction,
  Cancelling,
  EquationAddSubtract,
  EquationMultiplyDivide,
  EquationCombination,
  Ratio,
  SubtractingMixed,
  DifferentDenominator,
};

// The equations' steps are asked again on a wrong entry, without counting.
inline bool isEquation(WorkedType type) {
  return type == WorkedType::EquationAddSubtract || type == WorkedType::EquationMultiplyDivide ||
         type == WorkedType::EquationCombination;
}

// A typical wrong answer and the message that names its mistake, with the values of "*1"-"*3".
struct Hint {
  std::string text;
  HintMessage message = HintMessage::TryAgain;
  std::array<int, 3> values{};
};

// An intermediate result of a worked example: the explaining sentence and what is typed.
struct Step {
  std::string sentence;
  std::string expected;
};

struct FractionProblem {
  int topic = 0;
  WorkedType type = WorkedType::None;
  ProblemKind kind = ProblemKind::ToMixed;
  Fraction first;  // operands as improper fractions, mixed numbers too
  Fraction second;
  bool ask_denominator = false;  // topic 1
  EquationForm form = EquationForm::Plus;
  int a = 0;  // equations: the numbers of the form
  int b = 0;
  int c = 0;
  char variable = 'N';
  std::array<std::string, 3> items;  // what the problem row shows, left to right
  std::string answer;
  // Checked in order, a later match replacing an earlier one; only texts the answer field lets
  // the student type, and none of the right value (feedbackFor tells those).
  std::vector<Hint> hints;
  // What the right value not in lowest terms is told: reduce as well, or cancel.
  HintMessage reduce_message = HintMessage::ReduceAsWell;
  // The introduction topics' questions about their bars; the grid's worked examples run
  // scripts of their own.
  std::vector<Step> steps;
};

// A new problem of lesson topic 1-15 or 18-28. Conversions draw their denominators from
// `terminating` (entries 1-6).
FractionProblem makeProblem(int topic, const LessonRandom& random,
                            const std::array<std::int16_t, 7>& terminating);

// What tells two problems apart: their problem rows (and what topic 1 asks of its bar).
std::string problemKey(const FractionProblem& problem);
// A new problem whose key is none of `shown` (the problems of the set so far) and, where the
// topic has enough problems, none of `shown_before` (the set before); when the topic has too
// few problems left, the last one drawn.
FractionProblem makeFreshProblem(int topic, const LessonRandom& random,
                                 const std::array<std::int16_t, 7>& terminating,
                                 const std::vector<std::string>& shown,
                                 const std::vector<std::string>& shown_before = {});

// How many characters the answer field takes: 6 for a percent or a decimal, 10 for a decimal
// turned into a fraction, 8 otherwise.
int answerFieldWidth(const FractionProblem& problem);

// VeryGood for the right answer. The right value with zeros it does not need gets
// WithoutExtraZero(s); in another form it gets the message about the form (reduce_message, else
// RememberToDivide out the wholes), never one about a wrong operation. Anything else gets the
// message of the last typical wrong answer it equals, as written or else in value, or TryAgain.
struct Feedback {
  HintMessage message = HintMessage::TryAgain;
  std::array<int, 3> values{};
  // Whether the answer counts as wrong: neither the right answer nor the right value with
  // extra zeros, which is told and asked again.
  bool wrong() const;
};
Feedback feedbackFor(const FractionProblem& problem, std::string_view typed);

}  // namespace calc
