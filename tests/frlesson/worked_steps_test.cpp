#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frlesson/grid.h"
#include "frlesson/lesson_child.h"
#include "frlesson/worked_examples.h"
#include "platform/keys.h"

namespace calc {
namespace {

using test::lesson::LessonChild;

struct AskedStep {
  std::string words;  // what the sentence over the field must say
  std::string value;  // the right value the child types
};

struct WorkedCase {
  const char* name;
  FractionProblem problem;
  std::vector<AskedStep> steps;
  // Words no sentence of the example may hold (a step it must not ask).
  const char* never = "";
};

FractionProblem problemOf(int topic, int type, Fraction a, const char* sign, Fraction b,
                          std::array<std::string, 3> items) {
  FractionProblem p;
  p.topic = topic;
  p.type = type;
  p.first = a;
  p.second = b;
  p.items = std::move(items);
  const std::string op = sign;
  const Fraction result = op == "X"   ? Fraction{a.num * b.num, a.den * b.den}
                          : op == "/" ? Fraction{a.num * b.den, a.den * b.num}
                          : op == "+" ? Fraction{a.num * b.den + b.num * a.den, a.den * b.den}
                                      : Fraction{a.num * b.den - b.num * a.den, a.den * b.den};
  p.answer = mixedForm(result);
  return p;
}

std::string collapsed(const std::string& text) {
  std::string said;
  for (const char c : text) {
    if (c != ' ' || (!said.empty() && said.back() != ' ')) said += c;
  }
  return said;
}

// The child types each step's right value at the field the sentence asks it for: the step is
// taken at once, and the sentence says what the value is.
TEST(WorkedSteps, EachStepTakesTheValueItsSentenceAsksFor) {
  const WorkedCase cases[] = {
      {"1/5 X 8",
       problemOf(7, 5, {1, 5}, "X", {8, 1}, {"1/5", "X", "8"}),
       {{"multiply the numerators", "8"},
        {"multiply the denominators", "5"},
        {"as a mixed number", "1 3/5"}},
       "lowest terms"},
      {"4/9 X 5",
       problemOf(7, 5, {4, 9}, "X", {5, 1}, {"4/9", "X", "5"}),
       {{"multiply the numerators", "20"},
        {"multiply the denominators", "9"},
        {"as a mixed number", "2 2/9"}},
       "lowest terms"},
      {"1/4 X 6",
       problemOf(7, 5, {1, 4}, "X", {6, 1}, {"1/4", "X", "6"}),
       {{"multiply the numerators", "6"},
        {"multiply the denominators", "4"},
        {"reduce to lowest terms", "3/2"},
        {"as a mixed number", "1 1/2"}}},
      {"6/7 X 1/2",
       problemOf(7, 4, {6, 7}, "X", {1, 2}, {"6/7", "X", "1/2"}),
       {{"multiply the numerators", "6"},
        {"multiply the denominators", "14"},
        {"reduce to lowest terms", "3/7"}},
       "mixed number"},
      {"6 1/4 - 2 2/5",
       problemOf(15, 24, {25, 4}, "-", {12, 5}, {"6 1/4", "-", "2 2/5"}),
       {{"convert to improper fractions", "25/4"},
        {"convert to improper fractions", "12/5"},
        {"over the common denominator 20", "125/20"},
        {"over the common denominator 20", "48/20"},
        {"subtract the improper fractions", "77/20"},
        {"as a mixed number", "3 17/20"}}},
      {"5 1/4 - 3 1/2",
       problemOf(15, 24, {21, 4}, "-", {7, 2}, {"5 1/4", "-", "3 1/2"}),
       {{"convert to improper fractions", "21/4"},
        {"convert to improper fractions", "7/2"},
        {"over the common denominator 4", "21/4"},
        {"over the common denominator 4", "14/4"},
        {"subtract the improper fractions", "7/4"},
        {"as a mixed number", "1 3/4"}}},
      // A product, sum or difference typed reduced at once is taken: the reducing step is not
      // asked again.
      {"1/9 / 7/9, the product reduced",
       problemOf(11, 6, {1, 9}, "/", {7, 9}, {"1/9", "/", "7/9"}),
       {{"Now we can multiply", "1/7"}},
       "lowest terms"},
      {"1/9 / 7/9, the product as it comes",
       problemOf(11, 6, {1, 9}, "/", {7, 9}, {"1/9", "/", "7/9"}),
       {{"Now we can multiply", "9/63"}, {"reduce to lowest terms", "1/7"}}},
      {"3 1/4 - 1 3/4, the difference reduced",
       problemOf(15, 24, {13, 4}, "-", {7, 4}, {"3 1/4", "-", "1 3/4"}),
       {{"convert to improper fractions", "13/4"},
        {"convert to improper fractions", "7/4"},
        {"subtract the improper fractions", "3/2"},
        {"as a mixed number", "1 1/2"}},
       "lowest terms"},
      {"1/6 + 1/3, the sum reduced",
       problemOf(13, 25, {1, 6}, "+", {1, 3}, {"1/6", "+", "1/3"}),
       {{"least common multiple", "6"},
        {"We write 1/6 over 6", "1/6"},
        {"We write 1/3 over 6", "2/6"},
        {"add the fractions", "1/2"}},
       "lowest terms"},
      {"2 3/5 + 1 1/2, the sum of the fractions unreduced",
       problemOf(14, 12, {13, 5}, "+", {3, 2}, {"2 3/5", "+", "1 1/2"}),
       {{"add the whole numbers", "3"},
        {"add the fractions", "22/20"},
        {"add the whole number", "4 1/10"}}},
      {"2/7 / 1/3",
       problemOf(11, 6, {2, 7}, "/", {1, 3}, {"2/7", "/", "1/3"}),
       {{"Now we can multiply", "6/7"}},
       "lowest terms"},
  };
  for (const WorkedCase& c : cases) {
    SCOPED_TRACE(c.name);
    LessonChild child(c.problem.topic, true, 1);
    Machine& m = child.machine();
    m.graphicsScreen();
    m.graphicsColor(0, 1);
    m.cls();
    frlesson::Lesson lesson{m, child.block()};
    frlesson::Grid grid{lesson};
    std::vector<std::string> asked;
    std::vector<std::string> said;
    int rejected = 0;
    int closings = 0;
    child.setKeys([&](Machine& machine) {
      if (machine.keyWaiting()) return;
      const auto& screen = machine.screen();
      std::string all;
      for (int r = 1; r <= 25; ++r) all += screen.rowText(r) + "\n";
      const std::string sentence = collapsed(screen.rowText(24) + " " + screen.rowText(25));
      if (all.find("PRESS ANY KEY") != std::string::npos) {
        if (all.find("TRY AGAIN") != std::string::npos ||
            all.find("3 WRONG ANSWERS") != std::string::npos) {
          ++rejected;
        } else {
          ++closings;
          said.push_back(sentence);
        }
        machine.pushKey(" ");
        return;
      }
      said.push_back(sentence);
      asked.push_back(sentence);
      const std::size_t k = asked.size() - 1;
      const std::string value = k < c.steps.size() ? c.steps[k].value : "0";
      for (const char ch : value) machine.pushKey(std::string(1, ch));
      machine.pushKey(keys::kReturn);
    });
    frlesson::workedExample(lesson, grid, c.problem);
    EXPECT_EQ(rejected, 0);
    EXPECT_EQ(closings, 1);
    ASSERT_EQ(asked.size(), c.steps.size());
    for (std::size_t k = 0; k < asked.size(); ++k) {
      EXPECT_NE(asked[k].find(c.steps[k].words), std::string::npos)
          << "step " << k + 1 << " asks \"" << asked[k] << "\", not for " << c.steps[k].value;
    }
    if (*c.never != '\0') {
      for (const std::string& s : said) EXPECT_EQ(s.find(c.never), std::string::npos) << s;
    }
  }
}

}  // namespace
}  // namespace calc
