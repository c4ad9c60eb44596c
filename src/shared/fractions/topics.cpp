/*
 * Keeps two constant tables, one row per lesson topic and one per race topic, and answers
 * questions about them. The topic number is the index, so row 0 is an empty filler, and the
 * lookups also return it for numbers out of range. Race rows hold no lesson data of their own:
 * they name a lesson topic or a list of them, and raceReportNode follows that link. A row with a
 * draws list has no generator, so drawnTopic must first turn its number into that of a topic that
 * has one. The tables never change, and the only varying input is the random source handed to the
 * drawing functions.
 */
#include "shared/fractions/topics.h"

#include <array>
#include <cstddef>

#include "shared/fractions/problems.h"

namespace calc {

namespace {

// These lists hold lesson topic numbers, not race numbers or report nodes. The rows below keep
// spans that point into the lists, so the lists must stay at namespace scope, where they live as
// long as the tables. Each entry needs a row with its own generator, because a drawn topic is not
// drawn from a second time.
constexpr std::array kAddSubtractMastery = {12, 13, 14, 15};
// Topics 5 and 10 are left out because they are the demonstration halves of Reducing and Dividing;
// their problems belong to 6 and 11, which are listed. Topics 1 and 2 are left out as well:
// neither has an answer form. Lesson topic 17 and race topic 13 share this list, so an edit
// changes both.
constexpr std::array kFractionsMastery = {3, 4, 6, 7, 8, 9, 11, 12, 13, 14, 15};
// Shared by lesson topic 24 and race topic 20.
constexpr std::array kConversionsMastery = {18, 19, 20, 21, 22, 23};
// Adding and subtracting mixed numbers. Race topic 12 alone draws from this list; no lesson topic
// does.
constexpr std::array kMixedRace = {14, 15};

using G = Generator;
using A = AnswerForm;

// Fields left out are the defaults: no generator, the grid, no demonstration or problems, no
// draws, no answer form, report node 1, not in the standard test.
constexpr std::array<LessonTopic, kLessonTopics + 1> kLessonTopicRows = {{
    {},
    {.title = "FORMING FRACTIONS",
     .name = "Forming: Introduction",
     .generator = G::PieceCount,
     .layout = Layout::CutBar,
     .demonstration_topic = 1,
     .problems_topic = 1,
     .report_node = 20},
    {.title = "IMPROPER AND MIXED",
     .name = "Forming: Improper and Mixed",
     .generator = G::ImproperAndMixed,
     .layout = Layout::TakenBars,
     .demonstration_topic = 2},
    {.title = "CONVERTING IMPROPER TO MIXED",
     .name = "Forming: Improper to Mixed",
     .list_name = "Forming: Improper to Mixed",
     .generator = G::ImproperToMixed,
     .demonstration_topic = 3,
     .problems_topic = 3,
     .asks = A::MixedNumber,
     .report_node = 21,
     .in_standard_test = true},
    {.title = "CONVERTING MIXED TO IMPROPER",
     .name = "Forming: Mixed to Improper",
     .list_name = "Forming: Mixed to Improper",
     .generator = G::MixedToImproper,
     .demonstration_topic = 4,
     .problems_topic = 4,
     .asks = A::ImproperFraction,
     .report_node = 22,
     .in_standard_test = true},
    {.title = "REDUCING FRACTIONS",
     .name = "Reducing, demonstration",
     .generator = G::Reducing,
     .demonstration_topic = 5,
     .problems_topic = 6},
    {.title = "REDUCING FRACTIONS",
     .name = "Reducing, problems",
     .list_name = "Reducing Fractions",
     .generator = G::Reducing,
     .demonstration_topic = 5,
     .problems_topic = 6,
     .asks = A::LowestTerms,
     .report_node = 7,
     .in_standard_test = true},
    {.title = "MULTIPLYING FRACTIONS",
     .name = "Multiplying: Introduction",
     .list_name = "Multiplying: Introduction",
     .generator = G::Multiplying,
     .demonstration_topic = 7,
     .problems_topic = 7,
     .asks = A::LowestTermsOrMixed,
     .report_node = 23,
     .in_standard_test = true},
    {.title = "CANCELLING",
     .name = "Multiplying: Cancelling",
     .list_name = "Multiplying: Cancelling",
     .generator = G::Cancelling,
     .demonstration_topic = 8,
     .problems_topic = 8,
     .asks = A::LowestTermsOrMixed,
     .report_node = 24},
    {.title = "MULTIPLYING MIXED",
     .name = "Multiplying: Mixed Fractions",
     .list_name = "Multiplying: Mixed Fractions",
     .generator = G::MultiplyingMixed,
     .demonstration_topic = 9,
     .problems_topic = 9,
     .asks = A::LowestTermsOrMixed,
     .report_node = 25},
    {.title = "DIVIDING FRACTIONS",
     .name = "Dividing, demonstration",
     .generator = G::Dividing,
     .demonstration_topic = 10,
     .problems_topic = 11},
    {.title = "DIVIDING FRACTIONS",
     .name = "Dividing, problems",
     .list_name = "Dividing Fractions",
     .generator = G::Dividing,
     .demonstration_topic = 10,
     .problems_topic = 11,
     .asks = A::LowestTermsOrMixed,
     .report_node = 9,
     .in_standard_test = true},
    {.title = "SAME DENOMINATOR",
     .name = "Adding/Subtracting: Same Denominator",
     .list_name = "Same Denominator",
     .generator = G::SameDenominator,
     .demonstration_topic = 12,
     .problems_topic = 12,
     .asks = A::LowestTermsOrMixed,
     .report_node = 26},
    {.title = "DIFFERENT DENOMINATOR",
     .name = "Adding/Subtracting: Different Denominator",
     .list_name = "Different Denominator",
     .generator = G::DifferentDenominator,
     .demonstration_topic = 13,
     .problems_topic = 13,
     .asks = A::LowestTermsOrMixed,
     .report_node = 27,
     .in_standard_test = true},
    {.title = "ADDING MIXED",
     .name = "Adding/Subtracting: Adding Mixed",
     .list_name = "Adding Mixed Fractions",
     .generator = G::AddingMixed,
     .demonstration_topic = 14,
     .problems_topic = 14,
     .asks = A::LowestTermsOrMixed,
     .report_node = 28},
    // The menu item's own spelling.
    {.title = "SUBTRACTING MIXED",
     .name = "Adding/Subtracting: Subtracting Mixed",
     .list_name = "Subtracting Mixed Fraction",
     .generator = G::SubtractingMixed,
     .demonstration_topic = 15,
     .problems_topic = 15,
     .asks = A::LowestTermsOrMixed,
     .report_node = 29},
    {.title = "ADD/SUBTRACT MASTERY",
     .name = "Adding/Subtracting Mastery Level",
     .list_name = "Add/Subtract: Mastery Level",
     .problems_topic = 16,
     .draws = kAddSubtractMastery},
    {.title = "FRACTIONS MASTERY",
     .name = "Fractions Mastery Level",
     .list_name = "Fractions: Mastery Level",
     .problems_topic = 17,
     .draws = kFractionsMastery},
    {.title = "FRACTION TO DECIMAL",
     .name = "Conversions: Fraction to Decimal",
     .list_name = "Fraction to Decimal",
     .generator = G::FractionToDecimal,
     .demonstration_topic = 18,
     .problems_topic = 18,
     .asks = A::Decimal,
     .report_node = 11,
     .in_standard_test = true},
    {.title = "DECIMAL TO FRACTION",
     .name = "Conversions: Decimal to Fraction",
     .list_name = "Decimal to Fraction",
     .generator = G::DecimalToFraction,
     .demonstration_topic = 19,
     .problems_topic = 19,
     .asks = A::FractionInLowestTerms,
     .report_node = 12},
    {.title = "DECIMAL TO PERCENT",
     .name = "Conversions: Decimal to Percent",
     .list_name = "Decimal to Percent",
     .generator = G::DecimalToPercent,
     .demonstration_topic = 20,
     .problems_topic = 20,
     .asks = A::Percent,
     .report_node = 13},
    {.title = "PERCENT TO DECIMAL",
     .name = "Conversions: Percent to Decimal",
     .list_name = "Percent to Decimal",
     .generator = G::PercentToDecimal,
     .demonstration_topic = 21,
     .problems_topic = 21,
     .asks = A::Decimal,
     .report_node = 14,
     .in_standard_test = true},
    {.title = "FRACTION TO PERCENT",
     .name = "Conversions: Fraction to Percent",
     .list_name = "Fraction to Percent",
     .generator = G::FractionToPercent,
     .demonstration_topic = 22,
     .problems_topic = 22,
     .asks = A::Percent,
     .report_node = 15},
    {.title = "PERCENT TO FRACTION",
     .name = "Conversions: Percent to Fraction",
     .list_name = "Percent to Fraction",
     .generator = G::PercentToFraction,
     .demonstration_topic = 23,
     .problems_topic = 23,
     .asks = A::FractionInLowestTerms,
     .report_node = 16},
    {.title = "CONVERSIONS MASTERY",
     .name = "Conversions Mastery Level",
     .list_name = "Conversions: Mastery Level",
     .problems_topic = 24,
     .draws = kConversionsMastery},
    {.title = "EQUATIONS: ADD/SUBTRACT",
     .name = "Equations: Adding and Subtracting",
     .list_name = "Equations: Adding and Subtracting",
     .generator = G::EquationAddSubtract,
     .demonstration_topic = 25,
     .problems_topic = 25,
     .asks = A::Unknown,
     .report_node = 17,
     .in_standard_test = true},
    {.title = "EQUATIONS: MULT/DIVIDE",
     .name = "Equations: Multiplying and Dividing",
     .list_name = "Equations: Multiplying and Dividing",
     .generator = G::EquationMultiplyDivide,
     .demonstration_topic = 26,
     .problems_topic = 26,
     .asks = A::Unknown,
     .report_node = 18},
    {.title = "EQUATIONS: COMBINATION",
     .name = "Equations: Combination",
     .list_name = "Equations: Combination",
     .generator = G::EquationCombination,
     .demonstration_topic = 27,
     .problems_topic = 27,
     .asks = A::Unknown,
     .report_node = 19},
    {.title = "RATIOS",
     .name = "Ratios",
     .list_name = "Ratios",
     .generator = G::Ratio,
     .demonstration_topic = 28,
     .problems_topic = 28,
     .asks = A::Unknown,
     .report_node = 5,
     .in_standard_test = true},

}};

// The lesson topic each race topic asks, or the topics its problems are drawn from.
constexpr std::array<RaceTopic, kRaceTopics + 1> kRaceTopicRows = {{
    {},
    {.lesson_topic = 3},
    {.lesson_topic = 4},
    {.lesson_topic = 6},
    {.lesson_topic = 7},
    {.lesson_topic = 8},
    {.lesson_topic = 9},
    {.lesson_topic = 11},
    {.lesson_topic = 12},
    {.lesson_topic = 13},
    {.lesson_topic = 14},
    {.lesson_topic = 15},
    {.draws = kMixedRace},
    {.draws = kFractionsMastery},
    {.lesson_topic = 18},
    {.lesson_topic = 19},
    {.lesson_topic = 20},
    {.lesson_topic = 21},
    {.lesson_topic = 22},
    {.lesson_topic = 23},
    {.draws = kConversionsMastery},
    {.lesson_topic = 25},
    {.lesson_topic = 26},
    {.lesson_topic = 27},
    {.lesson_topic = 28},
}};

}  // namespace

// The reference points into the constant table, so callers may keep it. To tell a real topic from
// the filler row, ask isLessonTopic, since the row itself carries no number.
const LessonTopic& lessonTopic(int topic) {
  if (!isLessonTopic(topic)) return kLessonTopicRows[0];
  // A negative number would become a huge index in this cast, so the range check has to come
  // first.
  return kLessonTopicRows[static_cast<std::size_t>(topic)];
}

// Zero is refused although the table has a row for it. The table is one longer than the number of
// topics, which makes kLessonTopics itself the last valid index.
bool isLessonTopic(int topic) {
  return topic >= 1 && topic <= kLessonTopics;
}

// The race range is shorter than the lesson range: 25 is a lesson topic but not a race topic, so
// the two checks cannot stand in for each other.
bool isRaceTopic(int topic) {
  return topic >= 1 && topic <= kRaceTopics;
}

// Race numbers drift away from lesson numbers because some lessons are skipped: race 3 asks lesson
// 6, and race 24 asks lesson 28. Translate through this row before calling anything that takes a
// lesson topic.
const RaceTopic& raceTopic(int topic) {
  if (!isRaceTopic(topic)) return kRaceTopicRows[0];
  return kRaceTopicRows[static_cast<std::size_t>(topic)];
}

// Race 3 leads to lesson 6 and so to node 7. Race 12 has a draws list and gives node 1 at once.
int raceReportNode(int topic) {
  const RaceTopic& row = raceTopic(topic);
  // An unknown race number also ends at node 1: its empty row has lesson topic 0, which
  // lessonTopic answers with its own filler row.
  return row.draws.empty() ? lessonTopic(row.lesson_topic).report_node : 1;
}

// The view refers to a string literal in the table, so it stays valid for the whole run.
std::string_view lessonTitle(int topic) {
  return lessonTopic(topic).title;
}

// A row may name another topic's problems, so only a row that names itself counts. Topic 5 holds 6
// and gives false, while 6 holds 6 and gives true. Mastery topics name themselves too and give
// true.
bool hasProblems(int topic) {
  // Without the lower bound, topic 0 would pass, because the filler row's 0 equals the number
  // asked for.
  return topic >= 1 && lessonTopic(topic).problems_topic == topic;
}

// The mirror image of hasProblems: topic 5 gives true, and 6 gives false because it points back to
// 5. The mastery topics hold 0 here and give false.
bool hasDemonstration(int topic) {
  return topic >= 1 && lessonTopic(topic).demonstration_topic == topic;
}

// The list must not be empty, as there would be no entry to return; drawnTopic tests for that
// before it calls.
int drawOne(std::span<const int> topics, const LessonRandom& random) {
  // The bounds are the first and last index, so a list of four asks for a number from 0 to 3.
  return topics[static_cast<std::size_t>(random.between(0, static_cast<int>(topics.size()) - 1))];
}

// Each call draws afresh. A caller that needs the generator, answer form and report node of one
// problem must keep the number returned and look all three up with it, or they may come from
// different topics.
int drawnTopic(int topic, const LessonRandom& random) {
  const LessonTopic& row = lessonTopic(topic);
  // For topic 16, index 2 gives topic 14. A number that is no topic has an empty list and comes
  // back unchanged.
  return row.draws.empty() ? topic : drawOne(row.draws, random);
}

}  // namespace calc
