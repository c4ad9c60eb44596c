/*
 * Makes, checks and marks test problems. A problem is a topic with its question and answer as
 * text, and the answer text is the yardstick: typed text that equals it after normalising is
 * right, and text that only has the same value is sorted by what keeps it from being equal. The
 * hint functions normalise the typed text again for themselves, so they can be given the raw
 * typing that markOf saw. A problem typed in by hand is checked another way: its question is
 * worked out as an exact fraction and the answer compared with that.
 */
#include "testpad/test_problem.h"

#include <cctype>
#include <optional>
#include <utility>

#include "shared/fractions/answers.h"
#include "shared/fractions/problems.h"
#include "shared/fractions/topics.h"

namespace calc::testpad {

namespace {

// Five digits at most, so valueOf stays at 99999 or less and stoi cannot throw.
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

// decimalParts passes at most 4 places, so the result is at most 10000.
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
  // Both sides of the point need a digit, and together they hold at most 5, so num stays below
  // 100000. 12.5 gives den 10 and num 12 * 10 + 5 = 125.
  if (!allDigits(whole) || !allDigits(places) || whole.size() + places.size() > 5) return false;
  den = powerOfTen(places.size());
  num = valueOf(whole) * den + valueOf(places);
  return true;
}

// Accepts a text only when it is spelled as the form functions spell its value: it is taken apart
// into a fraction, written out again and compared.
bool wellPosedNumber(std::string_view text) {
  if (!text.empty() && text.back() == '%') {
    // A percent is so many hundredths: 12.5% is 125 over 10 * 100 = 1000.
    int num = 0;
    int den = 1;
    return decimalParts(text.substr(0, text.size() - 1), num, den) &&
           percentForm(num, den * 100) == text;
  }
  const std::size_t blank = text.find(' ');
  const std::size_t bar = text.find('/');
  if (bar != std::string_view::npos) {
    // With a blank the fraction starts after it: "2 1/3" has whole 2, num 1 and den 3, which makes
    // 1 + 2 * 3 = 7 over 3 below. Without one, whole is empty.
    const std::size_t start = blank == std::string_view::npos ? 0 : blank + 1;
    const std::string_view whole = text.substr(0, blank == std::string_view::npos ? 0 : blank);
    const std::string_view num = text.substr(start, bar - start);
    const std::string_view den = text.substr(bar + 1);
    // A blank after the bar, as in "1/ 3", does not part a whole number from a fraction.
    if (blank != std::string_view::npos && (!allDigits(whole) || blank > bar)) return false;
    // Zero denominators stop here, before the form functions get them.
    if (!allDigits(num) || !allDigits(den) || valueOf(den) == 0) return false;
    const int d = valueOf(den);
    const int n = valueOf(num) + (whole.empty() ? 0 : valueOf(whole) * d);
    return blank == std::string_view::npos ? fractionForm(n, d) == text : mixedForm(n, d) == text;
  }
  // A blank is allowed only in front of a fraction, so "2 1" is refused.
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
    // Only an item that is the sign alone changes; the bar inside a fraction such as 3/4 stays a
    // "/".
    question += i == 1 && item == "/" ? std::string(1, kDivisionSign) : item;
  }
  // A question whose second item is already "=" gets no other one at the end.
  if (problem.items[1] != "=") question += " =";
  return question;
}

// A typed problem is worked out in 64 bits, so that no typed number overflows.
struct Exact {
  long long num = 0;
  long long den = 1;
};

std::optional<Exact> numberAt(std::string_view text, std::size_t& at) {
  while (at < text.size() && text[at] == ' ') ++at;
  std::size_t end = at;
  // A "/" belongs to the number only with something before it and a digit right after it. In "1/2
  // / 3/4" the middle one is followed by a blank and is left for workedOut as the sign.
  while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) != 0 ||
                               text[end] == '.' || text[end] == '%' ||
                               (text[end] == '/' && end > at && end + 1 < text.size() &&
                                std::isdigit(static_cast<unsigned char>(text[end + 1])) != 0))) {
    ++end;
  }
  if (end == at) return std::nullopt;
  std::string token(text.substr(at, end - at));
  // A whole part, a blank and a fraction make one mixed number.
  if (token.find_first_not_of("0123456789") == std::string::npos && end < text.size() &&
      text[end] == ' ') {
    // Looks past the blank without moving end yet. "2 1/3" takes the 1/3 along, while in "2 / 3"
    // the run is a lone "/" with nothing before its bar, so the number ends at 2.
    std::size_t next = end + 1;
    std::size_t frac_end = next;
    while (
        frac_end < text.size() &&
        (std::isdigit(static_cast<unsigned char>(text[frac_end])) != 0 || text[frac_end] == '/')) {
      ++frac_end;
    }
    const std::string_view fraction = text.substr(next, frac_end - next);
    const std::size_t bar = fraction.find('/');
    if (bar != std::string_view::npos && bar > 0 && bar + 1 < fraction.size()) {
      token += " " + std::string(fraction);
      end = frac_end;
    }
  }
  const auto value = valueOfAnswer(token);
  if (!value) return std::nullopt;
  // The caller's position moves past the number only once it has a value.
  at = end;
  return Exact{value->num, value->den};
}

