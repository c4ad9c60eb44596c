/*
 * Checks the rules a test problem passes through: which answers and questions are well formed,
 * what a draw gives for a topic, how a typed answer is marked, and which words go with it. Most
 * checks run over tables of literal cases, while the drawing checks use a PadRun for its machine
 * and block. The parts lean on each other: a drawn problem must satisfy the same form rules as a
 * typed one, and its own answer must be marked Right.
 */
#include "testpad/test_problem.h"

#include <gtest/gtest.h>

#include "testpad/testpad_harness.h"

namespace calc::testpad {
namespace {

TEST(TestProblem, AnswersAreWellPosedOnlyInTheFormTheLessonsWrite) {
  struct Case {
    const char* answer;
    bool well_posed;
  };
  // An improper fraction such as 7/3 passes, but a value must be reduced and a whole number may
  // not be written as a fraction, so 6/8 and 4/2 fail. A mixed number needs a nonzero whole part
  // and a proper, reduced fraction, which rules out 0 1/2, 1 4/3 and 2 2/6. Decimals need a digit
  // before the point and no padding zero at the end. Stray spaces fail too, as does a number of
  // eleven digits.
  const Case cases[] = {
      {"3", true},      {"0", true},
      {"-4", true},     {"3/4", true},
      {"7/3", true},    {"2 1/3", true},
      {"0.75", true},   {"1.2", true},
      {"75%", true},    {"12.5%", true},
      {"6/8", false},   {"4/2", false},
      {"2 2/6", false}, {"1 4/3", false},
      {"0 1/2", false}, {"3/0", false},
      {".75", false},   {"0.50", false},
      {"075%", false},  {"03", false},
      {"", false},      {"abc", false},
      {"1/2/3", false}, {"2 1/3 ", false},
      {"-0", false},    {"12345678901", false},
      {"1 /2", false},  {"1.2.3", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wellPosedAnswer(c.answer), c.well_posed) << '"' << c.answer << '"';
  }
}

TEST(TestProblem, QuestionsFitALineOfTheStoredTest) {
  EXPECT_TRUE(wellPosedQuestion("1/2 + 1/4 ="));
  EXPECT_FALSE(wellPosedQuestion(""));
  EXPECT_FALSE(wellPosedQuestion("   "));
  EXPECT_FALSE(wellPosedQuestion("1/2 | 3"));
  // One character over the limit, with digits only, so that nothing but the length can be the
  // reason for the refusal.
  EXPECT_FALSE(wellPosedQuestion(std::string(kQuestionLength + 1, '1')));
}

TEST(TestProblem, EveryTopicDrawsProblemsWithAnAnswerThatCanBeTyped) {
  test::pad::PadRun run;
  for (int topic = 1; topic <= kLessonTopics; ++topic) {
    if (!testTopic(topic)) continue;
    // A single draw shows just one problem of a topic, so many are drawn to reach the rarer
    // shapes. ASSERT stops at the first bad one, with its topic and text in the message.
    for (int i = 0; i < 200; ++i) {
      const TestProblem problem = drawProblem(run.machine(), run.block(), topic);
      // Looks at the topic the problem carries, not the one asked for, because the two can differ:
      // asking for 24 gives a problem of 18 to 23.
      ASSERT_TRUE(testTopic(problem.topic)) << topic;
      ASSERT_TRUE(wellPosedQuestion(problem.question)) << topic << " " << problem.question;
      ASSERT_TRUE(wellPosedAnswer(problem.answer))
          << topic << " " << problem.question << " " << problem.answer;
      // The answer, typed back exactly as stored, must be Right; otherwise a pupil could copy the
      // expected form and still be refused.
      ASSERT_EQ(markOf(problem, problem.answer), Mark::Right);
      ASSERT_FALSE(instructionOf(problem).empty());
    }
  }
  EXPECT_FALSE(testTopic(1));  // the cut bar cannot be shown as a line
  EXPECT_FALSE(testTopic(5));  // demonstration only
}

// Topic 24 is a mixture: the problem comes back under the topic it was taken from, so 24 itself
// must not appear. The loop checks the range only, not that all six topics turn up.
TEST(TestProblem, MasteryTopicsAreCountedUnderTheTopicTheyDrew) {
  test::pad::PadRun run;
  for (int i = 0; i < 50; ++i) {
    const int topic = drawProblem(run.machine(), run.block(), 24).topic;
    EXPECT_GE(topic, 18);
    EXPECT_LE(topic, 23);
  }
}

TEST(TestProblem, TypedAnswersAreReadAsTheLessonsReadThemAndOtherFormsAreToldTheirForm) {
  struct Case {
    TestProblem problem;
    const char* typed;
    Mark mark;
    const char* fault;   // for a right value not written as the answer: what is wrong
    const char* advice;  // and what to change
  };
  // Marking compares value first and form second, so 2 1/4 for 2 1/3 is Wrong while 7/3 is Form.
  // The fault depends on the expected form: 14/6 is called improper when 2 1/3 is wanted, but not
  // in lowest terms when 7/3 is. A fault of form also outranks a padding zero, as 07/3 shows.
  // Typing is looser than storing: .75 is Right for 0.75, though wellPosedAnswer refuses it. In
  // 00.100 three zeros are extra, hence the plural.
  const Case cases[] = {
      {{3, "7/3 =", "2 1/3"}, "2+1/3", Mark::Right, "", ""},
      {{3, "7/3 =", "2 1/3"}, "2 1/3", Mark::Right, "", ""},
      {{3, "7/3 =", "2 1/3"},
       "7/3",
       Mark::Form,
       "Right value, but an improper fraction.",
       "Write it as a mixed number."},
      {{3, "7/3 =", "2 1/3"},
       "2 2/6",
       Mark::Form,
       "Right value, but not in lowest terms.",
       "Write it in lowest terms."},
      {{3, "7/3 =", "2 1/3"},
       "14/6",
       Mark::Form,
       "Right value, but an improper fraction.",
       "Write it as a mixed number."},
      {{3, "7/3 =", "2 1/3"},
       "1 4/3",
       Mark::Form,
       "Right value, but 4/3 is more than 1.",
       "Write it as a mixed number."},
      {{3, "7/3 =", "2 1/3"},
       "07/3",
       Mark::Form,
       "Right value, but an improper fraction.",
       "Write it as a mixed number."},
      {{6, "6/8 =", "3/4"},
       "0 3/4",
       Mark::ExtraZeros,
       "Right value, with an extra 0.",
       "Write it without the extra 0."},
      {{3, "7/3 =", "2 1/3"}, "2 1/4", Mark::Wrong, "", ""},
      {{4, "2 1/3 =", "7/3"},
       "2 1/3",
       Mark::Form,
       "Right value, but a mixed number.",
       "Write it as an improper fraction."},
      {{4, "2 1/3 =", "7/3"},
       "14/6",
       Mark::Form,
       "Right value, but not in lowest terms.",
       "Write it in lowest terms."},
      {{18, "3/4 =", "0.75"}, ".75", Mark::Right, "", ""},
      {{18, "1/10 =", "0.1"},
       "0.10",
       Mark::ExtraZeros,
       "Right value, with an extra 0.",
       "Write it without the extra 0."},
      {{18, "1/10 =", "0.1"},
       "00.100",
       Mark::ExtraZeros,
       "Right value, with extra 0s.",
       "Write it without the extra 0s."},
      {{18, "1/4 =", "0.25"},
       "25%",
       Mark::Form,
       "Right value, but a percent.",
       "Write it as a decimal."},
      {{18, "1/4 =", "0.25"},
       "1/4",
       Mark::Form,
       "Right value, but a fraction.",
       "Write it as a decimal."},
      {{21, "26% =", "0.26"},
       "13/50",
       Mark::Form,
       "Right value, but a fraction.",
       "Write it as a decimal."},
      {{22, "1/4 =", "25%"},
       "0.25",
       Mark::Form,
       "Right value, but a decimal.",
       "Write it as a percent."},
      {{22, "73/100 =", "73%"},
       "073%",
       Mark::ExtraZeros,
       "Right value, with an extra 0.",
       "Write it without the extra 0."},
      {{23, "26% =", "13/50"},
       "26/100",
       Mark::Form,
       "Right value, but not in lowest terms.",
       "Write it in lowest terms."},
      {{23, "26% =", "13/50"},
       "0.26",
       Mark::Form,
       "Right value, but a decimal.",
       "Write it as a fraction."},
      {{7, "1/5 X 8 =", "1 3/5"},
       "8/5",
       Mark::Form,
       "Right value, but an improper fraction.",
       "Write it as a mixed number."},
      {{6, "6/8 =", "3/4"},
       "6/8",
       Mark::Form,
       "Right value, but not in lowest terms.",
       "Write it in lowest terms."},
      {{25, "N+5 = 12", "7"},
       "14/2",
       Mark::Form,
       "Right value, but a fraction.",
       "Write it as a whole number."},
      {{25, "N+5 = 12", "7"},
       "07",
       Mark::ExtraZeros,
       "Right value, with an extra 0.",
       "Write it without the extra 0."},
      {{25, "N+5 = 12", "7"}, "17", Mark::Wrong, "", ""},
      {{25, "N+5 = 12", "7"}, "", Mark::Wrong, "", ""},
  };
  for (const Case& c : cases) {
    // Names the problem and the typed text in each failure below, since the EXPECT lines let the
    // loop run on.
    SCOPED_TRACE(c.problem.question + " " + c.typed);
    EXPECT_EQ(markOf(c.problem, c.typed), c.mark);
    // Right and Wrong rows leave both texts blank, and they are not compared. The two functions
    // get only the expected and the typed answer, so their words cannot depend on the topic.
    if (c.mark == Mark::Form || c.mark == Mark::ExtraZeros) {
      EXPECT_EQ(formFault(c.problem.answer, c.typed), c.fault);
      EXPECT_EQ(formAdvice(c.problem.answer, c.typed), c.advice);
    }
  }
}

TEST(TestProblem, EachProblemSaysWhatIsAskedAndEquationAnswersNameTheirLetter) {
  // The wording follows the form of the answer, or for an equation the letter in its question: K
  // in 3K = 12, B in 2/3 = B/12.
  EXPECT_EQ(instructionOf({3, "7/3 =", "2 1/3"}),
            std::vector<std::string>{"Write it as a mixed number."});
  EXPECT_EQ(instructionOf({18, "1/4 =", "0.25"}),
            std::vector<std::string>{"Write it as a decimal."});
  EXPECT_EQ(instructionOf({26, "3K = 12", "4"}),
            std::vector<std::string>{"Find the number K stands for."});
  EXPECT_EQ(instructionOf({28, "2/3 = B/12", "8"}),
            std::vector<std::string>{"Find the number B stands for."});
  // A typed problem asks for the form its answer is in.
  EXPECT_EQ(instructionOf({0, "1/2 + 1/4 =", "3/4"}),
            std::vector<std::string>{"Write it in lowest terms."});
  EXPECT_EQ(instructionOf({0, "5/4 + 1 =", "9/4"}),
            std::vector<std::string>{"Write it as an improper fraction."});
  for (int topic = 1; topic <= kLessonTopics; ++topic) {
    if (!testTopic(topic)) continue;
    for (const std::string& line : instructionOf({topic, "N+5 = 12", "7"})) {
      // Allows at most 37 characters, as 37 + 2 = 39 is the last value below 40.
      EXPECT_LT(line.size() + 2, 40U) << topic << " " << line;  // from column 3
    }
  }

  // An equation's answer is shown with its letter in front. Other answers stand alone, and 2+1/3
  // is shown in the spaced form 2 1/3.
  EXPECT_EQ(shownAnswer({25, "N+5 = 12", "7"}, "7"), "N = 7");
  EXPECT_EQ(shownAnswer({3, "7/3 =", "2 1/3"}, "2+1/3"), "2 1/3");
  EXPECT_EQ(shownAnswer({0, "1 + 1 =", "2"}, "2"), "2");
}

TEST(TestProblem, TypedProblemsAreWorkedOutAndTheirAnswerChecked) {
  struct Case {
    const char* question;
    const char* answer;
    const char* refusal;
  };
  // An empty refusal means the problem is accepted. A wrong value is told the computed result, and
  // a right value in a poor form, such as 6/8, is told about the form instead. Spaces set the
  // dividing slash apart from a fraction's own: 1/2 / 1/4 makes 2. A bare value may be answered in
  // several forms, so 3/4 takes both 75% and 0.75. The last row has a valid shape but a product of
  // 9999800001, and is refused like an unreadable question.
  const Case cases[] = {
      {"1/2 + 1/4 =", "3/4", ""},
      {"1/2 + 1/4 =", "1/2", " That is not it: it makes 3/4."},
      {"1/2 + 1/4 =", "6/8", " Write the answer in lowest terms."},
      {"2 1/3 - 1/3 =", "2", ""},
      {"2 1/3 X 3 =", "7", ""},
      {"1/2 / 1/4 =", "2", ""},
      {"3/4 =", "75%", ""},
      {"3/4 =", "0.75", ""},
      {"7/3 =", "2 1/3", ""},
      {"7/3 =", "7/3", ""},
      {"1/4 - 3/4 =", "-1/2", ""},
      {"1/4 - 3/4 =", "1/2", " That is not it: it makes -1/2."},
      {"0.5 + 25% =", "3/4", ""},
      {"N+5 = 12", "7", " Type numbers, one of + - X /, and =."},
      {"1/2 + 1/4", "3/4", " Type numbers, one of + - X /, and =."},
      {"1/2 ? 1/4 =", "3/4", " Type numbers, one of + - X /, and =."},
      {"1/0 + 1 =", "1", " Type numbers, one of + - X /, and =."},
      {"1 / 0 =", "1", " Type numbers, one of + - X /, and =."},
      {"99999/1 X 99999 =", "1", " Type numbers, one of + - X /, and =."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(checkTypedProblem(c.question, c.answer), c.refusal) << c.question << " " << c.answer;
    // canWorkOut sees the question alone, so it must be false exactly where the refusal is about
    // the question, and true where only the answer was at fault.
    EXPECT_EQ(canWorkOut(c.question),
              std::string(c.refusal) != " Type numbers, one of + - X /, and =.")
        << c.question;
  }
}

TEST(TestProblem, TheEditorNamesEachTopicAsTheMenusDo) {
  int named = 0;
  for (int topic = 1; topic <= kLessonTopics; ++topic) {
    // A topic has a menu name exactly when it can be tested, so the two lists have to change
    // together.
    EXPECT_EQ(topicMenuName(topic).empty(), !testTopic(topic)) << topic;
    named += topicMenuName(topic).empty() ? 0 : 1;
  }
  EXPECT_EQ(named, 24);  // one row each under the question
  EXPECT_EQ(topicMenuName(3), "Forming: Improper to Mixed");
  EXPECT_EQ(topicMenuName(28), "Ratios");
}

TEST(TestProblem, DividingShowsTheDivisionSignBetweenTheFractions) {
  test::pad::PadRun run;
  // The sign is a single byte with a space on each side, which keeps it distinct from the slashes
  // inside the fractions. Typed problems use a plain slash for dividing instead, so this also
  // checks that wellPosedQuestion accepts the byte.
  const std::string question = drawProblem(run.machine(), run.block(), 11).question;
  EXPECT_NE(question.find(" \xF6 "), std::string::npos) << question;
  EXPECT_TRUE(wellPosedQuestion(question));
}

}  // namespace
}  // namespace calc::testpad
