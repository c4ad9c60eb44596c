/*
 * Runs single worked examples on hand-built problems and checks what they say and accept at every
 * step. Each test clears a graphics screen on a LessonChild's machine and calls
 * frlesson::workedExample directly instead of the child's run(). A key callback plays the student:
 * it reads the screen, tells a sentence waiting for a key from a field waiting for a value,
 * records the text and types the next scripted entry. The records are compared with the case after
 * workedExample returns. The first test looks for words inside the sentences, the second compares
 * the two sentence rows exactly.
 */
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

// One field of an example. The callback takes these strictly in list order, one each time it sees
// a field, so a value that is refused and asked again would use up the next entry.
struct AskedStep {
  std::string words;  // what the sentence over the field must say
  std::string value;  // the right value the child types
};

// The steps must name every field the example asks, since the number of fields seen has to equal
// their number.
struct WorkedCase {
  const char* name;
  FractionProblem problem;
  std::vector<AskedStep> steps;
  // Words no sentence of the example may hold (a step it must not ask).
  const char* never = "";
};

// Builds a problem with two values. Mixed numbers are passed as improper fractions, 6 1/4 as {25,
// 4}, while the items carry the text as it is written in the problem.
FractionProblem problemOf(int topic, WorkedType type, Fraction a, const char* sign, Fraction b,
                          std::array<std::string, 3> items) {
  FractionProblem p;
  p.topic = topic;
  p.type = type;
  p.first = a;
  p.second = b;
  p.items = std::move(items);
  // As a std::string the sign is compared by its characters; comparing the const char* itself with
  // "X" would compare addresses.
  const std::string op = sign;
  // The result is not reduced before mixedForm gets it: 1/4 X 6 gives 6/4, 1/9 / 7/9 gives 9/63,
  // and 6 1/4 - 2 2/5 gives (25*5 - 12*4)/(4*5) = 77/20. Any sign other than X, / and + is taken
  // as minus.
  const Fraction result = op == "X"   ? Fraction{a.num * b.num, a.den * b.den}
                          : op == "/" ? Fraction{a.num * b.den, a.den * b.num}
                          : op == "+" ? Fraction{a.num * b.den + b.num * a.den, a.den * b.den}
                                      : Fraction{a.num * b.den - b.num * a.den, a.den * b.den};
  p.answer = mixedForm(result);
  return p;
}

