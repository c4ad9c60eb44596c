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
// The student's answer against the stored one, read the way the lessons read answers: right,
// the right value with zeros it does not need ("0.10"), the right value in another form than
// the one asked, or wrong.
enum class Mark { Right, ExtraZeros, Form, Wrong };
Mark markOf(const TestProblem& problem, std::string_view typed);

// What the problem asks for, one or two lines: how the answer is to be written.
std::vector<std::string> instructionOf(const TestProblem& problem);
// For a typed answer of the right value that is not the answer: what is wrong with the form it
// was typed in ("Right value, but an improper fraction.", "Right value, with an extra 0."), and
// what to change ("Write it as a mixed number.", "Write it without the extra 0.").
std::string formFault(std::string_view answer, std::string_view typed);
std::string formAdvice(std::string_view answer, std::string_view typed);
// The form the stored answer is in and a typed one of the same value is not: "a mixed number",
// "lowest terms", "a percent".
std::string wantedForm(std::string_view answer, std::string_view typed);
// The form an answer itself is written in: "a mixed number", "an improper fraction".
std::string answerForm(std::string_view answer);
// The letter an equation or ratio asks for; 0 when the problem asks for none.
char variableOf(const TestProblem& problem);
// An answer as the score screen shows it: the blank a typed "+" stands for, and "N = "
// before an equation's answer.
std::string shownAnswer(const TestProblem& problem, std::string_view answer);

// A typed problem the disk can work out: a number, or two numbers with one of + - X / or the
// division sign between them, then "=".
bool canWorkOut(std::string_view question);
// A typed problem checked against its answer: "" when the answer is right, else the line that
// says why not. A problem the disk cannot work out is refused too, so that every answer of a
// test can be trusted.
std::string checkTypedProblem(std::string_view question, std::string_view answer);

// The menus' name of a topic a test can draw from, "Forming: Improper to Mixed".
std::string_view topicMenuName(int topic);

}  // namespace calc::testpad
