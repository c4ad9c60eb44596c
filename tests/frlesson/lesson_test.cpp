#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>

#include "frlesson/grid.h"
#include "frlesson/lesson_child.h"
#include "shared/fractions/files.h"

namespace calc {
namespace {

using test::lesson::LessonChild;

const int kProblemTopics[] = {1,  3,  4,  6,  7,  8,  9,  11, 12, 13, 14, 15, 16,
                              17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28};
const int kDemonstrationTopics[] = {1,  2,  3,  4,  5,  7,  8,  9,  10, 12, 13, 14,
                                    15, 18, 19, 20, 21, 22, 23, 25, 26, 27, 28};

bool isMastery(int topic) {
  return topic == 16 || topic == 17 || topic == 24;
}

NodeCounts countsOf(LessonChild& child, int topic) {
  const int node = child.block().reportNodeOf[1][static_cast<std::size_t>(topic)];
  return readResults(child.disk(), child.block().studentName)[node];
}

// Right and missed over every topic a mastery topic draws.
NodeCounts countsOfMastery(LessonChild& child, int topic) {
  const std::vector<int> drawn = topic == 16 ? std::vector<int>{12, 13, 14, 15}
                                 : topic == 24
                                     ? std::vector<int>{18, 19, 20, 21, 22, 23}
                                     : std::vector<int>{3, 4, 6, 7, 8, 9, 11, 12, 13, 14, 15};
  NodeCounts sum;
  for (const int t : drawn) {
    sum.correct += countsOf(child, t).correct;
    sum.wrong += countsOf(child, t).wrong;
  }
  return sum;
}

TEST(Lesson, EveryProblemSetAnsweredRightFromTheScreen) {
  for (const int topic : kProblemTopics) {
    SCOPED_TRACE("topic " + std::to_string(topic));
    LessonChild child(topic, false, 100 + topic);
    const HandOver hand_over = child.run();
    EXPECT_EQ(hand_over.program, "FRACHUB");
    EXPECT_EQ(child.count("VERY GOOD, Tovi!"), 10);
    EXPECT_EQ(child.count("TRY AGAIN"), 0);
    EXPECT_EQ(child.questions, 1);
    const NodeCounts counts =
        isMastery(topic) ? countsOfMastery(child, topic) : countsOf(child, topic);
    EXPECT_EQ(counts.correct, 10);
    EXPECT_EQ(counts.wrong, 0);
  }
}

// "0.50" for 1/2, "07", "073%": the child is told to leave the zero out and types it again; the
// zero is no wrong answer, so ten of them neither send the child to the demonstration nor
// count as missed.
TEST(Lesson, RightValuesWithExtraZerosAreToldWhatToChangeAndNotCountedWrong) {
  for (const int topic : kProblemTopics) {
    SCOPED_TRACE("topic " + std::to_string(topic));
    LessonChild child(topic, false, 700 + topic);
    child.extra_zeros = true;
    child.run();
    EXPECT_EQ(child.extra_zeros_typed, 10);
    EXPECT_EQ(child.count("WRITE IT WITHOUT THE EXTRA 0, Tovi."), 10);
    EXPECT_EQ(child.count("VERY GOOD, Tovi!"), 10);
    EXPECT_EQ(child.messages.size(), 20u);
    EXPECT_EQ(child.completed, 0);
    EXPECT_EQ(child.questions, 1);
    const NodeCounts counts =
        isMastery(topic) ? countsOfMastery(child, topic) : countsOf(child, topic);
    EXPECT_EQ(counts.correct, 10);
    EXPECT_EQ(counts.wrong, 0);
  }
}

// "4U+7 = 43" answered 9 once read "4U+7=439": the answer stands on the line under the
// problem after its letter, "U = 9", as the test and the race show it.
TEST(Lesson, TheNumberALetterStandsForIsShownAfterItsLetter) {
  for (const int topic : {25, 26, 27, 28}) {
    SCOPED_TRACE("topic " + std::to_string(topic));
    LessonChild child(topic, false, 800 + topic);
    child.run();
    ASSERT_EQ(child.answered.size(), 10u);
    int letters = 0;
    int answers = 0;
    for (const std::string& line : child.big_texts) {
      int x = 0;
      int y = 0;
      int colour = 0;
      ASSERT_EQ(std::sscanf(line.c_str(), "@big %d %d %d", &x, &y, &colour), 3) << line;
      const std::string text = line.substr(line.find('"') + 1, line.size() - line.find('"') - 2);
      // Nothing but the problem in the problem row's colour there.
      if (y == frlesson::cellY(1)) {
        EXPECT_EQ(colour, 3) << line;
      }
      if (y != frlesson::cellY(13)) continue;
      if (x == frlesson::cellX(13) && text.size() == 1 && std::isupper(text[0])) ++letters;
      if (x == frlesson::cellX(15) && colour == 1) ++answers;
    }
    EXPECT_EQ(letters, 10);
    EXPECT_GE(answers, 10);  // the field draws the answer as it grows
  }
}

TEST(Lesson, TypicalWrongAnswersBringTheirHints) {
  for (const int topic : kProblemTopics) {
    if (isMastery(topic)) continue;
    SCOPED_TRACE("topic " + std::to_string(topic));
    LessonChild child(topic, false, 200 + topic);
    child.wrong_answers_to_give = 3;
    child.run();
    EXPECT_GE(child.wrong_answers_given, 1);
    for (const std::string& hint : child.hints_wanted) EXPECT_GE(child.count(hint), 1) << hint;
    // Three misses in a set are not yet too many: the set ends with the question.
    EXPECT_EQ(child.questions, 1);
    const NodeCounts counts = countsOf(child, topic);
    EXPECT_EQ(counts.wrong, child.wrong_answers_given);
    EXPECT_EQ(counts.correct, 10 - child.wrong_answers_given);
  }
}

// The child types every step with the value the step's sentence asks for, worked out on its
// own: every one is taken at the first try, and every example ends on its closing line.
TEST(Lesson, DemonstrationsFillEveryIntermediateResult) {
  for (const int topic : kDemonstrationTopics) {
    for (const int seed : {300, 400, 500, 600}) {
      SCOPED_TRACE("topic " + std::to_string(topic) + " seed " + std::to_string(seed));
      LessonChild child(topic, true, seed + topic);
      EXPECT_EQ(child.run().program, "FRACHUB");
      EXPECT_EQ(child.completed, 5);
      EXPECT_EQ(child.closings, 5);
      EXPECT_EQ(child.covered_points, 0);
      EXPECT_EQ(child.helped_steps, 0);
      EXPECT_GE(child.steps_typed, 5);
      EXPECT_EQ(child.count("TRY AGAIN"), 0);
      for (const std::string& step : child.unasked_steps) ADD_FAILURE() << step;
      // Then ten problems, except for topic 2, which has none.
      EXPECT_EQ(child.count("VERY GOOD"), topic == 2 ? 0 : 10);
      EXPECT_EQ(child.block().demoFlag, topic == 2 ? -1 : 0);
      if (topic == 5 || topic == 10) {
        EXPECT_EQ(child.block().topicNumber, topic + 1);
      }
    }
  }
}

// Where a step's sentence leaves the form open (a product or a sum reduced at once, the sum of
// the fractions as it comes over the common denominator, a decimal without its leading zero,
// the whole fraction where the number over 100 is asked), the child types the other right form: it
// is taken, and a value typed reduced is not asked to be reduced again.
TEST(Lesson, DemonstrationsTakeEveryRightFormOfAStep) {
  for (const int topic : {10, 14, 15, 20, 21, 22}) {
    int others = 0;
    for (const int seed : {300, 400, 500, 600, 700, 800}) {
      SCOPED_TRACE("topic " + std::to_string(topic) + " seed " + std::to_string(seed));
      LessonChild child(topic, true, seed + topic);
      child.other_forms = true;
      EXPECT_EQ(child.run().program, "FRACHUB");
      EXPECT_EQ(child.completed, 5);
      EXPECT_EQ(child.closings, 5);
      EXPECT_EQ(child.helped_steps, 0);
      EXPECT_EQ(child.count("TRY AGAIN"), 0);
      for (const std::string& step : child.unasked_steps) ADD_FAILURE() << step;
      others += child.other_forms_typed;
    }
    EXPECT_GE(others, 3) << "topic " << topic << ": too few steps in another form";
  }
}

// Three wrong answers to a problem of any topic bring its worked example, every step of it
// asked as its sentence says.
TEST(Lesson, EveryTopicsGuidedExampleAfterThreeWrongTries) {
  for (const int topic : kProblemTopics) {
    if (topic == 1) continue;  // the bars: its guided example is the demonstration's
    SCOPED_TRACE("topic " + std::to_string(topic));
    LessonChild child(topic, false, 700 + topic);
    child.wrong_answers_to_give = 3;
    child.wrong_tries_per_problem = 3;
    child.any_wrong_answer = true;
    child.run();
    EXPECT_EQ(child.wrong_answers_given, 3);
    EXPECT_EQ(child.completed, 1);
    EXPECT_EQ(child.closings, 1);
    EXPECT_EQ(child.helped_steps, 0);
    for (const std::string& step : child.unasked_steps) ADD_FAILURE() << step;
  }
}

TEST(Lesson, FourMissesRunTheDemonstrationAndAFreshSet) {
  LessonChild child(6, false, 5);
  child.wrong_answers_to_give = 4;
  child.run();
  EXPECT_EQ(child.wrong_answers_given, 4);
  EXPECT_EQ(child.completed, 5);  // topic 5's demonstration
  EXPECT_EQ(child.questions, 1);  // only after the fresh set
  EXPECT_EQ(child.count("VERY GOOD"), 20);
  EXPECT_EQ(child.block().topicNumber, 6);
  // The first set counts 6 right and 4 missed, the second 10 right.
  EXPECT_EQ(countsOf(child, 6).correct, 16);
  EXPECT_EQ(countsOf(child, 6).wrong, 4);
}

TEST(Lesson, MasteryNeverSwitchesToTheDemonstration) {
  LessonChild child(17, false, 9);
  child.wrong_answers_to_give = 10;
  child.run();
  EXPECT_GE(child.wrong_answers_given, 4);
  EXPECT_EQ(child.completed, 0);
  EXPECT_EQ(child.questions, 1);
  const NodeCounts counts = countsOfMastery(child, 17);
  EXPECT_EQ(counts.correct + counts.wrong, 10);
  EXPECT_EQ(counts.wrong, child.wrong_answers_given);
}

TEST(Lesson, ContinuingGivesTenMoreAndCountsGrowOverRuns) {
  LessonChild child(3, false, 11);
  child.more_sets = 1;
  child.run();
  EXPECT_EQ(child.questions, 2);
  EXPECT_EQ(child.count("VERY GOOD"), 20);
  EXPECT_EQ(countsOf(child, 3).correct, 20);
  // The file's counts are added to, run after run.
  writeNodeCounts(child.disk(), "Tovi", {{21, {5, 2}}});
  LessonChild again(3, false, 12);
  // The second child works on a disk of its own; the counts there start from the file.
  writeNodeCounts(again.disk(), "Tovi", {{21, {5, 2}}});
  again.run();
  EXPECT_EQ(countsOf(again, 3).correct, 15);
  EXPECT_EQ(countsOf(again, 3).wrong, 2);
}

// The question blanks the row first: nothing of the long title is left beside it.
TEST(Lesson, TheContinueQuestionLeavesNothingOfTheTitle) {
  LessonChild child(4, false, 7);
  child.run();
  ASSERT_EQ(child.questions, 1);
  EXPECT_EQ(child.machine().screen().rowText(1).substr(0, 40),
            "DO YOU WISH TO CONTINUE?                ");
}

TEST(Lesson, ACountPastWhatItsFieldHoldsIsSavedAsTheLargest) {
  LessonChild child(3, false, 11);
  writeNodeCounts(child.disk(), "Tovi", {{21, {9995, 2}}});
  child.run();
  EXPECT_EQ(child.count("VERY GOOD"), 10);
  EXPECT_EQ(child.disk().read("Tovi")->substr(200, 10), " 9999 2   ");
}

TEST(Lesson, TopicTwoRepeatsItsDemonstration) {
  LessonChild child(2, true, 13);
  child.more_sets = 1;
  child.run();
  EXPECT_EQ(child.completed, 10);
  EXPECT_EQ(child.questions, 2);
  EXPECT_EQ(child.count("VERY GOOD"), 0);
}

TEST(Lesson, AnUnknownTopicGoesStraightBack) {
  LessonChild child(0, false, 1);
  EXPECT_EQ(child.run().program, "FRACHUB");
  EXPECT_EQ(child.answers_typed + child.steps_typed, 0);
}

TEST(Lesson, AModeATopicLacksRunsItsOtherMode) {
  // A demonstration of a mastery topic: its problems.
  LessonChild mastery(16, true, 1);
  mastery.run();
  EXPECT_EQ(mastery.completed, 0);
  EXPECT_EQ(mastery.count("VERY GOOD"), 10);
  // Problems of the demonstration-only topics: Reducing's problems, topic 2's demonstration.
  LessonChild reducing(5, false, 1);
  reducing.run();
  EXPECT_EQ(reducing.block().topicNumber, 6);
  EXPECT_EQ(reducing.count("VERY GOOD"), 10);
  EXPECT_EQ(readResults(reducing.disk(), "Tovi")[7].correct, 10);
  LessonChild pieces(2, false, 1);
  pieces.run();
  EXPECT_EQ(pieces.completed, 5);
  EXPECT_EQ(pieces.count("VERY GOOD"), 0);
}

}  // namespace
}  // namespace calc
