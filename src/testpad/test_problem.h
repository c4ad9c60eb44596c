#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"
#include "shared/fractions/carry_block.h"

namespace calc::testpad {

// One problem of a test: the lesson topic it was drawn from (0 when typed by the teacher, and
// then counted nowhere), the problem as shown and its answer in the form the lessons expect.
struct TestProblem {
  int topic = 0;
  std::string question;
  std::string answer;
};

inline constexpr int kMostProblems = 15;
inline constexpr std::size_t kQuestionLength = 24;
inline constexpr std::size_t kAnswerLength = 10;

// Lesson topics a test can draw a problem from: those with problems, but not the cut bar of
// the introduction, which a line of text cannot show.
bool testTopic(int topic);
// A new problem of that topic (a mastery topic draws one of its own topics).
TestProblem drawProblem(Machine& machine, const FractionCarryBlock& block, int topic);
// The test given when none is stored: one problem from each kind of lesson.
std::vector<TestProblem> standardTest(Machine& machine, const FractionCarryBlock& block);

// An answer a student can type exactly: a whole number, a fraction in lowest terms, a mixed
// number, a decimal or a percent, each written the one way the lessons write it.
bool wellPosedAnswer(std::string_view answer);
// A typed problem that fits a line and the stored test's layout.
bool wellPosedQuestion(std::string_view question);
// The student's answer against the stored one, read the way the lessons read answers.
bool answeredRight(const TestProblem& problem, std::string_view typed);

}  // namespace calc::testpad
