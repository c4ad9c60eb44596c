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
constexpr Layout kGrid = Layout::Grid;
constexpr std::span<const int> kNoDraws;

// Title, name in the menus, name in the test editor, generator, layout, the topics whose
// demonstration and problems it runs, mastery draws, answer form, report node, whether the
// standard test asks one of its problems.
constexpr std::array<LessonTopic, kLessonTopics + 1> kLessonTopicRows = {{
    {},
    {"FORMING FRACTIONS", "Forming: Introduction", "", G::PieceCount, Layout::CutBar, 1, 1,
     kNoDraws, A::None, 20, false},
    {"IMPROPER AND MIXED", "Forming: Improper and Mixed", "", G::ImproperAndMixed,
     Layout::TakenBars, 2, 0, kNoDraws, A::None, 1, false},
    {"CONVERTING IMPROPER TO MIXED", "Forming: Improper to Mixed", "Forming: Improper to Mixed",
     G::ImproperToMixed, kGrid, 3, 3, kNoDraws, A::MixedNumber, 21, true},
    {"CONVERTING MIXED TO IMPROPER", "Forming: Mixed to Improper", "Forming: Mixed to Improper",
     G::MixedToImproper, kGrid, 4, 4, kNoDraws, A::ImproperFraction, 22, true},
    {"REDUCING FRACTIONS", "Reducing, demonstration", "", G::Reducing, kGrid, 5, 6, kNoDraws,
     A::None, 1, false},
    {"REDUCING FRACTIONS", "Reducing, problems", "Reducing Fractions", G::Reducing, kGrid, 5, 6,
     kNoDraws, A::LowestTerms, 7, true},
    {"MULTIPLYING FRACTIONS", "Multiplying: Introduction", "Multiplying: Introduction",
     G::Multiplying, kGrid, 7, 7, kNoDraws, A::LowestTermsOrMixed, 23, true},
    {"CANCELLING", "Multiplying: Cancelling", "Multiplying: Cancelling", G::Cancelling, kGrid, 8, 8,
     kNoDraws, A::LowestTermsOrMixed, 24, false},
    {"MULTIPLYING MIXED", "Multiplying: Mixed Fractions", "Multiplying: Mixed Fractions",
     G::MultiplyingMixed, kGrid, 9, 9, kNoDraws, A::LowestTermsOrMixed, 25, false},
    {"DIVIDING FRACTIONS", "Dividing, demonstration", "", G::Dividing, kGrid, 10, 11, kNoDraws,
     A::None, 1, false},
    {"DIVIDING FRACTIONS", "Dividing, problems", "Dividing Fractions", G::Dividing, kGrid, 10, 11,
     kNoDraws, A::LowestTermsOrMixed, 9, true},
    {"SAME DENOMINATOR", "Adding/Subtracting: Same Denominator", "Same Denominator",
     G::SameDenominator, kGrid, 12, 12, kNoDraws, A::LowestTermsOrMixed, 26, false},
    {"DIFFERENT DENOMINATOR", "Adding/Subtracting: Different Denominator", "Different Denominator",
     G::DifferentDenominator, kGrid, 13, 13, kNoDraws, A::LowestTermsOrMixed, 27, true},
    {"ADDING MIXED", "Adding/Subtracting: Adding Mixed", "Adding Mixed Fractions", G::AddingMixed,
     kGrid, 14, 14, kNoDraws, A::LowestTermsOrMixed, 28, false},
    // The menu item's own spelling.
    {"SUBTRACTING MIXED", "Adding/Subtracting: Subtracting Mixed", "Subtracting Mixed Fraction",
     G::SubtractingMixed, kGrid, 15, 15, kNoDraws, A::LowestTermsOrMixed, 29, false},
    {"ADD/SUBTRACT MASTERY", "Adding/Subtracting Mastery Level", "Add/Subtract: Mastery Level",
     G::None, kGrid, 0, 16, kAddSubtractMastery, A::None, 1, false},
    {"FRACTIONS MASTERY", "Fractions Mastery Level", "Fractions: Mastery Level", G::None, kGrid, 0,
     17, kFractionsMastery, A::None, 1, false},
    {"FRACTION TO DECIMAL", "Conversions: Fraction to Decimal", "Fraction to Decimal",
     G::FractionToDecimal, kGrid, 18, 18, kNoDraws, A::Decimal, 11, true},
    {"DECIMAL TO FRACTION", "Conversions: Decimal to Fraction", "Decimal to Fraction",
     G::DecimalToFraction, kGrid, 19, 19, kNoDraws, A::FractionInLowestTerms, 12, false},
    {"DECIMAL TO PERCENT", "Conversions: Decimal to Percent", "Decimal to Percent",
     G::DecimalToPercent, kGrid, 20, 20, kNoDraws, A::Percent, 13, false},
    {"PERCENT TO DECIMAL", "Conversions: Percent to Decimal", "Percent to Decimal",
     G::PercentToDecimal, kGrid, 21, 21, kNoDraws, A::Decimal, 14, true},
    {"FRACTION TO PERCENT", "Conversions: Fraction to Percent", "Fraction to Percent",
     G::FractionToPercent, kGrid, 22, 22, kNoDraws, A::Percent, 15, false},
    {"PERCENT TO FRACTION", "Conversions: Percent to Fraction", "Percent to Fraction",
     G::PercentToFraction, kGrid, 23, 23, kNoDraws, A::FractionInLowestTerms, 16, false},
    {"CONVERSIONS MASTERY", "Conversions Mastery Level", "Conversions: Mastery Level", G::None,
     kGrid, 0, 24, kConversionsMastery, A::None, 1, false},
    {"EQUATIONS: ADD/SUBTRACT", "Equations: Adding and Subtracting",
     "Equations: Adding and Subtracting", G::EquationAddSubtract, kGrid, 25, 25, kNoDraws,
     A::Unknown, 17, true},
    {"EQUATIONS: MULT/DIVIDE", "Equations: Multiplying and Dividing",
     "Equations: Multiplying and Dividing", G::EquationMultiplyDivide, kGrid, 26, 26, kNoDraws,
     A::Unknown, 18, false},
    {"EQUATIONS: COMBINATION", "Equations: Combination", "Equations: Combination",
     G::EquationCombination, kGrid, 27, 27, kNoDraws, A::Unknown, 19, false},
    {"RATIOS", "Ratios", "Ratios", G::Ratio, kGrid, 28, 28, kNoDraws, A::Unknown, 5, true},
}};

// The lesson topic it asks (or the topics it draws from), report node.
constexpr std::array<RaceTopic, kRaceTopics + 1> kRaceTopicRows = {{
    {},
    {3, kNoDraws, 21},
    {4, kNoDraws, 22},
    {6, kNoDraws, 7},
    {7, kNoDraws, 23},
    {8, kNoDraws, 24},
    {9, kNoDraws, 25},
    {11, kNoDraws, 9},
    {12, kNoDraws, 26},
    {13, kNoDraws, 27},
    {14, kNoDraws, 28},
    {15, kNoDraws, 29},
    {0, kMixedRace, 1},
    {0, kFractionsMastery, 1},
    {18, kNoDraws, 11},
    {19, kNoDraws, 12},
    {20, kNoDraws, 13},
    {21, kNoDraws, 14},
    {22, kNoDraws, 15},
    {23, kNoDraws, 16},
    {0, kConversionsMastery, 1},
    {25, kNoDraws, 17},
    {26, kNoDraws, 18},
    {27, kNoDraws, 19},
    {28, kNoDraws, 5},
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
