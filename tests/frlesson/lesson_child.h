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
#include "platform/handover.h"
#include "platform/machine.h"
#include "shared/disk.h"
#include "shared/fractions/answers.h"
#include "support/exact_fraction.h"
#include "support/run_to_hand_over.h"
#include "support/temp_dir.h"
#include "wakeup2/wakeup2.h"

namespace calc::test::lesson {

class ChildBackend : public Backend {
 public:
  void present(const Frame&) override {}
  void pumpInput(Machine& machine) override {
    if (act) act(machine);
  }
  std::int64_t nowMs() const override { return now_ms_ % 86'400'000; }
  void pass(std::int64_t duration_ms) override { now_ms_ += duration_ms; }
  void sound(double, double) override {}
  bool wantsFrame() const override { return false; }

  std::function<void(Machine&)> act;

 private:
  std::int64_t now_ms_ = 9LL * 3600 * 1000;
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

// The intermediate results of the shown problem's worked example, in order.
inline std::vector<std::string> stepAnswers(const ShownProblem& p) {
  const auto item = [&](std::size_t k) { return k < p.items.size() ? p.items[k] : std::string(); };
  const Exact a = parseExact(item(0));
  const Exact b = p.items.size() > 2 ? parseExact(item(2)) : Exact{};
  const auto improper = [](const std::string& mixed) {
    const auto blank = mixed.find(' ');
    const Exact part = parseExact(mixed.substr(blank + 1));
    return Exact{std::stoll(mixed.substr(0, blank)) * part.den + part.num, part.den};
  };
  switch (p.topic) {
    case 1:
      return {num(p.bar_pieces), num(p.bar_taken)};
    case 2:
      return {num(p.bar_taken), mixedText({p.bar_taken, p.bar_pieces})};
    case 3:
      return {num(a.num / a.den), num(a.num % a.den)};
    case 4: {
      const Exact f = improper(item(0));
      return {num(f.num - f.num % f.den), num(f.num)};
    }
    case 5: {
      const std::string shown = item(0);
      const long long n = std::stoll(shown.substr(0, shown.find('/')));
      const long long d = std::stoll(shown.substr(shown.find('/') + 1));
      const long long g = std::gcd(n, d);
      return {num(g), num(n / g), num(d / g), fractionText({n, d})};
    }
    case 7: {
      std::vector<std::string> steps = {num(a.num * b.num), num(a.den * b.den)};
      const std::string answer = mixedText(mul(a, b));
      if (num(a.num * b.num) + "/" + num(a.den * b.den) != answer) steps.push_back(answer);
      return steps;
    }
    case 8: {
      const long long n = a.num * b.num;
      const long long d = a.den * b.den;
      return {num(n), num(d), num(std::gcd(n, d)), fractionText({n, d})};
    }
    case 9: {
      const Exact x = improper(item(0));
      const Exact y = improper(item(2));
      return {num(x.num), num(y.num), num(x.num * y.num), num(x.den * y.den), mixedText(mul(x, y))};
    }
    case 10:
      return {num(b.den), num(b.num), num(a.num * b.den), num(a.den * b.num), mixedText(div(a, b))};
    case 12: {
      const bool plus = item(1) == "+";
      const std::string shown_a = item(0);
      const std::string shown_b = item(2);
      const long long an = std::stoll(shown_a.substr(0, shown_a.find('/')));
      const long long bn = std::stoll(shown_b.substr(0, shown_b.find('/')));
      return {num(plus ? an + bn : an - bn), mixedText(plus ? add(a, b) : sub(a, b))};
    }
    case 13: {
      const bool plus = item(1) == "+";
      const long long l = std::lcm(a.den, b.den);
      const long long an = a.num * (l / a.den);
      const long long bn = b.num * (l / b.den);
      return {num(l), num(an), num(bn), num(plus ? an + bn : an - bn),
              mixedText(plus ? add(a, b) : sub(a, b))};
    }
    case 14: {
      const Exact x = improper(item(0));
      const Exact y = improper(item(2));
      return {num(x.num / x.den + y.num / y.den),
              fractionText(add({x.num % x.den, x.den}, {y.num % y.den, y.den})),
              mixedText(add(x, y))};
    }
    case 15: {
      const Exact x = improper(item(0));
      const Exact y = improper(item(2));
      const long long l = std::lcm(x.den, y.den);
      const long long xn = x.num * (l / x.den);
      const long long yn = y.num * (l / y.den);
      return {num(xn), num(yn), num(xn - yn), mixedText(sub(x, y))};
    }
    case 18:
      return {decimalText(a)};
    case 19: {
      const std::string shown = item(0);
      const std::size_t places = shown.size() - shown.find('.') - 1;
      long long power = 1;
      for (std::size_t i = 0; i < places; ++i) power *= 10;
      return {num(a.num * power / a.den) + "/" + num(power), fractionText(a)};
    }
    case 20:
      return {num(a.num * 100 / a.den), percentText(a)};
    case 21:
      return {decimalText(a)};
    case 22:
      return {decimalText(mul(a, {100, 1})), percentText(a)};
    case 23:
      return {item(0).substr(0, item(0).size() - 1) + "/100", fractionText(a)};
    case 25: {
      const std::string x = rightAnswer(p);
      return {x, item(2)};
    }
    case 26:
      return {rightAnswer(p)};
    case 27:
      return {num(std::stoll(item(2)) - trailingNumber(item(0))), rightAnswer(p)};
    case 28:
      return {num(a.num * trailingNumber(item(2))), rightAnswer(p)};
    default:
      return {};
  }
}

// FRLESSON on a new fraction disk, its block filled by the start-up, with the child at the keys.
class LessonChild {
 public:
  LessonChild(int topic, bool demo, int seed) : machine_(backend_, dir_.path()) {
    machine_.useDisk("disk2");
    prepareDisk(machine_.disk(), "disk2");
    testing::runToHandOver(wakeup2::run, machine_, block_);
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
  // Sets of problems (or demonstrations of topic 2) to go on with after the first.
  int more_sets = 0;

  HandOver run() { return testing::runToHandOver(frlesson::run, machine_, block_); }
  // Keys from elsewhere instead of the child's own.
  void setKeys(std::function<void(Machine&)> keys) { backend_.act = std::move(keys); }

  Machine& machine() { return machine_; }
  FractionCarryBlock& block() { return block_; }
  const Folder& disk() const { return machine_.disk(); }

  std::vector<std::string> messages;  // the text of every message window
  std::vector<std::string> hints_wanted;
  int wrong_answers_given = 0;
  int questions = 0;  // "DO YOU WISH TO CONTINUE?"
  int completed = 0;  // "DEMONSTRATION COMPLETE"
  int steps_typed = 0;
  int answers_typed = 0;
  std::vector<std::string> titles;
  std::vector<std::vector<std::string>> answered;  // the problem row of every answer typed

  int count(const std::string& words) const {
    int n = 0;
    for (const std::string& m : messages) n += m.find(words) != std::string::npos ? 1 : 0;
    return n;
  }

 private:
  void traced(const std::string& line) {
    // The problem row: big text in colour 3 on the baseline of row 0.
    const std::string head = "@big ";
    if (line.rfind(head, 0) != 0) return;
    int x = 0;
    int y = 0;
    int colour = 0;
    if (std::sscanf(line.c_str(), "@big %d %d %d", &x, &y, &colour) != 3) return;
    if (y != 36 || colour != 3) return;
    const auto open = line.find('"');
    const std::string text = line.substr(open + 1, line.size() - open - 2);
    if (x == 4) {
      shown_.items.clear();
      step_ = 0;
    }
    shown_.items.push_back(text);
  }

  std::string row(Machine& m, int r) const { return m.screen().rowText(r); }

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
    m.pushKey("\r");
  }

