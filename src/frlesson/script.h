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
  // A sentence that nothing is typed after: it stays a moment, so that it can be read.
  void explain(const std::string& first, const std::string& second = {}) {
    say(first, second);
    readingPause(lesson_);
  }
  void pause() { readingPause(lesson_); }
  Machine& machine() { return lesson_.machine; }
  void codes(std::initializer_list<std::string_view> list) {
    for (const std::string_view code : list) grid_.run(code);
  }
  void code(const std::string& text) { grid_.run(text); }
  void sign(char c, int cell) { grid_.run(std::string("c") + c + "-" + twoDigits(cell)); }
  // Draws text in the working colour; the cells it took.
  int show(int cell, const std::string& text) { return grid_.drawText(cell, text, 1); }
  void wipe(int cell, int cells) { grid_.wipe(cell, cells); }
  // A step: what the sentence asked, typed at cell; `by_value` takes any text of the same
  // value (a sum of fractions may come unreduced).
  int ask(int cell, const std::string& expected, bool by_value = false) {
    return cellsOf(askStep(lesson_, grid_, cell, expected, p.type, by_value));
  }
  // A step whose sentence leaves the form open: any text of the expected value; what was typed.
  std::string askValue(int cell, const std::string& expected) {
    return askStep(lesson_, grid_, cell, expected, p.type, true);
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

// The scripts, by problem type.
void improperToMixed(Script& s);             // 3
void mixedToImproper(Script& s);             // 2
void reducingScript(Script& s);              // 10
void multiplyingScript(Script& s);           // 4, 5
void multiplyingMixedScript(Script& s);      // 1
void cancellingScript(Script& s);            // 18
void dividingScript(Script& s);              // 6, 7
void sameDenominatorScript(Script& s);       // 9
void differentDenominatorScript(Script& s);  // 25
void addingMixedScript(Script& s);           // 12
void subtractingMixedScript(Script& s);      // 24
void fractionToDecimalScript(Script& s);     // 13
void decimalToFractionScript(Script& s);     // 11
void decimalToPercentScript(Script& s);      // 14
void percentToDecimalScript(Script& s);      // 15
void fractionToPercentScript(Script& s);     // 16
void percentToFractionScript(Script& s);     // 17
void equationScript(Script& s);              // 20, 21, 22
void ratioScript(Script& s);                 // 23

// The forms after a product or a sum: "=" and the fraction reduced, then as a mixed number,
// each asked with its own sentence when it differs from the one before. Starts at `cell`
// with the result already there (`in_lowest_terms` when it was written reduced); returns the
// cell after the last.
int finalForms(Script& s, int cell, Fraction result, bool in_lowest_terms = false);

}  // namespace calc::frlesson
