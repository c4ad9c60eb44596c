#include "frderby/race_topics.h"

#include <array>

namespace calc::frderby {

namespace {

// The lesson topic of each race topic as the menus name them; 0 for the mixed ones.
constexpr std::array<int, kRaceTopics + 1> kLessonTopicOf = {
    0, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14, 15, 0, 0, 18, 19, 20, 21, 22, 23, 0, 25, 26, 27, 28};

constexpr int kAddSubtractMixedRace = 12;
constexpr int kFractionsMasteryRace = 13;
constexpr int kConversionsMasteryRace = 20;
constexpr int kFractionsMasteryLesson = 17;
constexpr int kConversionsMasteryLesson = 24;
constexpr int kAddingMixedLesson = 14;
constexpr int kSubtractingMixedLesson = 15;

bool countable(int node) {
  return node > 1 && node <= kReportNodes;
}

}  // namespace

int lessonTopicOf(int race_topic, const LessonRandom& random) {
  switch (race_topic) {
    case kAddSubtractMixedRace:
      return random.between(kAddingMixedLesson, kSubtractingMixedLesson);
    case kFractionsMasteryRace:
      return drawnTopic(kFractionsMasteryLesson, random);
    case kConversionsMasteryRace:
      return drawnTopic(kConversionsMasteryLesson, random);
    default:
      if (race_topic < 1 || race_topic > kRaceTopics) return kLessonTopicOf[1];
      return kLessonTopicOf[static_cast<std::size_t>(race_topic)];
  }
}

int reportNodeOf(const FractionCarryBlock& block, int race_topic, int lesson_topic) {
  if (race_topic >= 1 && race_topic <= kRaceTopics) {
    const int node = block.reportNodeOf[2][static_cast<std::size_t>(race_topic)];
    if (countable(node)) return node;
  }
  if (lesson_topic >= 1 && lesson_topic <= kLessonTopics) {
    const int node = block.reportNodeOf[1][static_cast<std::size_t>(lesson_topic)];
    if (countable(node)) return node;
  }
  return 0;
}

}  // namespace calc::frderby
