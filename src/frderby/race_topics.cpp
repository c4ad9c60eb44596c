/*
 * Picks the lesson topic a race problem comes from and the report node it counts under, trying the
 * race topic's node before the lesson topic's.
 */
#include "frderby/race_topics.h"

namespace calc::frderby {

namespace {

// Node 1 fails too, so a mixed topic, whose node is the whole report, falls through to its drawn
// lesson topic.
bool countable(int node) {
  return node > 1 && node <= kReportNodes;
}

}  // namespace

int lessonTopicOf(int race_topic, const LessonRandom& random) {
  // A number that is no race topic asks the first one's problems.
  const RaceTopic& row = raceTopic(isRaceTopic(race_topic) ? race_topic : 1);
  return row.draws.empty() ? row.lesson_topic : drawOne(row.draws, random);
}

int reportNodeOf(const FractionCarryBlock& block, int race_topic, int lesson_topic) {
  if (isRaceTopic(race_topic)) {
    const int node = block.reportNodeOf[2][static_cast<std::size_t>(race_topic)];
    if (countable(node)) return node;
  }
  if (isLessonTopic(lesson_topic)) {
    const int node = block.reportNodeOf[1][static_cast<std::size_t>(lesson_topic)];
    if (countable(node)) return node;
  }
  return 0;
}

}  // namespace calc::frderby