  void act(Machine& m) {
    if (m.keyWaiting()) return;
    if (++keys_ > 20000) {  // a lesson that never ends: stop it
      m.pushKey("\x1b");
      m.pushKey("y");
      return;
    }
    const std::string bottom = row(m, 25);
    const std::string top = row(m, 1);
    if (bottom.find("DO YOU WANT TO STOP?") != std::string::npos) {
      m.pushKey("y");
      return;
    }
    if (bottom.find("PRESS ANY KEY") != std::string::npos) {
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
        }
        if (text.find("DEMONSTRATION COMPLETE") != std::string::npos) {
          ++completed;
          step_ = 0;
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
      const std::vector<std::string> steps = stepAnswers(shown_);
      const std::string answer = step_ < steps.size() ? steps[step_] : "0";
      ++step_;
      ++steps_typed;
      type(m, answer);
      return;
    }
    ++answers_typed;
    answered.push_back(shown_.items);

    if (wrong_answers_given < wrong_answers_to_give &&
        wrong_on_problem_ < wrong_tries_per_problem) {
      const WrongAnswer wrong = typicalWrongAnswer(shown_);
      if (!wrong.text.empty()) {
        ++wrong_answers_given;
        ++wrong_on_problem_;
        hints_wanted.push_back(wrong.hint);
        type(m, wrong.text);
        return;
      }
    }
    type(m, rightAnswer(shown_));
  }

  testing::TempDir dir_;
  ChildBackend backend_;
  Machine machine_;
  FractionCarryBlock block_;
  ShownProblem shown_;
  std::size_t step_ = 0;
  int wrong_on_problem_ = 0;
  int keys_ = 0;
};

}  // namespace calc::test::lesson
