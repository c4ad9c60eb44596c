#pragma once

// A child at the keyboard of FRLESSON: it reads the problem off the screen (the big text of
// the problem row and the title), works the answer out with exact fractions of its own and
// types it; it presses a key at every message, fills every step of a worked example and says
// no to going on.

#include <functional>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "frlesson/answer_field.h"
#include "frlesson/frlesson.h"
#include "platform/backend.h"
#include "platform/disk_names.h"
#include "platform/handover.h"
#include "platform/keys.h"
#include "platform/machine.h"
#include "shared/disk.h"
#include "shared/fractions/answers.h"
#include "support/exact_fraction.h"
#include "support/run_to_hand_over.h"
#include "support/temp_dir.h"
#include "support/virtual_clock_backend.h"
#include "wakeup2/wakeup2.h"

namespace calc::test::lesson {

class ChildBackend : public test::VirtualClockBackend {
 public:
  void pumpInput(Machine& machine) override {
    if (act) act(machine);
  }
  bool wantsFrame() const override { return false; }

  std::function<void(Machine&)> act;
};

// The problem as the screen shows it.
struct ShownProblem {
  int topic = 0;
  std::vector<std::string> items;  // the big texts of the problem row, left to right
  int bar_pieces = 0;              // introduction topics: the cut bar
  int bar_taken = 0;
  bool ask_denominator = false;
};

inline int topicOfTitle(const std::string& title) {
  static const std::map<std::string, int> kTopics = {{"FORMING FRACTIONS", 1},
                                                     {"IMPROPER AND MIXED", 2},
                                                     {"CONVERTING IMPROPER TO MIXED", 3},
                                                     {"CONVERTING MIXED TO IMPROPER", 4},
                                                     {"REDUCING FRACTIONS", 6},
                                                     {"MULTIPLYING FRACTIONS", 7},
                                                     {"CANCELLING", 8},
                                                     {"MULTIPLYING MIXED", 9},
                                                     {"DIVIDING FRACTIONS", 11},
                                                     {"SAME DENOMINATOR", 12},
                                                     {"DIFFERENT DENOMINATOR", 13},
                                                     {"ADDING MIXED", 14},
                                                     {"SUBTRACTING MIXED", 15},
                                                     {"FRACTION TO DECIMAL", 18},
                                                     {"DECIMAL TO FRACTION", 19},
                                                     {"DECIMAL TO PERCENT", 20},
                                                     {"PERCENT TO DECIMAL", 21},
                                                     {"FRACTION TO PERCENT", 22},
                                                     {"PERCENT TO FRACTION", 23},
                                                     {"EQUATIONS: ADD/SUBTRACT", 25},
                                                     {"EQUATIONS: MULT/DIVIDE", 26},
                                                     {"EQUATIONS: COMBINATION", 27},
                                                     {"RATIOS", 28}};
  // In a demonstration "*DEMO*" stands over the end of a long title.
  for (const auto& [text, topic] : kTopics) {
    if (title.find(text.substr(0, 24)) != std::string::npos) return topic;
  }
  return 0;
}

inline std::string num(long long v) {
  return std::to_string(v);
}

// The equation's numbers: "N+5" = "12" as letter position, a and b.
struct Equation {
  std::string left;
  long long right = 0;
};

inline long long leadingNumber(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  return i == 0 ? 0 : std::stoll(text.substr(0, i));
}
inline long long trailingNumber(const std::string& text) {
  std::size_t i = text.size();
  while (i > 0 && std::isdigit(static_cast<unsigned char>(text[i - 1]))) --i;
  return i == text.size() ? 0 : std::stoll(text.substr(i));
}

// The right answer of the shown problem.
inline std::string rightAnswer(const ShownProblem& p) {
  const auto item = [&](std::size_t k) { return k < p.items.size() ? p.items[k] : std::string(); };
  const Exact a = parseExact(item(0));
  switch (p.topic) {
    case 1:
      return num(p.ask_denominator ? p.bar_pieces : p.bar_taken);
    case 3:
      return mixedText(a);
    case 4:
      return fractionText(a);
    case 6:
      return fractionText(a);
    case 7:
      return mixedText(mul(a, parseExact(item(2))));
    case 8:
      return fractionText(mul(a, parseExact(item(2))));
    case 9:
      return mixedText(mul(a, parseExact(item(2))));
    case 11:
      return mixedText(div(a, parseExact(item(2))));
    case 12:
    case 13:
    case 14:
    case 15:
      return mixedText(item(1) == "+" ? add(a, parseExact(item(2))) : sub(a, parseExact(item(2))));
    case 18:
      return decimalText(a);
    case 19:
      return fractionText(a);
    case 20:
      return percentText(a);
    case 21:
      return decimalText(a);
    case 22:
      return percentText(a);
    case 23:
      return fractionText(a);
    case 25: {
      const std::string left = item(0);
      const long long k = trailingNumber(left);
      const long long right = std::stoll(item(2));
      return num(left.find('+') != std::string::npos ? right - k : right + k);
    }
    case 26: {
      const std::string left = item(0);
      const long long right = std::stoll(item(2));
      if (left.find('/') != std::string::npos) return num(trailingNumber(left) * right);
      return num(right / leadingNumber(left));
    }
    case 27: {
      const std::string left = item(0);
      return num((std::stoll(item(2)) - trailingNumber(left)) / leadingNumber(left));
    }
    case 28: {
      const Exact x = mul(a, {trailingNumber(item(2)), 1});
      return num(x.num / x.den);
    }
    default:
      return "";
  }
}

// A typical wrong answer of the shown problem and the words of the hint it must bring; ""
// when the problem has none that is not also right.
struct WrongAnswer {
  std::string text;
  std::string hint;
};
inline WrongAnswer typicalWrongAnswer(const ShownProblem& p) {
  const auto item = [&](std::size_t k) { return k < p.items.size() ? p.items[k] : std::string(); };
  const std::string right = rightAnswer(p);
  WrongAnswer wrong;
  const Exact a = parseExact(item(0));
  const Exact b = p.items.size() > 2 ? parseExact(item(2)) : Exact{};
  switch (p.topic) {
    case 1:
      wrong = {num(p.ask_denominator ? p.bar_taken : p.bar_pieces),
               p.ask_denominator ? "YOU MISSED THE DENOMINATOR" : "YOU MISSED THE NUMERATOR"};
      break;
    case 3:
      wrong = {num(a.den) + "/" + num(a.num), "DON'T INVERT THE FRACTION"};
      break;
    case 4: {
      const std::string mixed = item(0);
      const long long whole = std::stoll(mixed.substr(0, mixed.find(' ')));
      const Exact part = parseExact(mixed.substr(mixed.find(' ') + 1));
      wrong = {num(whole + part.num) + "/" + num(part.den), "FIRST MULTIPLY"};
      break;
    }
    case 6:
      wrong = {item(0), "YES, BUT REDUCE AS WELL"};
      break;
    case 7:
      wrong = {num(a.num + b.num) + "/" + num(a.den + b.den), "MULTIPLY, DON'T ADD"};
      break;
    case 8:
      wrong = {num(a.num * b.num) + "/" + num(a.den * b.den),
               "DON'T FORGET TO CANCEL THE COMMON FACTOR"};
      break;
    case 11:
      wrong = {mixedText(mul(a, b)), "REMEMBER TO INVERT THE SECOND FRACTION"};
      break;
    case 9:
      wrong = {fractionText(mul(a, b)), "REMEMBER TO DIVIDE"};
      break;
    case 12: {
      // The numerators as shown: the problem row keeps them unreduced.
      const long long an = std::stoll(item(0).substr(0, item(0).find('/')));
      const long long bn = std::stoll(item(2).substr(0, item(2).find('/')));
      const long long d = std::stoll(item(0).substr(item(0).find('/') + 1));
      wrong = {num(item(1) == "+" ? an + bn : an - bn) + "/" + num(2 * d),
               "YOU ENTERED THE WRONG DENOMINATOR"};
      break;
    }
    case 13: {
      const long long n = item(1) == "+" ? a.num + b.num : a.num - b.num;
      if (n > 0) wrong = {num(n) + "/" + num(a.den + b.den), "YOU ENTERED THE WRONG DENOMINATOR"};
      break;
    }
    case 19: {
      const std::string shown = item(0);
      const std::size_t places = shown.size() - shown.find('.') - 1;
      long long power = 1;
      for (std::size_t i = 0; i < places; ++i) power *= 10;
      wrong = {num(a.num * power / a.den) + "/" + num(power), "YES, BUT REDUCE AS WELL"};
      break;
    }
    case 28: {
      const long long c = trailingNumber(item(2));
      if ((a.den * c) % a.num == 0) {
        wrong = {num(a.den * c / a.num), "SWITCH THE NUMERATOR AND DENOMINATOR"};
      }
      break;
    }
    case 14: {
      const Exact parts = add({a.num % a.den, a.den}, {b.num % b.den, b.den});
      wrong = {mixedText(parts), "DON'T FORGET THE WHOLE NUMBER PART"};
      break;
    }
    case 15:
      wrong = {mixedText(add(a, b)), "SUBTRACT, DON'T ADD"};
      break;
    case 18:
      wrong = {right.substr(right.find('.') + 1), "DON'T FORGET THE DECIMAL SIGN"};
      break;
    case 20:
    case 22:
      wrong = {right.substr(0, right.size() - 1), "DON'T FORGET THE PERCENT SIGN"};
      break;
    case 21:
      wrong = {item(0).substr(0, item(0).size() - 1), "MOVE DECIMAL TWO PLACES TO THE LEFT"};
      break;
    case 23:
      wrong = {item(0).substr(0, item(0).size() - 1) + "/100", "YES, BUT REDUCE AS WELL"};
      break;
    case 25: {
      const long long k = trailingNumber(item(0));
      const long long r = std::stoll(item(2));
      wrong = item(0).find('+') != std::string::npos
                  ? WrongAnswer{num(r + k), "SUBTRACT, DON'T ADD"}
                  : WrongAnswer{r > k ? num(r - k) : "", "ADD, DON'T SUBTRACT"};
      break;
    }
    case 26:
      wrong = item(0).find('/') != std::string::npos
                  ? WrongAnswer{num(trailingNumber(item(0)) + std::stoll(item(2))),
                                "MULTIPLY, DON'T ADD"}
                  : WrongAnswer{num(leadingNumber(item(0)) * std::stoll(item(2))),
                                "REMEMBER TO DIVIDE, NOT MULTIPLY"};
      break;
    case 27:
      wrong = {num(std::stoll(item(2)) - trailingNumber(item(0))), "REMEMBER TO DIVIDE"};
      break;
    default:
      break;
  }
  // A "wrong" answer that is the right one, or that says nothing particular, is not given.
  if (wrong.text.empty() || wrong.text == right) return {};
  // Only what the answer field lets the child type.
  for (std::size_t i = 0; i < wrong.text.size(); ++i) {
    if (!allowedNext(wrong.text.substr(0, i), wrong.text[i], right)) return {};
  }
  return wrong;
}

// A step of a worked example as the child expects it: words its sentence holds and the value
// that answers it.
struct StepAnswer {
  std::string words;
  std::string value;
  // Another right text where the sentence leaves the form open ("" when there is none).
  std::string other = {};
};
using StepAnswers = std::vector<StepAnswer>;

inline std::string fractionPlain(long long n, long long d) {
  return num(n) + "/" + num(d);
}

// n/d in lowest terms when that is another text than n/d.
inline std::string reducedOther(long long n, long long d) {
  const std::string lowest_text = fractionText(lowest({n, d}));
  return lowest_text == fractionPlain(n, d) ? "" : lowest_text;
}
// A decimal without its leading zero.
inline std::string withoutLeadingZero(const std::string& decimal) {
  return decimal.rfind("0.", 0) == 0 ? decimal.substr(1) : "";
}

// After a product or a sum n/d: the reduced fraction when it reduces, then the mixed number
// when it is improper.
inline void finalSteps(StepAnswers& steps, long long n, long long d) {
  const Exact l = lowest({n, d});
  if (l.num != n) steps.push_back({"reduce to lowest terms", fractionText(l)});
  if (l.den > 1 && l.num > l.den) steps.push_back({"as a mixed number", mixedText(l)});
}

// The numerator and denominator as the item shows them, unreduced.
inline Exact shownFraction(const std::string& text) {
  const auto bar = text.find('/');
  if (bar == std::string::npos) return {std::stoll(text), 1};
  return {std::stoll(text.substr(0, bar)), std::stoll(text.substr(bar + 1))};
}

// The digits with the decimal point `places` from the right.
inline std::string pointed(const std::string& digits, std::size_t places) {
  std::string text = digits;
  if (places == 0) return text;
  while (text.size() <= places) text.insert(0, "0");
  return text.insert(text.size() - places, ".");
}

// The intermediate results of the shown problem's worked example, in order, each with the
// words of the sentence that asks for it.
inline StepAnswers stepAnswers(const ShownProblem& p) {
  const auto item = [&](std::size_t k) { return k < p.items.size() ? p.items[k] : std::string(); };
  const Exact a = parseExact(item(0));
  const Exact b = p.items.size() > 2 ? parseExact(item(2)) : Exact{};
  const auto improper = [](const std::string& mixed) {
    const auto blank = mixed.find(' ');
    const Exact part = parseExact(mixed.substr(blank + 1));
    return Exact{std::stoll(mixed.substr(0, blank)) * part.den + part.num, part.den};
  };
  const bool plus = item(1) == "+";
  StepAnswers steps;
  switch (p.topic) {
    case 1:
      return {{"DENOMINATOR tells", num(p.bar_pieces)}, {"NUMERATOR tells", num(p.bar_taken)}};
    case 2:
      return {{"how many pieces", num(p.bar_taken)},
              {fractionPlain(p.bar_taken, p.bar_pieces) + " is the same as ?",
               mixedText({p.bar_taken, p.bar_pieces})}};
    case 3:
      return {{"Enter answer with remainder", num(a.num / a.den)},
              {"Enter answer with remainder", num(a.num % a.den)}};
    case 4: {
      const Exact f = improper(item(0));
      return {{"is the same as what over " + num(f.den), num(f.num - f.num % f.den)},
              {"add the fractional part", num(f.num)}};
    }
    case 5: {
      const Exact f = shownFraction(item(0));
      const long long g = std::gcd(f.num, f.den);
      return {{"other factor of " + num(f.num), num(f.num / g)},
              {"other factor of " + num(f.den), num(f.den / g)}};
    }
    case 7:
      steps = {{"multiply the numerators", num(a.num * b.num)},
               {"multiply the denominators", num(a.den * b.den)}};
      finalSteps(steps, a.num * b.num, a.den * b.den);
      return steps;
    case 8: {
      const long long n = a.num * b.num;
      const long long d = a.den * b.den;
      const long long g = std::gcd(n, d);
      return {{"Multiply the numerators", num(n)},
              {"Multiply the numerators", num(d)},
              {"Factor the product", num(n / g)},
              {"Factor the product", num(d / g)},
              {"remaining factors", fractionText({n, d})}};
    }
    case 9: {
      const Exact x = improper(item(0));
      const Exact y = improper(item(2));
      steps = {{"convert to improper", fractionPlain(x.num, x.den)},
               {"convert to improper", fractionPlain(y.num, y.den)},
               {"multiply the numerators", num(x.num * y.num)},
               {"multiply the denominators", num(x.den * y.den)}};
      finalSteps(steps, x.num * y.num, x.den * y.den);
      return steps;
    }
    case 10:
      steps = {{"Now we can multiply", fractionPlain(a.num * b.den, a.den * b.num),
                reducedOther(a.num * b.den, a.den * b.num)}};
      finalSteps(steps, a.num * b.den, a.den * b.num);
      return steps;
    case 12: {
      const Exact x = shownFraction(item(0));
      const Exact y = shownFraction(item(2));
      const long long n = plus ? x.num + y.num : x.num - y.num;
      steps = {{plus ? "add the numerators" : "subtract the numerators", num(n)}};
      finalSteps(steps, n, x.den);
      return steps;
    }
    case 13: {
      const long long l = std::lcm(a.den, b.den);
      const long long an = a.num * (l / a.den);
      const long long bn = b.num * (l / b.den);
      const long long n = plus ? an + bn : an - bn;
      steps = {{"least common multiple", num(l)},
               {"We write " + item(0) + " over " + num(l), fractionPlain(an, l)},
               {"We write " + item(2) + " over " + num(l), fractionPlain(bn, l)},
               {plus ? "add the fractions" : "subtract the fractions", fractionPlain(n, l),
                reducedOther(n, l)}};
      finalSteps(steps, n, l);
      return steps;
    }
    case 14: {
      const Exact x = improper(item(0));
      const Exact y = improper(item(2));
      // The fractions' sum in lowest terms: any form of its value is right, as it comes over
      // the common denominator too.
      const long long wholes = x.num / x.den + y.num / y.den;
      const long long l = std::lcm(x.den, y.den);
      const long long parts = x.num % x.den * (l / x.den) + y.num % y.den * (l / y.den);
      const std::string lowest_parts = fractionText(lowest({parts, l}));
      const std::string plain_parts = fractionPlain(parts, l);
      const bool unreduced = plain_parts != lowest_parts;
      return {{"add the whole numbers", num(wholes)},
              {"add the fractions", lowest_parts, unreduced ? plain_parts : ""},
              {"to the fraction", mixedText(add(x, y)),
               unreduced && parts < l ? num(wholes) + " " + plain_parts : ""}};
    }
    case 15: {
      const Exact x = improper(item(0));
      const Exact y = improper(item(2));
      const long long l = std::lcm(x.den, y.den);
      const long long xn = x.num * (l / x.den);
      const long long yn = y.num * (l / y.den);
      steps = {{"convert to improper", fractionPlain(x.num, x.den)},
               {"convert to improper", fractionPlain(y.num, y.den)}};
      if (x.den != y.den) {
        steps.push_back({"common", fractionPlain(xn, l)});
        steps.push_back({"common", fractionPlain(yn, l)});
      }
      steps.push_back(
          {"the improper fractions", fractionPlain(xn - yn, l), reducedOther(xn - yn, l)});
      finalSteps(steps, xn - yn, l);
      return steps;
    }
    case 18: {
      // Long division, a digit at a time: the whole part, then one digit for every 0 brought
      // down.
      steps = {{"does " + num(a.den) + " go into " + num(a.num) + "?", num(a.num / a.den)}};
      for (long long rest = a.num % a.den * 10; rest != 0; rest = rest % a.den * 10) {
        steps.push_back({"does " + num(a.den) + " go into " + num(rest) + "?", num(rest / a.den)});
      }
      return steps;
    }
    case 19: {
      const std::string shown = item(0);
      const std::size_t places = shown.size() - shown.find('.') - 1;
      std::string digits = shown.substr(0, shown.find('.')) + shown.substr(shown.find('.') + 1);
      digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
      long long power = 1;
      for (std::size_t k = 1; k <= places; ++k) {
        power *= 10;
        steps.push_back({"by 10", pointed(digits, places - k) + "/" + num(power)});
      }
      if (lowest({std::stoll(digits), power}).den != power) {
        steps.push_back({"reduce to lowest terms", fractionText(a)});
      }
      return steps;
    }
    // "What over 100?" asks for the number over 100; the whole fraction is right too.
    case 20:
      return {{"is what over 100", num(a.num * 100 / a.den), num(a.num * 100 / a.den) + "/100"},
              {"as a percent", percentText(a)}};
    case 21: {
      const std::string percent = item(0).substr(0, item(0).size() - 1);
      return {{"is what over 100", percent, percent + "/100"},
              {"as a decimal", decimalText(a), withoutLeadingZero(decimalText(a))}};
    }
    case 22: {
      const std::string hundredths = decimalText(mul(a, {100, 1}));
      return {{"is what over 100", hundredths, hundredths + "/100"},
              {"as a percent", percentText(a)}};
    }
    case 23: {
      const std::string percent = item(0).substr(0, item(0).size() - 1);
      steps = {{"parts in 100", percent + "/100"}};
      if (lowest({std::stoll(percent), 100}).den != 100) {
        steps.push_back({"reduce to lowest terms", fractionText(a)});
      }
      return steps;
    }
    case 25:
      return {{"To isolate", rightAnswer(p)}, {"substitute", item(2)}};
    case 26:
      return {{"to isolate", rightAnswer(p)}, {"substitute", item(2)}};
    case 27:
      return {{"subtract", num(std::stoll(item(2)) - trailingNumber(item(0)))},
              {"Divide both sides", rightAnswer(p)}};
    case 28:
      return {{"cross multiply", num(a.num * trailingNumber(item(2)))},
              {"SOLVE FOR", rightAnswer(p)}};
    default:
      return {};
  }
}

// FRLESSON on a new fraction disk, its block filled by the start-up, with the child at the keys.
class LessonChild {
 public:
  LessonChild(int topic, bool demo, int seed) : machine_(backend_, dir_.path()) {
    machine_.useDisk(kFractionDisk);
    prepareDisk(machine_.disk(), kFractionDisk);
    test::runToHandOver(wakeup2::run, machine_, block_);
    block_.topicNumber = static_cast<std::int16_t>(topic);
    block_.demoFlag = demo ? block_.trueValue : block_.falseValue;
    machine_.randomize(seed);
    machine_.setTracing(true);
    machine_.setTraceSink([this](const std::string& line) { traced(line); });
    backend_.act = [this](Machine& m) { act(m); };
  }