// The value of a question the disk can work out: a number, or two numbers with a sign between
// them, then "=". Numbers are whole, fractions, mixed numbers (a blank between the whole part
// and the fraction), decimals or percents.
std::optional<Fraction> workedOut(std::string_view question) {
  std::size_t at = 0;
  const auto first = numberAt(question, at);
  if (!first) return std::nullopt;
  while (at < question.size() && question[at] == ' ') ++at;
  // Without a sign the first number is the result, as in "7/3 =".
  Exact result = *first;
  if (at < question.size() && question[at] != '=') {
    const char sign = question[at++];
    const auto second = numberAt(question, at);
    if (!second) return std::nullopt;
    const Exact a = *first;
    const Exact b = *second;
    switch (sign) {
      case '+':
        // Cross-multiplied without reducing: 1/2 + 1/3 gives 1 * 3 + 1 * 2 = 5 over 6. Common
        // factors go at the end.
        result = {a.num * b.den + b.num * a.den, a.den * b.den};
        break;
      case '-':
        result = {a.num * b.den - b.num * a.den, a.den * b.den};
        break;
      case 'X':
      case 'x':
      case '*':
        result = {a.num * b.num, a.den * b.den};
        break;
      case '/':
      case kDivisionSign:
        // Dividing by zero makes the denominator 0, which the test of result.den below turns into
        // no value.
        result = {a.num * b.den, a.den * b.num};
        break;
      default:
        return std::nullopt;
    }
    while (at < question.size() && question[at] == ' ') ++at;
  }
  if (at >= question.size() || question[at] != '=') return std::nullopt;
  ++at;
  while (at < question.size() && question[at] == ' ') ++at;
  if (at != question.size() || result.den <= 0) return std::nullopt;
  // Euclid's method on the size of the numerator. For 6/4 it leaves 2 and the result is 3/2; for
  // 0/6 it leaves 6 and the result is 0/1. The sign stays with the numerator.
  long long a = result.num < 0 ? -result.num : result.num;
  long long b = result.den;
  while (b != 0) {
    a %= b;
    std::swap(a, b);
  }
  const long long g = a == 0 ? 1 : a;
  const long long num = result.num / g;
  const long long den = result.den / g;
  // Checked in 64 bits before the casts, so that neither part is cut when it becomes an int.
  if (num > 999'999'999 || -num > 999'999'999 || den > 999'999'999) return std::nullopt;
  return Fraction{static_cast<int>(num), static_cast<int>(den)};
}

bool inLowestTerms(std::string_view text) {
  const std::size_t bar = text.find('/');
  if (bar == std::string_view::npos) return true;
  const std::size_t blank = text.find(' ');
  // A mixed number is judged by its fraction part: "2 2/4" is taken as 2/4, whose common divisor
  // of 2 makes it false.
  const std::size_t start = blank == std::string_view::npos || blank > bar ? 0 : blank + 1;
  const auto part = valueOfAnswer(text.substr(start));
  if (!part) return true;
  // A fraction part that is whole or holds a common factor could be written shorter.
  return part->den > 1 && part->num % part->den != 0 && commonDivisor(part->num, part->den) == 1;
}

}  // namespace

// This also decides which topics a stored line may name, so a topic that stops passing makes test
// files that use it read as damaged.
bool testTopic(int topic) {
  return hasProblems(topic) && lessonTopic(topic).layout == Layout::Grid;
}

TestProblem drawProblem(Machine& machine, const FractionCarryBlock& block, int topic) {
  const LessonRandom random([&machine] { return machine.rnd(); });
  // The topic drawn may differ from the one asked for. The problem carries the drawn one, so its
  // instruction and its results count follow the problem that was made.
  const int drawn = drawnTopic(topic, random);
  const FractionProblem problem = makeProblem(drawn, random, block.terminatingDenominators);
  return {drawn, questionOf(problem), problem.answer};
}

