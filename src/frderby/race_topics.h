#pragma once

#include "shared/fractions/carry_block.h"
#include "shared/fractions/problems.h"
#include "shared/fractions/topics.h"

namespace calc::frderby {

using calc::kRaceTopics;

// The lesson topic whose problems race topic 1-24 asks. A mixed race topic (the mixed
// fractions, the two mastery levels) draws one for every problem.
int lessonTopicOf(int race_topic, const LessonRandom& random);

// The report node a problem of the race topic is counted under: the race topic's own node, or,
// for a mixed race topic (whose node is the whole report), the node of the lesson topic drawn.
// 0 when the problem is counted nowhere.
int reportNodeOf(const FractionCarryBlock& block, int race_topic, int lesson_topic);

}  // namespace calc::frderby
