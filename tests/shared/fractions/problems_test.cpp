/*
 * Checks the problem generator by working each answer out a second way. Most kinds are recomputed
 * with the exact fractions of the test support and compared as text; equations and ratios are
 * checked by putting the answer back in. Randomness comes in through LessonRandom, which wraps a
 * function returning a draw from 0 up to but not including 1, so a test can pass a seeded engine
 * for bulk runs or a short list of draws to force one known problem. The message numbers expected
 * from feedbackFor are positions in the hint message table, counted from 1.
 */
#include "shared/fractions/problems.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "support/exact_fraction.h"

namespace calc {
namespace {

using test::Exact;

// Entry 0 is a filler: the denominators are counted from 1, as in the carry block's table.
constexpr std::array<std::int16_t, 7> kTerminating = {0, 2, 4, 5, 8, 10, 20};
constexpr int kSeeds = 1500;

// The engine is captured by reference, so it must outlive the returned LessonRandom, and
// successive draws advance the caller's engine.
LessonRandom randomOf(std::minstd_rand& engine) {
  return LessonRandom([&engine] { return std::uniform_real_distribution<double>(0, 1)(engine); });
}

Exact exact(Fraction f) {
  return {f.num, f.den};
}

// The answer worked out again from the problem's numbers; "" when the kind has none.
std::string expectedAnswer(const FractionProblem& p) {
  const Exact a = exact(p.first);
  const Exact b = exact(p.second);
  switch (p.kind) {
    case ProblemKind::PieceCount:
      return std::to_string(p.ask_denominator ? p.first.den : p.first.num);
    case ProblemKind::ToMixed:
      return test::mixedText(a);
    case ProblemKind::ToImproper:
      return test::fractionText(a);
    case ProblemKind::Reduce:
      return test::fractionText(a);
    case ProblemKind::Multiply:
      // Topic 8 wants its product as a plain fraction, the other multiplying topics as a mixed
      // number.
      return p.topic == 8 ? test::fractionText(test::mul(a, b)) : test::mixedText(test::mul(a, b));
    case ProblemKind::Divide:
      return test::mixedText(test::div(a, b));
    case ProblemKind::Add:
      return test::mixedText(test::add(a, b));
    case ProblemKind::Subtract:
      return test::mixedText(test::sub(a, b));
    case ProblemKind::ToDecimal:
      return test::decimalText(a);
    case ProblemKind::DecimalToFraction:
      return test::fractionText(a);
    case ProblemKind::DecimalToPercent:
      return test::percentText(a);
    case ProblemKind::PercentToDecimal:
      return test::decimalText(a);
    case ProblemKind::ToPercent:
      return test::percentText(a);
    case ProblemKind::PercentToFraction:
      return test::fractionText(a);
    case ProblemKind::Equation:
    case ProblemKind::Ratio:
      return "";
  }
  return "";
}

// The equation or proportion holds for the answer.
bool solves(const FractionProblem& p, long long x) {
  // first = x / c, cross-multiplied to stay in whole numbers: for 2/3 = x/12, 2 x 12 = 8 x 3 gives
  // x = 8.
  if (p.kind == ProblemKind::Ratio) return p.first.num * p.c == x * p.first.den;
  switch (p.form) {
    case EquationForm::Plus:
      return x + p.a == p.b;
    case EquationForm::Minus:
      return x - p.a == p.b;
    case EquationForm::Times:
      return p.a * x == p.b;
    case EquationForm::Over:
      // The remainder is tested first because whole-number division drops it: 7 / 2 gives 3, yet 7
      // does not solve x / 2 = 3.
      return x % p.a == 0 && x / p.a == p.b;
    case EquationForm::TimesPlus:
      return p.a * x + p.b == p.c;
  }
  return false;
}

// Topics 16, 17 and 24 are left out because they draw from other topics, so a problem would not
// carry their number; drawnTopic is tested for them below.
const int kTopics[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                       14, 15, 18, 19, 20, 21, 22, 23, 25, 26, 27, 28};

TEST(FractionProblems, EveryProblemIsWellPosedAndItsAnswerExact) {
  for (const int topic : kTopics) {
    SCOPED_TRACE("topic " + std::to_string(topic));
    // Seeding with the topic number makes a failure repeatable and keeps the topics independent of
    // each other. The engine is not reseeded inside the loop, so each round goes on from the last.
    std::minstd_rand engine(static_cast<unsigned>(topic));
    const LessonRandom random = randomOf(engine);
    std::set<std::string> answers;
    for (int seed = 0; seed < kSeeds; ++seed) {
      const FractionProblem p = makeProblem(topic, random, kTerminating);
      SCOPED_TRACE(p.items[0] + " " + p.items[1] + " " + p.items[2] + " -> " + p.answer);
      ASSERT_EQ(p.topic, topic);
      ASSERT_GT(p.first.den, 0);
      ASSERT_GT(p.second.den, 0);
      ASSERT_FALSE(p.items[0].empty());
      ASSERT_FALSE(p.answer.empty());
      // These kinds have no expected text, so the answer is read as a whole number and must
      // satisfy the problem.
      if (p.kind == ProblemKind::Equation || p.kind == ProblemKind::Ratio) {
        const long long x = std::stoll(p.answer);
        EXPECT_GT(x, 0);
        EXPECT_TRUE(solves(p, x));
      } else {
        EXPECT_EQ(p.answer, expectedAnswer(p));
        // The problem row shows the numbers the answer comes from.
        const Exact shown = test::parseExact(p.items[0]);
        const Exact first = test::lowest(exact(p.first));
        // Cross-multiplying compares values whatever the form: 5/10 and 1/2 agree because 5 x 2 =
        // 1 x 10.
        EXPECT_EQ(shown.num * first.den, first.num * shown.den);
      }
      if (p.kind == ProblemKind::Divide) {
        // The second fraction is the divisor, so it may not be zero.
        EXPECT_GT(p.second.num, 0);
      }
      if (p.kind == ProblemKind::Subtract) {
        // With positive denominators this says first > second, so the difference is above zero.
        EXPECT_GT(p.first.num * p.second.den, p.second.num * p.first.den);
      }
      if (p.kind == ProblemKind::Reduce) {
        // A common factor above 1 means there is something left to reduce.
        EXPECT_GT(std::gcd(p.first.num, p.first.den), 1);
      }
      if (p.kind == ProblemKind::ToDecimal || p.kind == ProblemKind::ToPercent) {
        EXPECT_NE(std::string("2 4 5 8 10 20 25 50").find(std::to_string(p.first.den)),
                  std::string::npos);
      }
      for (const Hint& h : p.hints) {
        // A hint that matched the right answer would call it wrong. Messages 1 and 2 are the
        // general "VERY GOOD" and "TRY AGAIN" and 30 is empty, which leaves 3 to 29 for hints.
        EXPECT_NE(h.text, p.answer);
        EXPECT_GE(h.message, 3);
        EXPECT_LE(h.message, 29);
      }
      // Only the bars' examples ask the generator's steps; the grid's run scripts.
      if (lessonTopic(topic).layout != Layout::Grid) {
        EXPECT_FALSE(p.steps.empty());
      } else {
        EXPECT_TRUE(p.steps.empty());
      }
      for (const Step& s : p.steps) EXPECT_FALSE(s.expected.empty());
      answers.insert(p.answer);
    }
    EXPECT_GE(answers.size(), 5u) << "too few different problems";
  }
}

TEST(FractionProblems, ImproperToMixedAsTheLessonGivesIt) {
  // d = 2 + int(0.6 x 8) = 6, n = 6 + int(0.5 x 13) = 12: 12/6 is a whole number, so the
  // topic draws again: d = 2 + int(0.99 x 8) = 9, n = 9 + int(0.2 x 19) = 12, and 12/9 = 4/3.
  const double draws[] = {0.6, 0.5, 0.99, 0.2};
  // Draws are handed out in call order, so the list fits only while the denominator is drawn
  // before the numerator; an extra draw in between would shift them all.
  std::size_t at = 0;
  const LessonRandom random([&] { return draws[at++ % 4]; });
  const FractionProblem p = makeProblem(3, random, kTerminating);
  EXPECT_EQ(p.items[0], "4/3");
  EXPECT_EQ(p.answer, "1 1/3");
}

TEST(FractionProblems, TypicalWrongAnswersOfImproperToMixed) {
  const double draws[] = {0.2, 0.3};  // d = 2 + int(0.2 x 8) = 3, n = 3 + int(0.3 x 7) = 5
  std::size_t at = 0;
  const LessonRandom random([&] { return draws[at++ % 2]; });
  const FractionProblem p = makeProblem(3, random, kTerminating);
  ASSERT_EQ(p.items[0], "5/3");
  EXPECT_EQ(feedbackFor(p, "1 2/3").message, 1);
  EXPECT_EQ(feedbackFor(p, "1+2/3").message, 1);
  EXPECT_EQ(feedbackFor(p, "3/5").message, 22);  // the fraction turned over
  // 5/3 is 1 2/3, so "2/3" is the right fraction part without its whole number, which message 4 is
  // about.
  const Feedback missing_whole = feedbackFor(p, "2/3");
  EXPECT_EQ(missing_whole.message, 4);
  EXPECT_EQ(missing_whole.values[0], 1);
  const Feedback wrong_denominator = feedbackFor(p, "1 2/5");  // (2 + 1 x 5) / 5
  EXPECT_EQ(wrong_denominator.message, 21);
  EXPECT_EQ(wrong_denominator.values[0], 5);
  EXPECT_EQ(wrong_denominator.values[1], 3);
  // "9" matches no typical mistake and gets the general "TRY AGAIN".
  EXPECT_EQ(feedbackFor(p, "9").message, 2);
}

TEST(FractionProblems, MasteryTopicsDrawTheirOwnTopics) {
  std::minstd_rand engine(7);
  const LessonRandom random = randomOf(engine);
  std::set<int> drawn16;
  std::set<int> drawn17;
  std::set<int> drawn24;
  // The sets are compared whole, so a stray topic fails and so does one that never comes up; 2000
  // rounds leave room for each to appear.
  for (int i = 0; i < 2000; ++i) {
    drawn16.insert(drawnTopic(16, random));
    drawn17.insert(drawnTopic(17, random));
    drawn24.insert(drawnTopic(24, random));
  }
  EXPECT_EQ(drawn16, (std::set<int>{12, 13, 14, 15}));
  EXPECT_EQ(drawn17, (std::set<int>{3, 4, 6, 7, 8, 9, 11, 12, 13, 14, 15}));
  EXPECT_EQ(drawn24, (std::set<int>{18, 19, 20, 21, 22, 23}));
  // A topic that is not a mastery topic comes back unchanged.
  EXPECT_EQ(drawnTopic(3, random), 3);
}

TEST(FractionProblems, RandomHelpers) {
  // 0.999 stands for the top of the range because a draw stays below 1: 2 + int(0.999 x 8) = 9,
  // while 1.0 would give 10, outside 2 to 9.
  const LessonRandom top([] { return 0.999; });
  const LessonRandom bottom([] { return 0.0; });
  EXPECT_EQ(top.between(2, 9), 9);
  EXPECT_EQ(bottom.between(2, 9), 2);
  EXPECT_EQ(top.letter(), 'A');
  EXPECT_EQ(bottom.letter(), 'N');
  EXPECT_EQ(bottom.digitFrom(3), 3);
  EXPECT_EQ(top.digitFrom(1), 7);
  EXPECT_TRUE(top.threeWay(1));
  EXPECT_FALSE(bottom.threeWay(2));
  EXPECT_TRUE(bottom.threeWay(3));
  EXPECT_FALSE(top.threeWay(3));
}

}  // namespace
}  // namespace calc