std::vector<TestProblem> standardTest(Machine& machine, const FractionCarryBlock& block) {
  std::vector<TestProblem> test;
  for (int topic = 1; topic <= kLessonTopics; ++topic) {
    // One new draw for each marked topic, in topic order, so two standard tests can differ in
    // their numbers.
    if (lessonTopic(topic).in_standard_test) test.push_back(drawProblem(machine, block, topic));
  }
  return test;
}

bool wellPosedAnswer(std::string_view answer) {
  if (answer.empty() || answer.size() > kAnswerLength) return false;
  // The sign is taken off because wellPosedNumber knows no minus. "-0" is refused, so zero is
  // written without a sign.
  if (answer.front() == '-') return wellPosedNumber(answer.substr(1)) && answer != "-0";
  return wellPosedNumber(answer);
}

bool wellPosedQuestion(std::string_view question) {
  if (question.empty() || question.size() > kQuestionLength) return false;
  if (question.find_first_not_of(' ') == std::string_view::npos) return false;
  for (const char c : question) {
    // "|" parts the fields of the test file and CR LF ends its lines, so neither may occur in a
    // question. The division sign lies outside printable ASCII and needs its own exception.
    if ((c < ' ' || c > '~' || c == '|') && c != kDivisionSign) return false;
  }
  return true;
}

Mark markOf(const TestProblem& problem, std::string_view typed) {
  const std::string text = normalisedAnswer(typed);
  // The text is compared before the value, and only an exact match is Right. With 1/2 as the
  // answer, 2/4 has the same value and becomes Form, while 1/3 becomes Wrong, as does text that
  // has no value.
  if (text == problem.answer) return Mark::Right;
  const auto value = valueOfAnswer(text);
  const auto right = valueOfAnswer(problem.answer);
  if (!value || !right || !sameValue(*value, *right)) return Mark::Wrong;
  return withoutExtraZeros(text) == problem.answer ? Mark::ExtraZeros : Mark::Form;
}

namespace {

// What a typed text of the answer's value is that the answer is not, after "Right value, but".
std::string typedForm(std::string_view answer, std::string_view text) {
  // Relies on the values being equal, so only the shape is compared: first signs the answer lacks,
  // then the kind of fraction, then its terms.
  const auto has = [](std::string_view t, char c) { return t.find(c) != std::string_view::npos; };
  if (has(text, '%') && !has(answer, '%')) return "a percent";
  if (has(text, '.') && !has(answer, '.')) return "a decimal";
  if (!has(text, '/')) return has(answer, '/') ? "a whole number" : "in another form";
  if (!has(answer, '/')) return "a fraction";
  const bool mixed_answer = has(answer, ' ');
  const bool mixed_typed = has(text, ' ');
  if (mixed_answer && !mixed_typed) return "an improper fraction";
  if (!mixed_answer && mixed_typed) return "a mixed number";
  if (!inLowestTerms(text)) return "not in lowest terms";
  // Both texts are mixed numbers or both plain fractions here. For 3 1/2 typed as "2 3/2" the part
  // is 3/2, in lowest terms but above 1, and that is the fault named.
  const std::string_view part = text.substr(mixed_typed ? text.find(' ') + 1 : 0);
  const auto value = valueOfAnswer(part);
  if (mixed_typed && value && value->num > value->den) return std::string(part) + " is more than 1";
  return "in another form";
}

}  // namespace

std::string formFault(std::string_view answer, std::string_view typed) {
  int zeros = 0;
  // Extra zeros are taken out first. If that alone gives the answer, they are the fault; otherwise
  // the form is judged without them.
  const std::string text = withoutExtraZeros(normalisedAnswer(typed), &zeros);
  if (text == answer)
    return zeros > 1 ? "Right value, with extra 0s." : "Right value, with an extra 0.";
  return "Right value, but " + typedForm(answer, text) + ".";
}

std::string wantedForm(std::string_view answer, std::string_view typed) {
  const std::string text = normalisedAnswer(typed);
  if (answer.find('%') != std::string_view::npos) return "a percent";
  if (answer.find('.') != std::string_view::npos) return "a decimal";
  if (answer.find('/') == std::string_view::npos) return "a whole number";
  const bool mixed_answer = answer.find(' ') != std::string_view::npos;
  const bool mixed_typed = text.find(' ') != std::string::npos;
  const auto value = valueOfAnswer(answer);
  const bool improper = !mixed_answer && value && value->num > value->den;
  // The shape first: a mixed number typed as a fraction is told so, however it was reduced.
  if (mixed_answer && !mixed_typed) return "a mixed number";
  if (!mixed_answer && mixed_typed) return improper ? "an improper fraction" : "a fraction";
  // 4/6 typed for 2/3 ends here. A text without a bar, such as 0.5 for 1/2, passes and is told "a
  // fraction" below.
  if (!inLowestTerms(text)) return "lowest terms";
  if (mixed_answer) return "a mixed number";
  if (text.find('/') == std::string::npos) return improper ? "an improper fraction" : "a fraction";
  return "lowest terms";
}

