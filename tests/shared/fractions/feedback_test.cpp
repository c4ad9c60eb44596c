// What the lessons tell an answer: the right value in another form gets the message about the
// form, and every typical wrong answer a topic checks can be typed into its field.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "shared/fractions/answers.h"
#include "shared/fractions/problems.h"

namespace calc {
namespace {

// The nonzero entries have no prime factors but 2 and 5, so fractions over them end as decimals,
// as 1/8 = 0.125. Every problem in these tests is drawn with this table.
constexpr std::array<std::int16_t, 7> kTerminating = {0, 2, 4, 5, 8, 10, 20};
// The topics that the two tests over random problems go through. A topic listed here must yield at
// least one other typeable form and one typical wrong answer within 400 problems, or those tests
// fail.
constexpr std::array kAnswerTopics = {3,  4,  6,  7,  8,  9,  11, 12, 13, 14, 15,
                                      18, 19, 20, 21, 22, 23, 25, 26, 27, 28};
// The messages about the form of a right value, each naming what to change.
const std::set<int> kFormMessages = {3, 6, 10, HintMessage::WithoutExtraZero,
                                     HintMessage::WithoutExtraZeros};

// The first problem of the topic whose items are these, drawn from a seeded source.
FractionProblem problemShowing(int topic, const std::array<std::string, 3>& items) {
  // A fresh engine with a fixed seed for every call makes the result independent of the cases
  // searched before. The lambda holds the engine by reference, so each number drawn moves it on.
  std::minstd_rand engine(1);
  const LessonRandom random(
      [&engine] { return std::uniform_real_distribution<double>(0, 1)(engine); });
  // The limit ends the search when the topic never draws these items. The failure is then
  // recorded, but the caller goes on with an empty problem, so further failures after it are only
  // a consequence.
  for (int i = 0; i < 200000; ++i) {
    FractionProblem p = makeProblem(topic, random, kTerminating);
    if (p.items == items) return p;
  }
  ADD_FAILURE() << "no problem " << items[0] << " " << items[1] << " " << items[2];
  return {};
}

TEST(Feedback, RightValuesInAnotherFormGetTheMessageAboutTheForm) {
  // Message 1 is the one for a right answer. The values are the numbers that go with a message:
  // with message 3 they are the numerator and denominator of the typed fraction part, then 0, and
  // in the other cases here all three are 0.
  struct Case {
    int topic;
    std::array<std::string, 3> items;
    const char* typed;
    int message;
    std::array<int, 3> values;
  };
  // Reducing comes before dividing out: for 1/4 X 6 the answer "6/4" is both improper and
  // unreduced and gets 6, while "8/5" for 1/5 X 8 cannot be reduced and gets 3. In topic 8 an
  // unreduced product gets 10 instead.
  const Case cases[] = {
      // Multiplying: the unreduced product once matched a wrong-operation text too.
      {7, {"1/5", "X", "8"}, "8/5", 3, {8, 5, 0}},
      {7, {"4/9", "X", "5"}, "20/9", 3, {20, 9, 0}},
      {7, {"1/4", "X", "6"}, "6/4", 6, {}},
      {7, {"1/4", "X", "6"}, "1 2/4", 6, {}},
      {7, {"6/7", "X", "1/2"}, "6/14", 6, {}},
      {7, {"1/5", "X", "8"}, "1 3/5", 1, {}},
      {3, {"7/3", "=", ""}, "2 2/6", 6, {}},
      {4, {"2 1/3", "=", ""}, "14/6", 6, {}},
      {6, {"6/8", "=", ""}, "9/12", 6, {}},
      {8, {"2/3", "X", "3/4"}, "6/12", 10, {}},
      {9, {"1 1/2", "X", "1 1/2"}, "9/4", 3, {9, 4, 0}},
      {11, {"2/7", "/", "1/3"}, "6/7", 1, {}},
      {11, {"1/2", "/", "1/4"}, "4/2", 6, {}},
      {12, {"1/4", "+", "1/4"}, "2/4", 6, {}},
      {13, {"1/2", "+", "2/3"}, "7/6", 3, {7, 6, 0}},
      {14, {"1 1/2", "+", "1 1/2"}, "3 0/2", HintMessage::WithoutExtraZero, {}},
      {18, {"1/2", "=", ""}, "0.50", HintMessage::WithoutExtraZero, {}},
      {18, {"1/2", "=", ""}, "00.500", HintMessage::WithoutExtraZeros, {}},
      {19, {"0.25", "=", ""}, "25/100", 6, {}},
      {19, {"0.25", "=", ""}, "01/04", HintMessage::WithoutExtraZeros, {}},
      {20, {"0.25", "=", ""}, "25.0%", HintMessage::WithoutExtraZero, {}},
      {20, {"0.73", "=", ""}, "073%", HintMessage::WithoutExtraZero, {}},
      {21, {"50%", "=", ""}, ".50", HintMessage::WithoutExtraZero, {}},
      {22, {"1/4", "=", ""}, "25.0%", HintMessage::WithoutExtraZero, {}},
      {23, {"26%", "=", ""}, "26/100", 6, {}},
      {26, {"3N", "=", "12"}, "04", HintMessage::WithoutExtraZero, {}},
      {25, {"N+5", "=", "12"}, "07", HintMessage::WithoutExtraZero, {}},
      // A fraction part that still holds a whole is divided out, zeros or not.
      {14, {"1 1/2", "+", "1 1/2"}, "2 2/2", 6, {}},
      {12, {"2/3", "+", "2/3"}, "0 4/3", 3, {4, 3, 0}},
      {3, {"7/3", "=", ""}, "1 4/3", 3, {4, 3, 0}},
      // The form is named before the zeros.
      {3, {"7/3", "=", ""}, "07/3", 3, {7, 3, 0}},
  };
  for (const Case& c : cases) {
    // The expectations let the loop run on after a failure, so the trace has to tell which problem
    // and answer it belongs to.
    SCOPED_TRACE("topic " + std::to_string(c.topic) + ": " + c.items[0] + " " + c.items[1] + " " +
                 c.items[2] + " answered " + c.typed);
    const FractionProblem p = problemShowing(c.topic, c.items);
    const Feedback feedback = feedbackFor(p, c.typed);
    EXPECT_EQ(feedback.message, c.message);
    EXPECT_EQ(feedback.values, c.values);
  }
}

// Slips a teacher sees in every topic, each told by the message that names it, never a bare
// TRY AGAIN; a slip typed as another form of its value too ("8/3" for "2 2/3").
TEST(Feedback, TypicalSlipsGetTheirDiagnostics) {
  struct Case {
    int topic;
    std::array<std::string, 3> items;
    const char* typed;
    int message;
  };
  // Each answer follows from one slip. For 2/3 X 3/5, "10/9" is 2/3 X 5/3; for 1/2 + 1/3, "2/6"
  // has the new denominator but the old numerators added; for 2N+3 = 11, "16" is 8 * 2 instead of
  // 8 / 2. "1/3" and "2 2/3" are such slips in another form and must get the same message.
  const Case cases[] = {
      {3, {"7/3", "=", ""}, "2 1/7", HintMessage::WrongDenominator},
      {6, {"6/8", "=", ""}, "3/8", HintMessage::CancelInDenominator},
      {6, {"6/8", "=", ""}, "6/4", HintMessage::CancelInNumerator},
      {7, {"2/3", "X", "3/5"}, "10/9", HintMessage::DontInvert},
      {7, {"1/5", "X", "8"}, "9/5", HintMessage::MultiplyNotAdd},
      {8, {"2/3", "X", "3/4"}, "1/12", HintMessage::CancelInDenominator},
      {8, {"2/3", "X", "3/4"}, "6/2", HintMessage::CancelInNumerator},
      {11, {"2/3", "/", "4"}, "8/3", HintMessage::InvertSecondFraction},
      {11, {"2/3", "/", "4"}, "2 2/3", HintMessage::InvertSecondFraction},
      {12, {"1/4", "+", "2/4"}, "3/16", HintMessage::WrongDenominator},
      {13, {"1/2", "+", "1/3"}, "2/6", HintMessage::MultiplyNumeratorAlso},
      {13, {"1/2", "+", "1/3"}, "1/3", HintMessage::MultiplyNumeratorAlso},
      {14, {"1 1/2", "+", "1 1/3"}, "2 2/5", HintMessage::WrongDenominator},
      {18, {"3/4", "=", ""}, "075", HintMessage::ForgotDecimalSign},
      {19, {"0.25", "=", ""}, "25/10", HintMessage::WrongDenominator},
      {19, {"0.25", "=", ""}, "25/1000", HintMessage::WrongDenominator},
      {21, {"73%", "=", ""}, "0.073", HintMessage::DecimalTwoPlacesLeft},
      {22, {"1/8", "=", ""}, "1.25%", HintMessage::DecimalTwoPlacesRight},
      {23, {"26%", "=", ""}, "26/10", HintMessage::WrongDenominator},
      {27, {"2N+3", "=", "11"}, "16", HintMessage::DivideNotMultiply},
      {28, {"2/3", "=", "N/12"}, "4", HintMessage::MultiplyNumeratorAlso},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("topic " + std::to_string(c.topic) + ": " + c.items[0] + " " + c.items[1] + " " +
                 c.items[2] + " answered " + c.typed);
    const FractionProblem p = problemShowing(c.topic, c.items);
    EXPECT_EQ(feedbackFor(p, c.typed).message, c.message);
  }
}

// The right value written the other ways a student could type it in the field.
std::vector<std::string> otherForms(const FractionProblem& p) {
  // An answer without a value as a fraction has no other forms to offer, so the list is empty.
  const auto value = valueOfAnswer(p.answer);
  if (!value) return {};
  const Fraction v = reduced(*value);
  // For the answer 2 1/3 these are 7/3, 14/6, 2 2/6 and 02 1/3. Starting from the reduced value
  // makes the doubled forms certain to be reducible.
  std::vector<std::string> forms = {plainFraction(v.num, v.den),
                                    plainFraction(2 * v.num, 2 * v.den),
                                    plainMixed(2 * v.num, 2 * v.den), "0" + p.answer};
  // A zero at the end keeps the value only behind a decimal point: 0.5 becomes 0.50, but 5 would
  // become 50.
  if (p.answer.find('.') != std::string::npos) forms.push_back(p.answer + "0");
  // The zero goes in front of the percent sign, with a point if there is none yet: 25% becomes
  // 25.0% and 12.5% becomes 12.50%.
  if (p.answer.back() == '%') {
    const std::string number = p.answer.substr(0, p.answer.size() - 1);
    forms.push_back(number + (number.find('.') != std::string::npos ? "0%" : ".0%"));
  }
  std::vector<std::string> typeable;
  for (const std::string& form : forms) {
    // Some forms come out the same as the answer itself, as 3/4 does for 3/4. They are dropped,
    // since they would be judged simply right and not get a message about the form. Forms that the
    // field would not accept are dropped too.
    if (form != p.answer &&
        canBeTyped(form, p.answer, static_cast<std::size_t>(answerFieldWidth(p)))) {
      typeable.push_back(form);
    }
  }
  return typeable;
}

TEST(Feedback, NoRightValueOfAnyTopicGetsAMessageAboutAWrongOperation) {
  std::minstd_rand engine(5);
  const LessonRandom random(
      [&engine] { return std::uniform_real_distribution<double>(0, 1)(engine); });
  // One engine runs through all topics, so the problems a topic gets depend on the topics before
  // it in the list.
  for (const int topic : kAnswerTopics) {
    int forms_tried = 0;
    for (int i = 0; i < 400; ++i) {
      const FractionProblem p = makeProblem(topic, random, kTerminating);
      for (const std::string& form : otherForms(p)) {
        ++forms_tried;
        const int message = feedbackFor(p, form).message;
        // Message 1 fails here as well: another form of the right value must be answered with one
        // of the messages about the form.
        EXPECT_TRUE(kFormMessages.count(message) == 1)
            << "topic " << topic << ": " << p.items[0] << " " << p.items[1] << " " << p.items[2]
            << " = " << p.answer << ", typed " << form << ", message " << message;
      }
    }
    // Without this a topic whose forms were all filtered out would pass with nothing checked.
    EXPECT_GT(forms_tried, 0) << "topic " << topic;
  }
}

TEST(Feedback, EveryTypicalWrongAnswerCanBeTypedAndIsWrong) {
  std::minstd_rand engine(9);
  const LessonRandom random(
      [&engine] { return std::uniform_real_distribution<double>(0, 1)(engine); });
  for (const int topic : kAnswerTopics) {
    std::set<int> messages;
    for (int i = 0; i < 400; ++i) {
      const FractionProblem p = makeProblem(topic, random, kTerminating);
      const auto width = static_cast<std::size_t>(answerFieldWidth(p));
      for (const Hint& h : p.hints) {
        // A wrong answer that the field does not let the student type could never bring up its
        // message.
        EXPECT_TRUE(canBeTyped(h.text, p.answer, width)) << topic << ": " << h.text;
        // The text is put through the same judgement as a typed answer. It may get a message other
        // than its own, but not 1, which would call a wrong answer right.
        EXPECT_EQ(feedbackFor(p, h.text).message == 1, false) << topic << ": " << h.text;
        messages.insert(h.message);
      }
    }
    EXPECT_FALSE(messages.empty()) << "topic " << topic << " checks no typical wrong answer";
  }
}

TEST(Feedback, MixedTimesMixedAndRatiosHaveTheirDiagnostics) {
  // 2 1/3 X 1 1/2 = 3 1/2; whole times whole plus part times part is 2 1/6.
  const FractionProblem mixed = problemShowing(9, {"2 1/3", "X", "1 1/2"});
  // The values are the numbers of the first factor, 2 1/3. The same slip typed with "+" in place
  // of the blank must get the same message.
  const Feedback parts = feedbackFor(mixed, "2 1/6");
  EXPECT_EQ(parts.message, 5);
  EXPECT_EQ(parts.values, (std::array<int, 3>{2, 1, 3}));
  EXPECT_EQ(feedbackFor(mixed, "2+1/6").message, 5);
  EXPECT_EQ(feedbackFor(mixed, "3 1/2").message, 1);
  // 2/3 = N/9 is N = 6; adding what the denominator gained gives 2 + 6 = 8.
  FractionProblem ratio;
  std::minstd_rand engine(2);
  const LessonRandom random(
      [&engine] { return std::uniform_real_distribution<double>(0, 1)(engine); });
  // The search goes by the first item and c, the new denominator, and tests them before each draw,
  // so the matching problem is still in ratio when the loop ends.
  for (int i = 0; i < 100000 && !(ratio.items[0] == "2/3" && ratio.c == 9); ++i) {
    ratio = makeProblem(28, random, kTerminating);
  }
  // Ends the test if the search ran out on a problem with another denominator, since 8 and 6 are
  // the slip and the answer for 9 only.
  ASSERT_EQ(ratio.c, 9);
  EXPECT_EQ(feedbackFor(ratio, "8").message, 11);
  EXPECT_EQ(feedbackFor(ratio, "6").message, 1);
}

}  // namespace
}  // namespace calc
