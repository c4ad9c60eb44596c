// The one table of lesson and race topics, and the feedback messages the topics tell.
#include "shared/fractions/topics.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "shared/fractions/answers.h"
#include "shared/fractions/messages.h"
#include "shared/fractions/problems.h"
#include "shared/fractions/tables.h"

namespace calc {
namespace {

constexpr std::array<std::int16_t, 7> kTerminating = {0, 2, 4, 5, 8, 10, 20};

// The slots ("*1" is slot 0) a message text shows.
std::set<int> placeholdersOf(const std::string& text) {
  std::set<int> slots;
  for (std::size_t star = text.find('*'); star != std::string::npos;
       star = text.find('*', star + 1)) {
    if (star + 1 < text.size()) slots.insert(text[star + 1] - '1');
  }
  return slots;
}

// The message is one of the table's, and every value it shows is one the topic passed.
void expectShowable(const FractionCarryBlock& block, int topic, const std::string& typed,
                    HintMessage message, const std::array<int, 3>& values) {
  SCOPED_TRACE("topic " + std::to_string(topic) + ", typed \"" + typed + "\"");
  ASSERT_GE(message, HintMessage::VeryGood);
  ASSERT_LT(message, HintMessage::NoMessage);
  const std::string& text = block.hintMessages[static_cast<std::size_t>(message)];
  ASSERT_FALSE(text.empty()) << message;
  for (const int slot : placeholdersOf(text)) {
    ASSERT_GE(slot, 0) << text;
    ASSERT_LT(slot, 3) << text;
    EXPECT_GT(values[static_cast<std::size_t>(slot)], 0) << text << ": no value for *" << slot + 1;
  }
  const std::string shown = feedbackText(block, message, values, "Tovi");
  EXPECT_EQ(shown.find('*'), std::string::npos) << shown;
}

// What a student may type for a problem: its typical wrong answers, and the right value
// unreduced or improper, which get the messages about the form.
std::vector<std::string> typedFor(const FractionProblem& p) {
  std::vector<std::string> typed;
  for (const Hint& h : p.hints) typed.push_back(h.text);
  if (const auto value = valueOfAnswer(p.answer); value && value->den > 0) {
    typed.push_back(plainFraction(value->num, value->den));
    typed.push_back(plainFraction(2 * value->num, 2 * value->den));
    typed.push_back(plainMixed(2 * value->num, 2 * value->den));
  }
  return typed;
}

TEST(FractionTopics, EveryMessageATopicTellsIsInTheTableWithTheValuesItShows) {
  FractionCarryBlock block;
  fillLessonTables(block);
  std::minstd_rand engine(26);
  const LessonRandom random(
      [&engine] { return std::uniform_real_distribution<double>(0, 1)(engine); });
  std::set<int> told;
  for (int topic = 1; topic <= kLessonTopics; ++topic) {
    if (!hasProblems(topic) && !hasDemonstration(topic)) continue;
    for (int i = 0; i < 300; ++i) {
      const FractionProblem p = makeProblem(drawnTopic(topic, random), random, kTerminating);
      for (const Hint& h : p.hints) {
        expectShowable(block, topic, h.text, h.message, h.values);
        told.insert(h.message);
      }
      for (const std::string& typed : typedFor(p)) {
        const Feedback feedback = feedbackFor(p, typed);
        expectShowable(block, topic, typed, feedback.message, feedback.values);
        told.insert(feedback.message);
      }
    }
  }
  // The three that take values are among those told.
  for (const HintMessage message :
       {HintMessage::RememberToDivide, HintMessage::MultiplyBeforeAdding, HintMessage::VeryGood}) {
    EXPECT_TRUE(told.contains(message)) << message;
  }
}

TEST(FractionTopics, EachModeLeadsToATopicThatHasIt) {
  for (int topic = 1; topic <= kLessonTopics; ++topic) {
    SCOPED_TRACE(topic);
    const LessonTopic& row = lessonTopic(topic);
    EXPECT_FALSE(row.title.empty());
    EXPECT_FALSE(row.name.empty());
    EXPECT_TRUE(row.problems_topic != 0 || row.demonstration_topic != 0);
    if (row.problems_topic != 0) {
      EXPECT_TRUE(hasProblems(row.problems_topic));
    }
    if (row.demonstration_topic != 0) {
      EXPECT_TRUE(hasDemonstration(row.demonstration_topic));
    }
    // A mastery topic has no generator nor demonstration of its own: it draws.
    EXPECT_EQ(row.draws.empty(), row.generator != Generator::None);
    EXPECT_EQ(row.draws.empty(), row.demonstration_topic != 0);
    for (const int drawn : row.draws) {
      EXPECT_TRUE(hasProblems(drawn)) << drawn;
      EXPECT_TRUE(lessonTopic(drawn).draws.empty()) << drawn;
    }
    // A topic the tests draw says what form its answers take.
    if (hasProblems(topic) && row.layout == Layout::Grid && row.draws.empty()) {
      EXPECT_NE(row.asks, AnswerForm::None);
    }
    EXPECT_EQ(row.list_name.empty(), !(hasProblems(topic) && row.layout == Layout::Grid));
    // The standard test asks a problem of a topic of its own, typed on one line.
    if (row.in_standard_test) {
      EXPECT_TRUE(hasProblems(topic) && row.layout == Layout::Grid && row.draws.empty());
    }
  }
  EXPECT_TRUE(lessonTopic(0).title.empty());
  EXPECT_FALSE(isLessonTopic(0));
  EXPECT_TRUE(isLessonTopic(kLessonTopics));
  EXPECT_FALSE(isRaceTopic(kRaceTopics + 1));
  EXPECT_FALSE(hasProblems(0));
  EXPECT_FALSE(hasDemonstration(kLessonTopics + 1));
}

TEST(FractionTopics, ARaceCountsWhereItsLessonTopicIsCounted) {
  for (int race = 1; race <= kRaceTopics; ++race) {
    SCOPED_TRACE(race);
    const RaceTopic& row = raceTopic(race);
    EXPECT_NE(row.lesson_topic == 0, row.draws.empty());
    if (row.lesson_topic != 0) {
      EXPECT_TRUE(hasProblems(row.lesson_topic));
      EXPECT_EQ(raceReportNode(race), lessonTopic(row.lesson_topic).report_node);
    } else {
      EXPECT_EQ(raceReportNode(race), 1);  // a mixed race counts under the topic each problem drew
      for (const int drawn : row.draws) EXPECT_TRUE(hasProblems(drawn)) << drawn;
    }
  }
  EXPECT_EQ(raceReportNode(kRaceTopics + 1), 1);
}

TEST(FractionTopics, TheBlockTakesItsReportNodesFromTheTable) {
  FractionCarryBlock block;
  fillReportMaps(block);
  for (int t = 1; t <= kLessonTopics; ++t) {
    const auto at = static_cast<std::size_t>(t);
    EXPECT_EQ(block.reportNodeOf[1][at], lessonTopic(t).report_node) << t;
    EXPECT_EQ(block.reportNodeOf[2][at], raceReportNode(t)) << t;
  }
}

}  // namespace
}  // namespace calc
