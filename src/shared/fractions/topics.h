#pragma once

#include <span>
#include <string_view>

#include "shared/fractions/carry_block.h"

namespace calc {

class LessonRandom;

inline constexpr int kRaceTopics = 24;

// How a lesson topic's problems are made; the two halves of Reducing and of Dividing share one.
enum class Generator {
  None,  // a mastery topic draws another topic's problems
  PieceCount,
  ImproperAndMixed,
  ImproperToMixed,
  MixedToImproper,
  Reducing,
  Multiplying,
  Cancelling,
  MultiplyingMixed,
  Dividing,
  SameDenominator,
  DifferentDenominator,
  AddingMixed,
  SubtractingMixed,
  FractionToDecimal,
  DecimalToFraction,
  DecimalToPercent,
  PercentToDecimal,
  FractionToPercent,
  PercentToFraction,
  EquationAddSubtract,
  EquationMultiplyDivide,
  EquationCombination,
  Ratio,
};

// Where a topic's problems and worked examples are drawn.
enum class Layout {
  Grid,       // the problem row and the worked example's cells
  CutBar,     // a bar cut into pieces, its numerator or denominator asked
  TakenBars,  // bars of taken pieces, shown as a mixed number
};

// The form a topic's answers are written in, as a test tells the student.
enum class AnswerForm {
  None,  // no answers of its own: a test asks for the form of the answer it holds
  MixedNumber,
  ImproperFraction,
  LowestTerms,
  FractionInLowestTerms,
  LowestTermsOrMixed,  // lowest terms, and a mixed number when more than 1
  Decimal,
  Percent,
  Unknown,  // the number a letter stands for
};

// One lesson topic 1-28, everything the programs know of it.
struct LessonTopic {
  std::string_view title{};      // what the lesson's screens show
  std::string_view name{};       // as the menus name it, subject first
  std::string_view list_name{};  // as the test editor lists it; "" for a topic tests never draw
  Generator generator = Generator::None;
  Layout layout = Layout::Grid;
  int demonstration_topic = 0;   // the topic whose demonstration it shows; 0 for none
  int problems_topic = 0;        // the topic whose problems it sets; 0 for none
  std::span<const int> draws{};  // a mastery topic: the topics one of its problems is drawn from
  AnswerForm asks = AnswerForm::None;
  int report_node = 1;            // its node in the results file; node 1 is counted nowhere
  bool in_standard_test = false;  // the standard test asks one problem of it
};

// One race topic 1-24.
struct RaceTopic {
  int lesson_topic = 0;          // whose problems it asks, when it asks one topic's
  std::span<const int> draws{};  // else the lesson topics every problem is drawn from
};

// Numbers the menus hand over: lesson topics 1-28, race topics 1-24.
bool isLessonTopic(int topic);
bool isRaceTopic(int topic);
// The row of a topic; a number that is no topic gets an empty row (no modes, node 1).
const LessonTopic& lessonTopic(int topic);
const RaceTopic& raceTopic(int topic);
// A race topic's node in the results file: that of the lesson topic it asks; node 1 (counted
// nowhere) for a topic that draws from several, whose problems count under the topic drawn.
int raceReportNode(int topic);

// The title a lesson topic's screens show; "" for a topic that is none.
std::string_view lessonTitle(int topic);
// Topics with a problem set of their own (the mastery topics draw one of these).
bool hasProblems(int topic);
bool hasDemonstration(int topic);
// One of the topics, each as likely.
int drawOne(std::span<const int> topics, const LessonRandom& random);
// The topic a mastery topic draws for one problem; any other topic is itself.
int drawnTopic(int topic, const LessonRandom& random);

}  // namespace calc
