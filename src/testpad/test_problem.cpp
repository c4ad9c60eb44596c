#include "testpad/test_problem.h"

#include <array>
#include <cctype>

#include "shared/fractions/answers.h"
#include "shared/fractions/problems.h"

namespace calc::testpad {

namespace {

constexpr std::array kStandardTopics = {3, 4, 6, 7, 11, 13, 18, 21, 25, 28};

bool allDigits(std::string_view text) {
  if (text.empty() || text.size() > 5) return false;
  for (const char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c)) == 0) return false;
  }
  return true;
}

int valueOf(std::string_view digits) {
  return std::stoi(std::string(digits));
}

int powerOfTen(std::size_t places) {
  int value = 1;
  for (std::size_t i = 0; i < places; ++i) value *= 10;
  return value;
}

// "12.5" as 125 over 10; false when it is not digits with one point between them.
bool decimalParts(std::string_view text, int& num, int& den) {
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos) {
    if (!allDigits(text)) return false;
    num = valueOf(text);
    den = 1;
    return true;
  }
  const std::string_view whole = text.substr(0, point);
  const std::string_view places = text.substr(point + 1);
  if (!allDigits(whole) || !allDigits(places) || whole.size() + places.size() > 5) return false;
  den = powerOfTen(places.size());
  num = valueOf(whole) * den + valueOf(places);
  return true;
}

bool wellPosedNumber(std::string_view text) {
  if (!text.empty() && text.back() == '%') {
    int num = 0;
    int den = 1;
    return decimalParts(text.substr(0, text.size() - 1), num, den) &&
           percentForm(num, den * 100) == text;
  }
  const std::size_t blank = text.find(' ');
  const std::size_t bar = text.find('/');
  if (bar != std::string_view::npos) {
    const std::size_t start = blank == std::string_view::npos ? 0 : blank + 1;
    const std::string_view whole = text.substr(0, blank == std::string_view::npos ? 0 : blank);
    const std::string_view num = text.substr(start, bar - start);
    const std::string_view den = text.substr(bar + 1);
    if (blank != std::string_view::npos && (!allDigits(whole) || blank > bar)) return false;
    if (!allDigits(num) || !allDigits(den) || valueOf(den) == 0) return false;
    const int d = valueOf(den);
    const int n = valueOf(num) + (whole.empty() ? 0 : valueOf(whole) * d);
    return blank == std::string_view::npos ? fractionForm(n, d) == text : mixedForm(n, d) == text;
  }
  if (blank != std::string_view::npos) return false;
  int num = 0;
  int den = 1;
  if (!decimalParts(text, num, den)) return false;
  return den == 1 ? wholeText(num) == text : decimalForm(num, den) == text;
}

// On a line of text a "/" between two fractions would read as one more fraction bar.
constexpr char kDivisionSign = '\xF6';

std::string questionOf(const FractionProblem& problem) {
  std::string question;
  for (std::size_t i = 0; i < problem.items.size(); ++i) {
    const std::string& item = problem.items[i];
    if (item.empty()) continue;
    if (!question.empty()) question += ' ';
    question += i == 1 && item == "/" ? std::string(1, kDivisionSign) : item;
  }
  if (problem.items[1] != "=") question += " =";
  return question;
}

}  // namespace

bool testTopic(int topic) {
  return topic >= 2 && topic <= 28 && hasProblems(topic);
}

TestProblem drawProblem(Machine& machine, const FractionCarryBlock& block, int topic) {
  const LessonRandom random([&machine] { return machine.rnd(); });
  const int drawn = drawnTopic(topic, random);
  const FractionProblem problem = makeProblem(drawn, random, block.terminatingDenominators);
  return {drawn, questionOf(problem), problem.answer};
}

std::vector<TestProblem> standardTest(Machine& machine, const FractionCarryBlock& block) {
  std::vector<TestProblem> test;
  for (const int topic : kStandardTopics) test.push_back(drawProblem(machine, block, topic));
  return test;
}

bool wellPosedAnswer(std::string_view answer) {
  if (answer.empty() || answer.size() > kAnswerLength) return false;
  if (answer.front() == '-') return wellPosedNumber(answer.substr(1)) && answer != "-0";
  return wellPosedNumber(answer);
}

bool wellPosedQuestion(std::string_view question) {
  if (question.empty() || question.size() > kQuestionLength) return false;
  if (question.find_first_not_of(' ') == std::string_view::npos) return false;
  for (const char c : question) {
    if ((c < ' ' || c > '~' || c == '|') && c != kDivisionSign) return false;
  }
  return true;
}

bool answeredRight(const TestProblem& problem, std::string_view typed) {
  return normalisedAnswer(typed) == problem.answer;
}

}  // namespace calc::testpad