  // Wrong answers the child gives, one a problem, before it answers right.
  int wrong_answers_to_give = 0;
  // How many of those wrong answers go to one problem.
  int wrong_tries_per_problem = 1;
  // Whether a problem without a typical wrong answer gets "0".
  bool any_wrong_answer = false;
  // Sets of problems (or demonstrations of topic 2) to go on with after the first.
  int more_sets = 0;
  // Whether the child types a step's other right form where its sentence leaves the form open.
  bool other_forms = false;
  // Whether the child first answers each problem with its right value and an extra zero.
  bool extra_zeros = false;

  HandOver run() { return test::runToHandOver(frlesson::run, machine_, block_); }
  // Keys from elsewhere instead of the child's own.
  void setKeys(std::function<void(Machine&)> keys) { backend_.act = std::move(keys); }

  Machine& machine() { return machine_; }
  FractionCarryBlock& block() { return block_; }
  Folder& disk() { return machine_.disk(); }
  const Folder& disk() const { return machine_.disk(); }

  std::vector<std::string> messages;  // the text of every message window
  std::vector<std::string> hints_wanted;
  int wrong_answers_given = 0;
  int questions = 0;  // "DO YOU WISH TO CONTINUE?"
  int completed = 0;  // "DEMONSTRATION COMPLETE"
  int steps_typed = 0;
  int other_forms_typed = 0;
  int extra_zeros_typed = 0;
  int closings = 0;                      // closing lines of worked examples
  int waits = 0;                         // sentences kept until a key, closing lines too
  int helped_steps = 0;                  // steps shown after three wrong tries
  Frame first_closing;                   // the screen of the first one
  std::vector<std::string> first_items;  // and its problem
  // Points of worked examples that a "DEMONSTRATION COMPLETE" window covered.
  int covered_points = 0;
  // Steps whose sentence does not ask for what the child would type.
  std::vector<std::string> unasked_steps;
  int answers_typed = 0;
  std::vector<std::string> titles;
  std::vector<std::vector<std::string>> answered;  // the problem row of every answer typed
  std::vector<std::string> big_texts;              // every "@big" line of the trace

