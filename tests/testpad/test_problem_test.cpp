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
  EXPECT_FALSE(wellPosedQuestion(std::string(kQuestionLength + 1, '1')));
}

TEST(TestProblem, EveryTopicDrawsProblemsWithAnAnswerThatCanBeTyped) {
  test::pad::PadRun run;
  for (int topic = 1; topic <= kLessonTopics; ++topic) {
    if (!testTopic(topic)) continue;
    for (int i = 0; i < 200; ++i) {
      const TestProblem problem = drawProblem(run.machine(), run.block(), topic);
      ASSERT_TRUE(testTopic(problem.topic)) << topic;
      ASSERT_TRUE(wellPosedQuestion(problem.question)) << topic << " " << problem.question;
      ASSERT_TRUE(wellPosedAnswer(problem.answer))
          << topic << " " << problem.question << " " << problem.answer;
      ASSERT_TRUE(answeredRight(problem, problem.answer));
    }
  }
  EXPECT_FALSE(testTopic(1));  // the cut bar cannot be shown as a line
  EXPECT_FALSE(testTopic(5));  // demonstration only
}

TEST(TestProblem, MasteryTopicsAreCountedUnderTheTopicTheyDrew) {
  test::pad::PadRun run;
  for (int i = 0; i < 50; ++i) {
    const int topic = drawProblem(run.machine(), run.block(), 24).topic;
    EXPECT_GE(topic, 18);
    EXPECT_LE(topic, 23);
  }
}

TEST(TestProblem, TypedAnswersAreReadAsTheLessonsReadThem) {
  const TestProblem mixed{3, "7/3 =", "2 1/3"};
  EXPECT_TRUE(answeredRight(mixed, "2+1/3"));
  EXPECT_FALSE(answeredRight(mixed, "7/3"));
  const TestProblem decimal{18, "3/4 =", "0.75"};
  EXPECT_TRUE(answeredRight(decimal, ".75"));
}

TEST(TestProblem, DividingShowsTheDivisionSignBetweenTheFractions) {
  test::pad::PadRun run;
  const std::string question = drawProblem(run.machine(), run.block(), 11).question;
  EXPECT_NE(question.find(" \xF6 "), std::string::npos) << question;
  EXPECT_TRUE(wellPosedQuestion(question));
}

}  // namespace
}  // namespace calc::testpad