// Drops leading spaces and shrinks each run of spaces to one, so that a phrase split over the two
// sentence rows, with padding between its halves, can still be found as one piece. A single space
// may remain at the end.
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
  // The cases differ in which steps may be left out. 8/5 has no common factor, so "lowest terms"
  // must not appear, while 6/4 is first reduced to 3/2 and then written as 1 1/2. The same problem
  // can stand twice with different typing: 1/9 / 7/9 ends after 1/7, but 9/63 brings one more
  // step.
  const WorkedCase cases[] = {
      {"1/5 X 8",
       problemOf(7, WorkedType::MultiplyingByWhole, {1, 5}, "X", {8, 1}, {"1/5", "X", "8"}),
       {{"multiply the numerators", "8"},
        {"multiply the denominators", "5"},
        {"as a mixed number", "1 3/5"}},
       "lowest terms"},
      {"4/9 X 5",
       problemOf(7, WorkedType::MultiplyingByWhole, {4, 9}, "X", {5, 1}, {"4/9", "X", "5"}),
       {{"multiply the numerators", "20"},
        {"multiply the denominators", "9"},
        {"as a mixed number", "2 2/9"}},
       "lowest terms"},
      {"1/4 X 6",
       problemOf(7, WorkedType::MultiplyingByWhole, {1, 4}, "X", {6, 1}, {"1/4", "X", "6"}),
       {{"multiply the numerators", "6"},
        {"multiply the denominators", "4"},
        {"reduce to lowest terms", "3/2"},
        {"as a mixed number", "1 1/2"}}},
      {"6/7 X 1/2",
       problemOf(7, WorkedType::Multiplying, {6, 7}, "X", {1, 2}, {"6/7", "X", "1/2"}),
       {{"multiply the numerators", "6"},
        {"multiply the denominators", "14"},
        {"reduce to lowest terms", "3/7"}},
       "mixed number"},
      {"6 1/4 - 2 2/5",
       problemOf(15, WorkedType::SubtractingMixed, {25, 4}, "-", {12, 5}, {"6 1/4", "-", "2 2/5"}),
       {{"convert to improper fractions", "25/4"},
        {"convert to improper fractions", "12/5"},
        {"over the common denominator 20", "125/20"},
        {"over the common denominator 20", "48/20"},
        {"subtract the improper fractions", "77/20"},
        {"as a mixed number", "3 17/20"}}},
      {"5 1/4 - 3 1/2",
       problemOf(15, WorkedType::SubtractingMixed, {21, 4}, "-", {7, 2}, {"5 1/4", "-", "3 1/2"}),
       {{"convert to improper fractions", "21/4"},
        {"convert to improper fractions", "7/2"},
        {"over the common denominator 4", "21/4"},
        {"over the common denominator 4", "14/4"},
        {"subtract the improper fractions", "7/4"},
        {"as a mixed number", "1 3/4"}}},
      // A product, sum or difference typed reduced at once is taken: the reducing step is not
      // asked again.
      {"1/9 / 7/9, the product reduced",
       problemOf(11, WorkedType::Dividing, {1, 9}, "/", {7, 9}, {"1/9", "/", "7/9"}),
       {{"Now we can multiply", "1/7"}},
       "lowest terms"},
      {"1/9 / 7/9, the product as it comes",
       problemOf(11, WorkedType::Dividing, {1, 9}, "/", {7, 9}, {"1/9", "/", "7/9"}),
       {{"Now we can multiply", "9/63"}, {"reduce to lowest terms", "1/7"}}},
      {"3 1/4 - 1 3/4, the difference reduced",
       problemOf(15, WorkedType::SubtractingMixed, {13, 4}, "-", {7, 4}, {"3 1/4", "-", "1 3/4"}),
       {{"convert to improper fractions", "13/4"},
        {"convert to improper fractions", "7/4"},
        {"subtract the improper fractions", "3/2"},
        {"as a mixed number", "1 1/2"}},
       "lowest terms"},
      {"1/6 + 1/3, the sum reduced",
       problemOf(13, WorkedType::DifferentDenominator, {1, 6}, "+", {1, 3}, {"1/6", "+", "1/3"}),
       {{"least common multiple", "6"},
        {"We write 1/6 over 6", "1/6"},
        {"We write 1/3 over 6", "2/6"},
        {"add the fractions", "1/2"}},
       "lowest terms"},
      {"2 3/5 + 1 1/2, the sum of the fractions unreduced",
       problemOf(14, WorkedType::AddingMixed, {13, 5}, "+", {3, 2}, {"2 3/5", "+", "1 1/2"}),
       {{"add the whole numbers", "3"},
        {"add the fractions", "22/20"},
        {"add the whole number", "4 1/10"}}},
      {"2 3/5 + 1 3/5, the sum of the fractions as a mixed number",
       problemOf(14, WorkedType::AddingMixed, {13, 5}, "+", {8, 5}, {"2 3/5", "+", "1 3/5"}),
       {{"add the whole numbers", "3"},
        {"add the fractions", "1 1/5"},
        {"add the whole number", "4 1/5"}}},
      {"3 1/2 + 1 2/3, the mixed number typed with a plus",
       problemOf(14, WorkedType::AddingMixed, {7, 2}, "+", {5, 3}, {"3 1/2", "+", "1 2/3"}),
       {{"add the whole numbers", "4"},
        {"add the fractions", "1+1/6"},
        {"add the whole number", "5+1/6"}}},
      {"2/7 / 1/3",
       problemOf(11, WorkedType::Dividing, {2, 7}, "/", {1, 3}, {"2/7", "/", "1/3"}),
       {{"Now we can multiply", "6/7"}},
       "lowest terms"},
  };
  for (const WorkedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new child for each case, so no screen, queued key or count is carried over from the case
    // before.
    LessonChild child(c.problem.topic, true, 1);
    Machine& m = child.machine();
    // Since run() is not called here, the test itself puts the machine into graphics and clears
    // the screen before the example draws on it.
    m.graphicsScreen();
    m.graphicsColor(0, 1);
    m.cls();
    frlesson::Lesson lesson{m, child.block()};
    frlesson::Grid grid{lesson};
    std::vector<std::string> asked;
    std::vector<std::string> said;
    int rejected = 0;
    std::vector<std::string> kept;  // sentences kept until a key
    // The callback holds references to the lists and the counter above, so these must outlive the
    // workedExample call below.
    child.setKeys([&](Machine& machine) {
      // A value such as "25/4" is queued as five keys at once. Until they are used up the screen
      // still shows the same field, and without this return it would be recorded again.
      if (machine.keyWaiting()) return;
      const auto& screen = machine.screen();
      std::string all;
      // The line break after each row keeps a phrase from being matched across two rows.
      for (int r = 1; r <= 25; ++r) all += screen.rowText(r) + "\n";
      const std::string sentence = collapsed(screen.rowText(24) + " " + screen.rowText(25));
      // This prompt separates a message that waits for a key from a field that waits for a value;
      // anything without it is treated as a field.
      if (all.find("PRESS ANY KEY") != std::string::npos) {
        // The messages about wrong answers wait for a key as well, so they are sorted out here and
        // counted, not kept as sentences of the example.
        if (all.find("TRY AGAIN") != std::string::npos ||
            all.find("3 WRONG ANSWERS") != std::string::npos) {
          ++rejected;
        } else {
          kept.push_back(sentence);
          said.push_back(sentence);
        }
        machine.pushKey(" ");
        return;
      }
      // said collects kept sentences and asked ones in the order they appear, asked only those
      // over a field; the closing check and the search for forbidden words need the first, the
      // step check the second.
      said.push_back(sentence);
      asked.push_back(sentence);
      const std::size_t k = asked.size() - 1;
      // A field beyond the listed steps gets "0" rather than a read past the end of the vector;
      // the comparison of the sizes then reports it.
      const std::string value = k < c.steps.size() ? c.steps[k].value : "0";
      for (const char ch : value) machine.pushKey(std::string(1, ch));
      machine.pushKey(keys::kReturn);
    });
    // The callback runs during this call, so the lists are complete once it returns.
    frlesson::workedExample(lesson, grid, c.problem);
    EXPECT_EQ(rejected, 0);
    // The example ends on its closing line, after every step.
    ASSERT_FALSE(kept.empty());
    // kept.back() needs the check above, because back() on an empty vector is undefined. A failed
    // ASSERT leaves the whole test, so the cases after it are not run.
    EXPECT_NE(kept.back().find(" is the same as "), std::string::npos) << kept.back();
    // Equal last entries mean that no field was asked after the closing line.
    EXPECT_EQ(said.back(), kept.back());
    // Has to hold before the loop, which uses one index for both lists.
    ASSERT_EQ(asked.size(), c.steps.size());
    for (std::size_t k = 0; k < asked.size(); ++k) {
      EXPECT_NE(asked[k].find(c.steps[k].words), std::string::npos)
          << "step " << k + 1 << " asks \"" << asked[k] << "\", not for " << c.steps[k].value;
    }
    // An empty phrase would be found at position 0 of every sentence and fail each check, so a
    // case that names none skips the search.
    if (*c.never != '\0') {
      for (const std::string& s : said) EXPECT_EQ(s.find(c.never), std::string::npos) << s;
    }
  }
}