std::string answerForm(std::string_view answer) {
  // The percent sign is looked for before the point, since "12.5%" holds both.
  if (answer.find('%') != std::string_view::npos) return "a percent";
  if (answer.find('.') != std::string_view::npos) return "a decimal";
  if (answer.find('/') == std::string_view::npos) return "a whole number";
  if (answer.find(' ') != std::string_view::npos) return "a mixed number";
  const auto value = valueOfAnswer(answer);
  return value && value->num > value->den ? "an improper fraction" : "lowest terms";
}

std::string formAdvice(std::string_view answer, std::string_view typed) {
  int zeros = 0;
  const std::string text = withoutExtraZeros(normalisedAnswer(typed), &zeros);
  if (text == answer)
    return zeros > 1 ? "Write it without the extra 0s." : "Write it without the extra 0.";
  // Works on the same stripped text as formFault, so the advice fits the fault shown with it.
  const std::string form = wantedForm(answer, text);
  return (form == "lowest terms" ? "Write it in " : "Write it as ") + form + ".";
}

std::vector<std::string> instructionOf(const TestProblem& problem) {
  // Relies on lessonTopic giving None for topic 0, so that a typed problem reaches the code after
  // the switch.
  switch (lessonTopic(problem.topic).asks) {
    case AnswerForm::MixedNumber:
      return {"Write it as a mixed number."};
    case AnswerForm::ImproperFraction:
      return {"Write it as an improper fraction."};
    case AnswerForm::LowestTerms:
      return {"Write it in lowest terms."};
    case AnswerForm::FractionInLowestTerms:
      return {"Write it as a fraction, lowest terms."};
    case AnswerForm::LowestTermsOrMixed:
      return {"Answer in lowest terms, as a mixed", "number when it is more than 1."};
    case AnswerForm::Decimal:
      return {"Write it as a decimal."};
    case AnswerForm::Percent:
      return {"Write it as a percent."};
    case AnswerForm::Unknown:
      return {std::string("Find the number ") + variableOf(problem) + " stands for."};
    case AnswerForm::None:
      break;
  }
  // A typed problem asks for the form its answer was written in.
  const std::string form = answerForm(problem.answer);
  return {(form == "lowest terms" ? "Write it in " : "Write it as ") + form + "."};
}

char variableOf(const TestProblem& problem) {
  if (lessonTopic(problem.topic).asks != AnswerForm::Unknown) return 0;
  for (const char c : problem.question) {
    // X is passed over because it is the times sign: in "3 X N = 12" the variable is N.
    if (std::isupper(static_cast<unsigned char>(c)) != 0 && c != 'X') return c;
  }
  return 0;
}

std::string shownAnswer(const TestProblem& problem, std::string_view answer) {
  const std::string text = normalisedAnswer(answer);
  const char variable = variableOf(problem);
  return variable == 0 ? text : std::string(1, variable) + " = " + text;
}

bool canWorkOut(std::string_view question) {
  return workedOut(question).has_value();
}

std::string checkTypedProblem(std::string_view question, std::string_view answer) {
  // An empty result accepts the problem; any other is the note that says what is wrong.
  const std::optional<Fraction> value = workedOut(question);
  if (!value) return " Type numbers, one of + - X /, and =.";
  if (!wellPosedAnswer(answer)) return " Write the answer in lowest terms.";
  // The sign is taken off for valueOfAnswer and put back on the numerator.
  const bool negative = !answer.empty() && answer.front() == '-';
  auto typed = valueOfAnswer(negative ? answer.substr(1) : answer);
  if (typed && negative) typed->num = -typed->num;
  // Compared by value, so the writer chooses the form, which instructionOf later asks for.
  if (typed && sameValue(*typed, *value)) return "";
  // 1/3 - 1/2 is -1/6: mixedForm gets 1 and 6, and the minus is put in front.
  const std::string made =
      value->num < 0 ? "-" + mixedForm(-value->num, value->den) : mixedForm(*value);
  return " That is not it: it makes " + made + ".";
}

std::string_view topicMenuName(int topic) {
  // An empty name marks a topic that cannot be used in a test.
  if (!testTopic(topic)) return "";
  return lessonTopic(topic).list_name;
}

}  // namespace calc::testpad
