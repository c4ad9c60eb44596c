#include "shared/fractions/topics.h"

#include <array>
#include <cstddef>

#include "shared/fractions/problems.h"

namespace calc {

namespace {

constexpr std::array kAddSubtractMastery = {12, 13, 14, 15};
constexpr std::array kFractionsMastery = {3, 4, 6, 7, 8, 9, 11, 12, 13, 14, 15};
constexpr std::array kConversionsMastery = {18, 19, 20, 21, 22, 23};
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
     .demonstrationTopic = 1,
     .problemsTopic = 1,
     .reportNode = 20},
    {.title = "IMPROPER AND MIXED",
     .name = "Forming: Improper and Mixed",
     .generator = G::ImproperAndMixed,
     .layout = Layout::TakenBars,
     .demonstrationTopic = 2},
    {.title = "CONVERTING IMPROPER TO MIXED",
     .name = "Forming: Improper to Mixed",
     .listName = "Forming: Improper to Mixed",
     .generator = G::ImproperToMixed,
     .demonstrationTopic = 3,
     .problemsTopic = 3,
     .asks = A::MixedNumber,
     .reportNode = 21,
     .inStandardTest = true},
    {.title = "CONVERTING MIXED TO IMPROPER",
     .name = "Forming: Mixed to Improper",
     .listName = "Forming: Mixed to Improper",
     .generator = G::MixedToImproper,
     .demonstrationTopic = 4,
     .problemsTopic = 4,
     .asks = A::ImproperFraction,
     .reportNode = 22,
     .inStandardTest = true},
    {.title = "REDUCING FRACTIONS",
     .name = "Reducing, demonstration",
     .generator = G::Reducing,
     .demonstrationTopic = 5,
     .problemsTopic = 6},
    {.title = "REDUCING FRACTIONS",
     .name = "Reducing, problems",
     .listName = "Reducing Fractions",
     .generator = G::Reducing,
     .demonstrationTopic = 5,
     .problemsTopic = 6,
     .asks = A::LowestTerms,
     .reportNode = 7,
     .inStandardTest = true},
    {.title = "MULTIPLYING FRACTIONS",
     .name = "Multiplying: Introduction",
     .listName = "Multiplying: Introduction",
     .generator = G::Multiplying,
     .demonstrationTopic = 7,
     .problemsTopic = 7,
     .asks = A::LowestTermsOrMixed,
     .reportNode = 23,
     .inStandardTest = true},
    {.title = "CANCELLING",
     .name = "Multiplying: Cancelling",
     .listName = "Multiplying: Cancelling",
     .generator = G::Cancelling,
     .demonstrationTopic = 8,
     .problemsTopic = 8,
     .asks = A::LowestTermsOrMixed,
     .reportNode = 24},
    {.title = "MULTIPLYING MIXED",
     .name = "Multiplying: Mixed Fractions",
     .listName = "Multiplying: Mixed Fractions",
     .generator = G::MultiplyingMixed,
     .demonstrationTopic = 9,
     .problemsTopic = 9,
     .asks = A::LowestTermsOrMixed,
     .reportNode = 25},
    {.title = "DIVIDING FRACTIONS",
     .name = "Dividing, demonstration",
     .generator = G::Dividing,
     .demonstrationTopic = 10,
     .problemsTopic = 11},
    {.title = "DIVIDING FRACTIONS",
     .name = "Dividing, problems",
     .listName = "Dividing Fractions",
     .generator = G::Dividing,
     .demonstrationTopic = 10,
     .problemsTopic = 11,
     .asks = A::LowestTermsOrMixed,
     .reportNode = 9,
     .inStandardTest = true},
    {.title = "SAME DENOMINATOR",
     .name = "Adding/Subtracting: Same Denominator",
     .listName = "Same Denominator",
     .generator = G::SameDenominator,
     .demonstrationTopic = 12,
     .problemsTopic = 12,
     .asks = A::LowestTermsOrMixed,
     .reportNode = 26},
    {.title = "DIFFERENT DENOMINATOR",
     .name = "Adding/Subtracting: Different Denominator",
     .listName = "Different Denominator",
     .generator = G::DifferentDenominator,
     .demonstrationTopic = 13,
     .problemsTopic = 13,
     .asks = A::LowestTermsOrMixed,
     .reportNode = 27,
     .inStandardTest = true},
    {.title = "ADDING MIXED",
     .name = "Adding/Subtracting: Adding Mixed",
     .listName = "Adding Mixed Fractions",
     .generator = G::AddingMixed,
     .demonstrationTopic = 14,
     .problemsTopic = 14,
     .asks = A::LowestTermsOrMixed,
     .reportNode = 28},
    // The menu item's own spelling.
    {.title = "SUBTRACTING MIXED",
     .name = "Adding/Subtracting: Subtracting Mixed",
     .listName = "Subtracting Mixed Fraction",
     .generator = G::SubtractingMixed,
     .demonstrationTopic = 15,
     .problemsTopic = 15,
     .asks = A::LowestTermsOrMixed,
     .reportNode = 29},
    {.title = "ADD/SUBTRACT MASTERY",
     .name = "Adding/Subtracting Mastery Level",
     .listName = "Add/Subtract: Mastery Level",
     .problemsTopic = 16,
     .draws = kAddSubtractMastery},
    {.title = "FRACTIONS MASTERY",
     .name = "Fractions Mastery Level",
     .listName = "Fractions: Mastery Level",
     .problemsTopic = 17,
     .draws = kFractionsMastery},
    {.title = "FRACTION TO DECIMAL",
     .name = "Conversions: Fraction to Decimal",
     .listName = "Fraction to Decimal",
     .generator = G::FractionToDecimal,
     .demonstrationTopic = 18,
     .problemsTopic = 18,
     .asks = A::Decimal,
     .reportNode = 11,
     .inStandardTest = true},
    {.title = "DECIMAL TO FRACTION",
     .name = "Conversions: Decimal to Fraction",
     .listName = "Decimal to Fraction",
     .generator = G::DecimalToFraction,
     .demonstrationTopic = 19,
     .problemsTopic = 19,
     .asks = A::FractionInLowestTerms,
     .reportNode = 12},
    {.title = "DECIMAL TO PERCENT",
     .name = "Conversions: Decimal to Percent",
     .listName = "Decimal to Percent",
     .generator = G::DecimalToPercent,
     .demonstrationTopic = 20,
     .problemsTopic = 20,
     .asks = A::Percent,
     .reportNode = 13},
    {.title = "PERCENT TO DECIMAL",
     .name = "Conversions: Percent to Decimal",
     .listName = "Percent to Decimal",
     .generator = G::PercentToDecimal,
     .demonstrationTopic = 21,
     .problemsTopic = 21,
     .asks = A::Decimal,
     .reportNode = 14,
     .inStandardTest = true},
    {.title = "FRACTION TO PERCENT",
     .name = "Conversions: Fraction to Percent",
     .listName = "Fraction to Percent",
     .generator = G::FractionToPercent,
     .demonstrationTopic = 22,
     .problemsTopic = 22,
     .asks = A::Percent,
     .reportNode = 15},
    {.title = "PERCENT TO FRACTION",
     .name = "Conversions: Percent to Fraction",
     .listName = "Percent to Fraction",
     .generator = G::PercentToFraction,
     .demonstrationTopic = 23,
     .problemsTopic = 23,
     .asks = A::FractionInLowestTerms,
     .reportNode = 16},
    {.title = "CONVERSIONS MASTERY",
     .name = "Conversions Mastery Level",
     .listName = "Conversions: Mastery Level",
     .problemsTopic = 24,
     .draws = kConversionsMastery},
    {.title = "EQUATIONS: ADD/SUBTRACT",
     .name = "Equations: Adding and Subtracting",
     .listName = "Equations: Adding and Subtracting",
     .generator = G::EquationAddSubtract,
     .demonstrationTopic = 25,
     .problemsTopic = 25,
     .asks = A::Unknown,
     .reportNode = 17,
     .inStandardTest = true},
    {.title = "EQUATIONS: MULT/DIVIDE",
     .name = "Equations: Multiplying and Dividing",
     .listName = "Equations: Multiplying and Dividing",
     .generator = G::EquationMultiplyDivide,
     .demonstrationTopic = 26,
     .problemsTopic = 26,
     .asks = A::Unknown,
     .reportNode = 18},
    {.title = "EQUATIONS: COMBINATION",
     .name = "Equations: Combination",
     .listName = "Equations: Combination",
     .generator = G::EquationCombination,
     .demonstrationTopic = 27,
     .problemsTopic = 27,
     .asks = A::Unknown,
     .reportNode = 19},
    {.title = "RATIOS",
     .name = "Ratios",
     .listName = "Ratios",
     .generator = G::Ratio,
     .demonstrationTopic = 28,
     .problemsTopic = 28,
     .asks = A::Unknown,
     .reportNode = 5,
     .inStandardTest = true},

}};