// A conversion problem as its topic draws it: the first value, its problem row and answer.
FractionProblem conversionOf(int topic, WorkedType type, Fraction value, std::string shown,
                             std::string answer) {
  // The second value is not set, as a conversion has only one, and the answer is handed in as text
  // instead of being computed as in problemOf.
  FractionProblem p;
  p.topic = topic;
  p.type = type;
  p.first = value;
  p.items = {std::move(shown), "=", ""};
  p.answer = std::move(answer);
  return p;
}

// What a worked example shows on its two sentence rows, as they stand.
struct Rows {
  std::string top;
  // The default lets a sentence of one row be written as {"..."}; it then expects the lower row to
  // be blank.
  std::string bottom = {};
};

// Takes spaces off the right end only; leading ones count in the comparisons. For a row of nothing
// but spaces find_last_not_of returns npos, npos + 1 wraps to 0, and the whole text is erased.
std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// typed and asked run in parallel, one entry for each field. kept is counted apart, since
// sentences come between the fields in varying number.
struct RowsCase {
  const char* name;
  FractionProblem problem;
  std::vector<std::string> typed;  // what the child types at each field, in order
  std::vector<Rows> asked;         // the rows over each field
  std::vector<Rows> kept;          // the rows of every sentence kept until a key
};

// Each sentence on its rows as the student reads it: a step's sentence over its field, and a
// sentence with nothing to type after it kept until a key, as the closing line is; a division
// worked a digit at a time; the number over 100 asked is taken alone as well as with its
// "/100".
TEST(WorkedSteps, SentencesStandOnTheirRowsAndWaitForTheStudent) {
  // The expected digits follow the long division: for 13/20, 20 goes 0 times into 13, 6 times into
  // 130 (120, leaving 10) and 5 times into 100 (leaving 0), which gives 0.65. The two cases for
  // 0.73 differ only in typing 73 or 73/100 and expect the same sentences.
  const RowsCase cases[] = {
      {"7/3 to a mixed number",
       conversionOf(3, WorkedType::ImproperToMixed, {7, 3}, "7/3", "2 1/3"),
       {"2", "1"},
       {{"Enter answer with remainder"}, {"Enter answer with remainder"}},
       {{"The whole number part is 2"},
        {"The denominator remains 3"},
        {"The numerator is the remainder 1"},
        {"7/3 is the same as 2 1/3"}}},
      {"13/20 to a decimal, a digit at a time",
       conversionOf(18, WorkedType::FractionToDecimal, {13, 20}, "13/20", "0.65"),
       {"0", "6", "5"},
       {{"How many times does 20 go into 13?"},
        {"How many times does 20 go into 130?"},
        {"How many times does 20 go into 100?"}},
       {{"To convert to decimal, we divide", "13 by 20"},
        {"We write a decimal point and a 0"},
        {"130 - 120 leaves 10,", "so we write another 0"},
        {"100 - 100 leaves 0,", "so the division ends"},
        {"13/20 is the same as 0.65"}}},
      {"3/8 to a decimal, three places",
       conversionOf(18, WorkedType::FractionToDecimal, {3, 8}, "3/8", "0.375"),
       {"0", "3", "7", "5"},
       {{"How many times does 8 go into 3?"},
        {"How many times does 8 go into 30?"},
        {"How many times does 8 go into 60?"},
        {"How many times does 8 go into 40?"}},
       {{"To convert to decimal, we divide", "3 by 8"},
        {"We write a decimal point and a 0"},
        {"30 - 24 leaves 6,", "so we write another 0"},
        {"60 - 56 leaves 4,", "so we write another 0"},
        {"40 - 40 leaves 0,", "so the division ends"},
        {"3/8 is the same as 0.375"}}},
      {"0.73 to a percent, the number over 100 alone",
       conversionOf(20, WorkedType::DecimalToPercent, {73, 100}, "0.73", "73%"),
       {"73", "73%"},
       {{"Percent means part of 100", "0.73 is what over 100?"},
        {"We have taken 73 parts in 100", "Write it as a percent"}},
       {{"0.73 is the same as 73%"}}},
      {"0.73 to a percent, the whole fraction",
       conversionOf(20, WorkedType::DecimalToPercent, {73, 100}, "0.73", "73%"),
       {"73/100", "73%"},
       {{"Percent means part of 100", "0.73 is what over 100?"},
        {"We have taken 73 parts in 100", "Write it as a percent"}},
       {{"0.73 is the same as 73%"}}},
      {"73% to a decimal, the number over 100 alone",
       conversionOf(21, WorkedType::PercentToDecimal, {73, 100}, "73%", "0.73"),
       {"73", ".73"},
       {{"Percent means parts of 100", "73% is what over 100?"},
        {"We divide 73 by 100", "Write it as a decimal"}},
       {{"73% is the same as 0.73"}}},
      {"3/8 to a percent, the number over 100 alone",
       conversionOf(22, WorkedType::FractionToPercent, {3, 8}, "3/8", "37.5%"),
       {"37.5", "37.5%"},
       {{"Percent means parts of 100", "3/8 is what over 100?"},
        {"We have taken 37.5 parts in 100", "Write it as a percent"}},
       {{"3/8 is the same as 37.5%"}}},
  };
  for (const RowsCase& c : cases) {
    SCOPED_TRACE(c.name);
    LessonChild child(c.problem.topic, true, 1);
    Machine& m = child.machine();
    m.graphicsScreen();
    m.graphicsColor(0, 1);
    m.cls();
    frlesson::Lesson lesson{m, child.block()};
    frlesson::Grid grid{lesson};
    std::vector<Rows> asked;
    std::vector<Rows> kept;
    int rejected = 0;
    child.setKeys([&](Machine& machine) {
      if (machine.keyWaiting()) return;
      const auto& screen = machine.screen();
      std::string all;
      for (int r = 1; r <= 25; ++r) all += screen.rowText(r) + "\n";
      // Tested before the prompt, so that a message about a wrong answer is counted as a rejection
      // and not recorded as a kept sentence.
      if (all.find("TRY AGAIN") != std::string::npos ||
          all.find("3 WRONG ANSWERS") != std::string::npos) {
        ++rejected;
        machine.pushKey(" ");
        return;
      }
      // The leading space belongs to the comparison, because trimmed leaves it on the row.
      const std::string prompt = " - PRESS ANY KEY TO CONTINUE -";
      // With the prompt on row 25 the sentence has row 24 alone, so the lower row is recorded as
      // empty.
      if (trimmed(screen.rowText(25)) == prompt) {
        kept.push_back({trimmed(screen.rowText(24))});
        machine.pushKey(" ");
        return;
      }
      // With the prompt on row 23 the sentence may fill both rows below it, as "30 - 24 leaves 6,"
      // with "so we write another 0" does.
      if (trimmed(screen.rowText(23)) == prompt) {
        kept.push_back({trimmed(screen.rowText(24)), trimmed(screen.rowText(25))});
        machine.pushKey(" ");
        return;
      }
      // With no prompt on either row, the example is waiting at a field, and the two rows are the
      // sentence over it.
      asked.push_back({trimmed(screen.rowText(24)), trimmed(screen.rowText(25))});
      const std::size_t k = asked.size() - 1;
      const std::string value = k < c.typed.size() ? c.typed[k] : "0";
      for (const char ch : value) machine.pushKey(std::string(1, ch));
      machine.pushKey(keys::kReturn);
    });
    frlesson::workedExample(lesson, grid, c.problem);
    EXPECT_EQ(rejected, 0);
    // Both size checks stop the test before a loop could index past the shorter list.
    ASSERT_EQ(asked.size(), c.asked.size());
    for (std::size_t k = 0; k < asked.size(); ++k) {
      // Whole rows must match here, so a changed word, a different row break or a shift to the
      // right fails.
      EXPECT_EQ(asked[k].top, c.asked[k].top) << "field " << k + 1;
      EXPECT_EQ(asked[k].bottom, c.asked[k].bottom) << "field " << k + 1;
    }
    ASSERT_EQ(kept.size(), c.kept.size());
    for (std::size_t k = 0; k < kept.size(); ++k) {
      EXPECT_EQ(kept[k].top, c.kept[k].top) << "kept sentence " << k + 1;
      EXPECT_EQ(kept[k].bottom, c.kept[k].bottom) << "kept sentence " << k + 1;
    }
  }
}

}  // namespace
}  // namespace calc
