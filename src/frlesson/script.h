#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "frlesson/answer_field.h"
#include "frlesson/grid.h"
#include "frlesson/messages.h"
#include "shared/fractions/problems.h"

namespace calc::frlesson {

// What a worked example's script does, one call a line of the script: explaining sentences,
// layout codes, the steps the student types and the closing line.
class Script {
 public:
  Script(Lesson& lesson, Grid& grid, const FractionProblem& problem)
      : p(problem), lesson_(lesson), grid_(grid) {}

  const FractionProblem& p;

  // The sentence for what follows (a step or codes that show its meaning).
  void say(const std::string& first, const std::string& second = {}) {
    sentence(lesson_, first, second);
  }
  // A sentence that nothing is typed after: it stays until a key.
  void explain(const std::string& first, const std::string& second = {}) {
    say(first, second);
    untilKey(lesson_);
  }
  // What the sentence shown says and what was drawn stay until a key.
  void pause() { untilKey(lesson_); }
  Machine& machine() { return lesson_.machine; }
  void codes(std::initializer_list<std::string_view> list) {
    for (const std::string_view code : list) grid_.run(code);
  }
  void code(const std::string& text) { grid_.run(text); }
  void sign(char c, int cell) { grid_.run(std::string("c") + c + "-" + twoDigits(cell)); }
  // Draws text in the working colour; the cells it took. A code after it counts from its
  // last cell.
  int show(int cell, const std::string& text) {
    const int cells = grid_.drawText(cell, text, 1);
    if (cells > 0) grid_.setCurrent(cell + cells - 1);
    return cells;
  }
  void wipe(int cell, int cells) { grid_.wipe(cell, cells); }
  // A step: what the sentence asked, typed at cell; the cells it took.
  int ask(int cell, const std::string& expected, StepTakes takes = StepTakes::Text) {
    return cellsOf(askStep(lesson_, grid_, cell, expected, p.type, takes));
  }
  // A step whose sentence leaves the form open: any text of the expected value; what was typed.
  std::string askValue(int cell, const std::string& expected, StepTakes takes = StepTakes::Value) {
    return askStep(lesson_, grid_, cell, expected, p.type, takes);
  }
  // The closing line: it stays until the student presses a key.
  void close(const std::string& first, const std::string& second = {}) {
    closingSentence(lesson_, first, second);
  }
  // A line through the cells of a cancelled factor.
  void strike(int cell, int cells);
  int current() const { return grid_.current(); }
  int afterItems() const { return grid_.afterItems(); }
  int itemCell(int k) const { return grid_.itemCell(k); }

  static std::string twoDigits(int cell) { return (cell < 10 ? "0" : "") + std::to_string(cell); }

 private:
  Lesson& lesson_;
  Grid& grid_;
};

// The scripts; workedExample picks one by the problem's worked type.
void improperToMixed(Script& s);
void mixedToImproper(Script& s);
void reducingScript(Script& s);
void multiplyingScript(Script& s);
void multiplyingMixedScript(Script& s);
void cancellingScript(Script& s);
void dividingScript(Script& s);
void sameDenominatorScript(Script& s);
void differentDenominatorScript(Script& s);
void addingMixedScript(Script& s);
void subtractingMixedScript(Script& s);
void fractionToDecimalScript(Script& s);
void decimalToFractionScript(Script& s);
void decimalToPercentScript(Script& s);
void percentToDecimalScript(Script& s);
void fractionToPercentScript(Script& s);
void percentToFractionScript(Script& s);
void equationScript(Script& s);
void ratioScript(Script& s);

// The forms after a product or a sum: "=" and the fraction reduced, then as a mixed number,
// each asked with its own sentence when it differs from the one before. Starts at `cell`
// with the result already there (`in_lowest_terms` when it was written reduced); returns the
// cell after the last.
int finalForms(Script& s, int cell, Fraction result, bool in_lowest_terms = false);

}  // namespace calc::frlesson