// The lesson topic each race topic asks, or the topics its problems are drawn from.
constexpr std::array<RaceTopic, kRaceTopics + 1> kRaceTopicRows = {{
    {},
    {.lessonTopic = 3},
    {.lessonTopic = 4},
    {.lessonTopic = 6},
    {.lessonTopic = 7},
    {.lessonTopic = 8},
    {.lessonTopic = 9},
    {.lessonTopic = 11},
    {.lessonTopic = 12},
    {.lessonTopic = 13},
    {.lessonTopic = 14},
    {.lessonTopic = 15},
    {.draws = kMixedRace},
    {.draws = kFractionsMastery},
    {.lessonTopic = 18},
    {.lessonTopic = 19},
    {.lessonTopic = 20},
    {.lessonTopic = 21},
    {.lessonTopic = 22},
    {.lessonTopic = 23},
    {.draws = kConversionsMastery},
    {.lessonTopic = 25},
    {.lessonTopic = 26},
    {.lessonTopic = 27},
    {.lessonTopic = 28},
}};

}  // namespace

const LessonTopic& lessonTopic(int topic) {
  if (!isLessonTopic(topic)) return kLessonTopicRows[0];
  return kLessonTopicRows[static_cast<std::size_t>(topic)];
}

bool isLessonTopic(int topic) {
  return topic >= 1 && topic <= kLessonTopics;
}

bool isRaceTopic(int topic) {
  return topic >= 1 && topic <= kRaceTopics;
}

const RaceTopic& raceTopic(int topic) {
  if (!isRaceTopic(topic)) return kRaceTopicRows[0];
  return kRaceTopicRows[static_cast<std::size_t>(topic)];
}

int raceReportNode(int topic) {
  const RaceTopic& row = raceTopic(topic);
  return row.draws.empty() ? lessonTopic(row.lessonTopic).reportNode : 1;
}

std::string_view lessonTitle(int topic) {
  return lessonTopic(topic).title;
}

bool hasProblems(int topic) {
  return topic >= 1 && lessonTopic(topic).problemsTopic == topic;
}

bool hasDemonstration(int topic) {
  return topic >= 1 && lessonTopic(topic).demonstrationTopic == topic;
}

int drawOne(std::span<const int> topics, const LessonRandom& random) {
  return topics[static_cast<std::size_t>(random.between(0, static_cast<int>(topics.size()) - 1))];
}

int drawnTopic(int topic, const LessonRandom& random) {
  const LessonTopic& row = lessonTopic(topic);
  return row.draws.empty() ? topic : drawOne(row.draws, random);
}

}  // namespace calc