  int count(const std::string& words) const {
    int n = 0;
    for (const std::string& m : messages) n += m.find(words) != std::string::npos ? 1 : 0;
    return n;
  }

 private:
  void traced(const std::string& line) {
    // The problem row: big text in colour 3 on the baseline of row 0.
    if (line == "@problem") {
      shown_.items.clear();
      step_ = 0;
      return;
    }
    const std::string head = "@big ";
    if (line.rfind(head, 0) != 0) return;
    big_texts.push_back(line);
    int x = 0;
    int y = 0;
    int colour = 0;
    if (std::sscanf(line.c_str(), "@big %d %d %d", &x, &y, &colour) != 3) return;
    if (y != 36 || colour != 3) return;
    const auto open = line.find('"');
    const std::string text = line.substr(open + 1, line.size() - open - 2);
    shown_.items.push_back(text);
  }

  std::string row(Machine& m, int r) const { return m.screen().rowText(r); }

  // The points of the worked example under the window now shown: within the box of what
  // changed since the closing line (above the prompt row and the bottom strip), those that
  // were drawn.
  int coveredByWindow(Machine& m) const {
    if (closing_points_.empty()) return 0;
    int x1 = 320, y1 = 200, x2 = -1, y2 = -1;
    for (int y = 0; y < 176; ++y) {
      for (int x = 0; x < 320; ++x) {
        if (m.point(x, y) == closing_points_[static_cast<std::size_t>(y * 320 + x)]) continue;
        x1 = std::min(x1, x);
        y1 = std::min(y1, y);
        x2 = std::max(x2, x);
        y2 = std::max(y2, y);
      }
    }
    int covered = 0;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) {
        covered += closing_points_[static_cast<std::size_t>(y * 320 + x)] != 0 ? 1 : 0;
      }
    }
    return covered;
  }

  void readBars(Machine& m) {
    shown_.bar_pieces = 0;
    shown_.bar_taken = 0;
    for (int top = 24; top <= 24 + 2 * 34; top += 34) {
      int pieces = 0;
      bool inside = false;
      for (int x = 41; x < 320; ++x) {
        const int c = m.point(x, top + 11);
        if (c == 3) {
          inside = false;
          continue;
        }
        if (!inside && m.point(x - 1, top + 11) == 3 && c != 3) {
          inside = true;
          const bool closed = [&] {
            for (int e = x; e < 320; ++e) {
              if (m.point(e, top + 11) == 3) return true;
            }
            return false;
          }();
          if (!closed) break;
          ++pieces;
          if (c == 2) ++shown_.bar_taken;
        }
      }
      if (top == 24) shown_.bar_pieces = pieces;
    }
  }

  void type(Machine& m, const std::string& text) {
    for (const char c : text) m.pushKey(std::string(1, c));
    m.pushKey(keys::kReturn);
  }

  void act(Machine& m) {
    if (m.keyWaiting()) return;
    if (++keys_ > 20000) {  // a lesson that never ends: stop it
      m.pushKey(keys::kEsc);
      m.pushKey("y");
      return;
    }
    const std::string bottom = row(m, 25);
    const std::string top = row(m, 1);
    if (bottom.find("DO YOU WANT TO STOP?") != std::string::npos) {
      m.pushKey("y");
      return;
    }
    // A worked example's closing line, kept until a key.
    const std::string closing_prompt = " - PRESS ANY KEY TO CONTINUE -";
    // Every sentence with nothing to type after it waits so; the example's last one is its
    // closing line, told by the window that follows it.
    if (bottom.rfind(closing_prompt, 0) == 0 || row(m, 23).rfind(closing_prompt, 0) == 0) {
      ++waits;
      last_wait_ = m.frame();
      last_wait_items_ = shown_.items;
      waited_ = true;
      closing_points_.assign(320 * 200, 0);
      for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x)
          closing_points_[static_cast<std::size_t>(y * 320 + x)] = m.point(x, y);
      }
      m.pushKey(" ");
      return;
    }
    if (bottom.find("PRESS ANY KEY") != std::string::npos) {
      if (bottom.find("WHEN YOU ARE READY") != std::string::npos) ++helped_steps;
      if (bottom.find("WHEN YOU ARE READY") == std::string::npos) {
        std::string text;
        // The window's lines read as one text, as a two-line message splits it.
        for (int r = 2; r <= 23; ++r) {
          std::string line = row(m, r);
          line.erase(0, line.find_first_not_of(' '));
          line.erase(line.find_last_not_of(' ') + 1);
          if (!line.empty()) text += (text.empty() ? "" : " ") + line;
        }
        messages.push_back(text);
        if (text.find("VERY GOOD") != std::string::npos ||
            text.find("DEMONSTRATION COMPLETE") != std::string::npos) {
          wrong_on_problem_ = 0;
          zero_on_problem_ = false;
        }
        if (text.find("DEMONSTRATION COMPLETE") != std::string::npos) {
          if (waited_ && ++closings == 1) {
            first_closing = last_wait_;
            first_items = last_wait_items_;
          }
          waited_ = false;
          ++completed;
          step_ = 0;
          covered_points += coveredByWindow(m);
        }
      }
      m.pushKey(" ");
      return;
    }
    if (top.find("DO YOU WISH TO CONTINUE?") != std::string::npos) {
      ++questions;
      m.pushKey(more_sets-- > 0 ? "y" : "n");
      return;
    }
    titles.push_back(top);
    const bool step = top.find("*DEMO*") != std::string::npos;
    const int topic = topicOfTitle(top);
    shown_.topic = topic == 6 && step ? 5 : topic == 11 && step ? 10 : topic;
    if (topic == 2 || (topic == 1 && step)) shown_.topic = topic;
    if (topic == 1 || topic == 2) {
      readBars(m);
      shown_.ask_denominator = row(m, 24).find("denominator") != std::string::npos;
    }
    if (step) {
      const StepAnswers steps = stepAnswers(shown_);
      // The two rows read as one sentence, whatever row it was split on.
      std::string said;
      for (const char c : row(m, 24) + " " + row(m, 25)) {
        if (c != ' ' || (!said.empty() && said.back() != ' ')) said += c;
      }
      // A value typed in lowest terms is not asked to be reduced again.
      if (reduced_already_ && step_ < steps.size() &&
          steps[step_].words == "reduce to lowest terms") {
        ++step_;
      }
      reduced_already_ = false;
      StepAnswer answer = step_ < steps.size() ? steps[step_] : StepAnswer{"", "0"};
      if (said.find(answer.words) == std::string::npos) {
        unasked_steps.push_back("topic " + num(shown_.topic) + ": \"" + said + "\" wants " +
                                answer.value + " for \"" + answer.words + "\"");
      }
      ++step_;
      ++steps_typed;
      if (other_forms && !answer.other.empty()) {
        ++other_forms_typed;
        reduced_already_ = true;
        type(m, answer.other);
        return;
      }
      type(m, answer.value);
      return;
    }
    ++answers_typed;
    answered.push_back(shown_.items);

    if (wrong_answers_given < wrong_answers_to_give &&
        wrong_on_problem_ < wrong_tries_per_problem) {
      WrongAnswer wrong = typicalWrongAnswer(shown_);
      // A plainly wrong answer where the problem has no typical one.
      if (wrong.text.empty() && any_wrong_answer) wrong = {"0", ""};
      if (!wrong.text.empty()) {
        ++wrong_answers_given;
        ++wrong_on_problem_;
        if (!wrong.hint.empty()) hints_wanted.push_back(wrong.hint);
        type(m, wrong.text);
        return;
      }
    }
    const std::string right = rightAnswer(shown_);
    if (extra_zeros && !zero_on_problem_) {
      zero_on_problem_ = true;
      ++extra_zeros_typed;
      // A zero after a decimal's last place ("0.50", "12.50%"), else one before the number.
      const std::size_t end = right.back() == '%' ? right.size() - 1 : right.size();
      type(m, right.find('.') != std::string::npos ? right.substr(0, end) + "0" + right.substr(end)
                                                   : "0" + right);
      return;
    }
    type(m, right);
  }

  test::TempDir dir_;
  ChildBackend backend_;
  Machine machine_;
  FractionCarryBlock block_;
  ShownProblem shown_;
  std::size_t step_ = 0;
  bool reduced_already_ = false;
  std::vector<int> closing_points_;
  Frame last_wait_;
  std::vector<std::string> last_wait_items_;
  bool waited_ = false;
  int wrong_on_problem_ = 0;
  bool zero_on_problem_ = false;
  int keys_ = 0;
};

}  // namespace calc::test::lesson
