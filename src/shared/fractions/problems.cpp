/*
 * Makes the fraction disk's problems and judges the answers typed to them. makeProblem picks a
 * builder by the topic's generator; the builder draws numbers, writes the problem's items and its
 * answer, and adds typical wrong answers as hints, each with the message that explains the
 * mistake. The hints are then cut down to those that can be typed and have a wrong value.
 * makeFreshProblem repeats this until it has a problem not shown yet. feedbackFor later compares
 * the typed text with the answer first, then by value, and with the hints last.
 */
#include "shared/fractions/problems.h"

#include <algorithm>
#include <string>

#include "shared/fractions/carry_block.h"
#include "shared/fractions/topics.h"

namespace calc {

namespace {

// LessonRandom::letter draws a position from 0 to 8, so its range has to change with the length of
// this string.
constexpr std::string_view kVariableLetters = "NMKBSTUYA";
// Counted from 1 by digitFrom: its argument is the first position that may be drawn, so
// digitFrom(2) gives 2, 3, 5 or 7.
constexpr std::string_view kDigitChoices = "12357";
// A draw that keeps failing its condition gives up and takes a fixed problem, so that no
// source of numbers can keep a topic drawing for ever.
constexpr int kMostDraws = 200;

using Problem = FractionProblem;

std::string w(int value) {
  return wholeText(value);
}

// One of the candidates, each as likely as any other.
template <typename T>
T pickEvenly(const LessonRandom& random, const std::vector<T>& candidates) {
  // The list must not be empty: between(0, -1) gives 0, and there would be no entry 0 to take.
  return candidates[static_cast<std::size_t>(
      random.between(0, static_cast<int>(candidates.size()) - 1))];
}

// Every proper fraction in lowest terms over one of the denominators.
std::vector<Fraction> properFractionsOver(const std::vector<int>& denominators) {
  std::vector<Fraction> fractions;
  for (const int d : denominators) {
    for (int n = 1; n < d; ++n) {
      // Skipping fractions that can be reduced keeps one entry per value: the denominator 4 gives
      // 1/4 and 3/4 but not 2/4. A denominator listed twice would make its fractions twice as
      // likely.
      if (commonDivisor(n, d) == 1) fractions.push_back({n, d});
    }
  }
  return fractions;
}

std::vector<int> range(int lo, int hi) {
  std::vector<int> values;
  for (int v = lo; v <= hi; ++v) values.push_back(v);
  return values;
}

// A proper fraction in lowest terms with a denominator from lo to hi, every one of them as
// likely: drawing the denominator first would favour the fractions of small denominators.
Fraction properFraction(const LessonRandom& random, int lo, int hi) {
  // For 2 to 9 there are 27 such fractions, so 1/2 comes once in 27 draws; with the denominator
  // drawn first it would come once in 8.
  return pickEvenly(random, properFractionsOver(range(lo, hi)));
}

// values fill "*1" to "*3" of the message in that order, so they must follow the wording of the
// message chosen. The builder should have set p.answer before, because the text is compared with
// it; equation sets it last and therefore filters its hints itself.
void hint(Problem& p, std::string text, HintMessage message, std::array<int, 3> values = {}) {
  // Builders may add a hint without checking whether it differs from the answer for the numbers
  // drawn.
  if (text.empty() || text == p.answer) return;
  p.hints.push_back({std::move(text), message, values});
}

void step(Problem& p, std::string sentence, std::string expected) {
  p.steps.push_back({std::move(sentence), std::move(expected)});
}

// Text that cannot be read as a value does not count as right.
bool rightValue(const Problem& p, std::string_view text) {
  const auto typed = valueOfAnswer(text);
  const auto right = valueOfAnswer(p.answer);
  return typed && right && sameValue(*typed, *right);
}

// A hint the student cannot type, or one of the right value, would never be told. A mixed
// number where the field takes no blank is kept as its fraction, which can be typed.
void keepHintsThatCanBeTyped(Problem& p) {
  // The width depends on the answer and the type, so both must be set before this runs.
  const auto width = static_cast<std::size_t>(answerFieldWidth(p));
  for (Hint& h : p.hints) {
    const auto value = valueOfAnswer(h.text);
    if (!canBeTyped(h.text, p.answer, width) && value) {
      // For example, "1 2/9" becomes 11/9 when the field for this answer has no place for the
      // blank.
      const std::string fraction = fractionForm(*value);
      if (canBeTyped(fraction, p.answer, width)) h.text = fraction;
    }
  }
  // After the rewriting above, so that a hint saved by its fraction is not dropped. Hints of the
  // right value go too, such as 6/8 where 3/4 is the answer: feedbackFor passes those answers to
  // formFeedback before it looks at any hint.
  std::erase_if(p.hints, [&](const Hint& h) {
    return !canBeTyped(h.text, p.answer, width) || rightValue(p, h.text);
  });
}

// The right value in another form than the answer's (and without extra zeros): what to change
// about the form.
Feedback formFeedback(const Problem& p, std::string_view text) {
  // The text must already have been read as a value equal to the answer's, since std::stoi throws
  // on a part that is not a number.
  const std::string_view answer = p.answer;
  const std::size_t bar = text.find('/');
  if (bar != std::string_view::npos) {
    const std::size_t blank = text.find(' ');
    // The numerator starts after the blank of a mixed number: in "1 6/4" it starts at 2, which
    // gives n = 6 and d = 4.
    const std::size_t start = blank == std::string_view::npos ? 0 : blank + 1;
    const int n = std::stoi(std::string(text.substr(start, bar - start)));
    const int d = std::stoi(std::string(text.substr(bar + 1)));
    // Tested before the improper case, so 6/4 for 1 1/2 is first told to reduce, and 3/2 is then
    // told to divide 3 by 2. A numerator of 0 has nothing to reduce and goes on.
    if (n > 0 && (d == 1 || commonDivisor(n, d) > 1)) return {p.reduce_message, {}};
    // A whole or mixed answer, having no "/" or having a blank, means the wholes should have been
    // taken out. If the answer itself is improper, as 7/4 is, an improper fraction alone is no
    // reason for that message.
    const bool mixed_asked =
        answer.find('/') == std::string_view::npos || answer.find(' ') != std::string_view::npos;
    // An improper fraction, or a whole part beside one: its fraction still holds wholes.
    if (n >= d && (mixed_asked || blank != std::string_view::npos))
      return {HintMessage::RememberToDivide, {n, d, 0}};
  }
  // Also reached by a right value in another notation, such as 1/4 where a decimal is asked, or 1
  // 3/4 where 7/4 is.
  return {HintMessage::BeMoreCareful, {}};
}

// Denominators beside the table's whose decimals end within two places as theirs do: without
// them the conversions had 23 fractions to draw from.
constexpr std::array kMoreTerminating = {25, 50};

// A proper fraction in lowest terms whose decimal ends: its denominator one of the table's, or
// of the two more.
Fraction terminatingFraction(const LessonRandom& random, const std::array<std::int16_t, 7>& table) {
  std::vector<int> denominators;
  // Entry 0 of the table is passed over, and an entry below 2 is left out because no proper
  // fraction has such a denominator.
  for (std::size_t i = 1; i < table.size(); ++i) {
    if (table[i] >= 2) denominators.push_back(table[i]);
  }
  // A table without usable entries still gives tenths beside the two denominators added next.
  if (denominators.empty()) denominators.push_back(10);
  for (const int d : kMoreTerminating) {
    // A denominator already in the table is not added again, or its fractions would be drawn twice
    // as often.
    if (std::find(denominators.begin(), denominators.end(), d) == denominators.end()) {
      denominators.push_back(d);
    }
  }
  return pickEvenly(random, properFractionsOver(denominators));
}

Problem pieceCount(const LessonRandom& random) {
  Problem p;
  p.kind = ProblemKind::PieceCount;
  std::vector<Fraction> bars;
  // Fractions that can be reduced stay in, 36 in all: a bar of 4 pieces with 2 taken is a question
  // of its own, not 1/2.
  for (int d = 2; d <= 9; ++d) {
    for (int n = 1; n < d; ++n) bars.push_back({n, d});
  }
  const Fraction bar = pickEvenly(random, bars);
  const int n = bar.num;
  const int d = bar.den;
  p.first = {n, d};
  p.ask_denominator = random.threeWay(3);
  p.items[0] = plainFraction(n, d);
  p.answer = w(p.ask_denominator ? d : n);
  // The one likely mistake is giving the other number of the fraction. As n is less than d, the
  // two cannot be the same.
  hint(p, w(p.ask_denominator ? n : d),
       p.ask_denominator ? HintMessage::MissedDenominator : HintMessage::MissedNumerator);
  step(p, "The DENOMINATOR tells", w(d));
  step(p, "The NUMERATOR tells", w(n));
  return p;
}

Problem improperAndMixed(const LessonRandom& random) {
  Problem p;
  p.kind = ProblemKind::ToMixed;
  std::vector<Fraction> improper;
  for (int d = 2; d <= 5; ++d) {
    // From just over 1 to just under 3, without whole numbers: the denominator 2 gives 3/2 and
    // 5/2.
    for (int n = d + 1; n < 3 * d; ++n) {
      if (commonDivisor(n, d) == 1) improper.push_back({n, d});
    }
  }
  const Fraction f = pickEvenly(random, improper);
  const int n = f.num;
  const int d = f.den;
  p.first = {n, d};
  p.items = {fractionForm(n, d), "=", ""};
  p.answer = mixedForm(n, d);
  step(p, "We have taken ", w(n));
  step(p, " is the same as ", p.answer);
  return p;
}

Problem improperToMixed(const LessonRandom& random) {
  Problem p;
  p.kind = ProblemKind::ToMixed;
  p.type = WorkedType::ImproperToMixed;
  int d = 2;
  int n = 3;
  for (int tries = 0; tries < kMostDraws; ++tries) {
    d = random.between(2, 9);
    n = random.between(d, 3 * d);
    const Fraction r = reduced({n, d});
    // A whole number such as 6/3 reduces to a denominator of 1 and is drawn again, since it has no
    // fraction part to write. 6/4 is taken as 3/2.
    if (r.den >= 2) {
      n = r.num;
      d = r.den;
      break;
    }
    // Back to 3/2 after a failed draw, so that this is the problem if the last try fails as well.
    d = 2;
    n = 3;
  }
  p.first = {n, d};
  p.items = {fractionForm(n, d), "=", ""};
  p.answer = mixedForm(n, d);
  // The remainder over the numerator, brought to mixed form. For 8/3 it is (2 + 2 * 8) / 8 = 18/8,
  // the value of 2 2/8; the last hint below holds the same mistake as it would be written, "2
  // 2/8".
  hint(p, mixedForm((n % d) + (n / d) * n, n), HintMessage::WrongDenominator, {n, d, 0});
  hint(p, plainFraction(d, n), HintMessage::DontInvert);
  hint(p, mixedForm(n % d, d), HintMessage::ForgotWholeNumberPart, {n / d, 0, 0});
  // The remainder put over the numerator instead of the denominator.
  hint(p, w(n / d) + " " + plainFraction(n % d, n), HintMessage::WrongDenominator, {n, d, 0});
  return p;
}

Problem mixedToImproper(const LessonRandom& random) {
  Problem p;
  p.kind = ProblemKind::ToImproper;
  p.type = WorkedType::MixedToImproper;
  const Fraction f = properFraction(random, 2, 9);
  const int whole = random.between(1, 5);
  // 2 3/4 becomes 2 * 4 + 3 = 11 over 4.
  const int n = whole * f.den + f.num;
  p.first = {n, f.den};
  p.items = {mixedForm(n, f.den), "=", ""};
  p.answer = fractionForm(n, f.den);
  // Whole part and numerator added without multiplying: 5/4 for 2 3/4. The values go in as whole,
  // numerator, denominator because the message names them as "*1 X*3 BEFORE ADDING*2".
  hint(p, plainFraction(whole + f.num, f.den), HintMessage::MultiplyBeforeAdding,
       {whole, f.num, f.den});
  hint(p, fractionForm(f.num, f.den), HintMessage::ForgotWholeNumberPart);
  hint(p, plainFraction(f.den, n), HintMessage::SwitchNumeratorAndDenominator);
  return p;
}

Problem reducing(const LessonRandom& random) {
  Problem p;
  p.kind = ProblemKind::Reduce;
  p.type = WorkedType::Reducing;
  // The answer is drawn first and then made larger by g, so the problem can be reduced whatever is
  // drawn: 3/5 with g = 4 is asked as 12/20.
  const Fraction f = properFraction(random, 2, 9);
  const int g = random.between(2, 5);
  const int n = f.num * g;
  const int d = f.den * g;
  p.first = {n, d};
  p.items = {plainFraction(n, d), "=", ""};
  p.answer = fractionForm(n, d);
  hint(p, plainFraction(n, d), HintMessage::ReduceAsWell);
  // Of the factors 2 to 5 only 4 can be taken out by halves: 12/20 stops at 6/10 on the way to
  // 3/5.
  if (g == 4) hint(p, plainFraction(n / 2, d / 2), HintMessage::ReduceAsWell);
  hint(p, plainFraction(f.den, f.num), HintMessage::SwitchNumeratorAndDenominator);
  // The common factor taken out of one line only.
  hint(p, plainFraction(f.num, d), HintMessage::CancelInDenominator);
  hint(p, plainFraction(n, f.den), HintMessage::CancelInNumerator);
  return p;
}

Problem multiplying(const LessonRandom& random) {
  Problem p;
  p.kind = ProblemKind::Multiply;
  const Fraction a = properFraction(random, 2, 9);
  const bool by_whole = random.between(1, 4) == 1;
  // One problem in four has a whole number, held as a fraction over 1 so that the product needs no
  // case of its own: 2/3 X 4 is 8/3.
  const Fraction b = by_whole ? Fraction{random.between(2, 9), 1} : properFraction(random, 2, 9);
  p.type = by_whole ? WorkedType::MultiplyingByWhole : WorkedType::Multiplying;
  p.first = a;
  p.second = b;
  p.items = {fractionForm(a), "X", fractionForm(b)};
  const Fraction product{a.num * b.num, a.den * b.den};
  p.answer = mixedForm(product);
  hint(p, plainFraction(product.num, product.den), HintMessage::ReduceAsWell);
  hint(p, fractionForm(product), HintMessage::RememberToDivide, {product.num, product.den, 0});
  hint(p, plainFraction(a.num + b.num, a.den + b.den), HintMessage::MultiplyNotAdd);
  hint(p, plainFraction(product.num, a.den), HintMessage::MultiplyDenominatorAlso);
  // With a whole number b.den is 1, and this mistake would put the product over 1.
  if (!by_whole) hint(p, plainFraction(product.num, b.den), HintMessage::MultiplyDenominatorAlso);
  hint(p, plainFraction(a.num, product.den), HintMessage::MultiplyNumeratorAlso);
  // The second fraction turned over, as if dividing.
  if (!by_whole) hint(p, mixedForm(a.num * b.den, a.den * b.num), HintMessage::DontInvert);
  // The whole number added to the numerator instead of multiplied: 2/3 X 4 taken as 6/3.
  if (by_whole) hint(p, plainFraction(a.num + b.num, a.den), HintMessage::MultiplyNotAdd);
  return p;
}

Problem cancelling(const LessonRandom& random) {
  Problem p;
  p.kind = ProblemKind::Multiply;
  p.type = WorkedType::Cancelling;
  // formFeedback takes its message for an unreduced answer from here, so this topic speaks of
  // cancelling where the others speak of reducing.
  p.reduce_message = HintMessage::CancelCommonFactor;
  Fraction a{2, 3};
  Fraction b{3, 4};
  for (int tries = 0; tries < kMostDraws; ++tries) {
    const Fraction x = properFraction(random, 2, 9);
    const Fraction y = properFraction(random, 2, 9);
    // Both fractions are in lowest terms, so a factor to cancel can only lie between the numerator
    // of one and the denominator of the other. If no draw has one, 2/3 X 3/4 from above is kept.
    if (commonDivisor(x.num, y.den) > 1 || commonDivisor(y.num, x.den) > 1) {
      a = x;
      b = y;
      break;
    }
  }
  p.first = a;
  p.second = b;
  p.items = {fractionForm(a), "X", fractionForm(b)};
  const Fraction product{a.num * b.num, a.den * b.den};
  p.answer = fractionForm(product);
  hint(p, plainFraction(product.num, product.den), HintMessage::CancelCommonFactor);
  hint(p, plainFraction(a.num + b.num, a.den + b.den), HintMessage::MultiplyNotAdd);
  hint(p, mixedForm(a.num * b.den, a.den * b.num), HintMessage::DontInvert);
  // The common factor cancelled on one line only.
  const int g = commonDivisor(product.num, product.den);
  // For 2/3 X 3/4 the product is 6/12 and g is 6, so the two hints are 1/12 and 6/2.
  hint(p, plainFraction(product.num / g, product.den), HintMessage::CancelInDenominator);
  hint(p, plainFraction(product.num, product.den / g), HintMessage::CancelInNumerator);
  return p;
}

// Given as an improper fraction, 2 3/4 as 11/4. The fraction part is not 0, so callers get the
// whole part back with / and the numerator with %, both above 0.
Fraction mixedNumber(const LessonRandom& random, int most_whole) {
  const Fraction f = properFraction(random, 2, 5);
  const int whole = random.between(1, most_whole);
  return {whole * f.den + f.num, f.den};
}

Problem multiplyingMixed(const LessonRandom& random) {
  Problem p;
  p.kind = ProblemKind::Multiply;
  p.type = WorkedType::MultiplyingMixed;
  const Fraction a = mixedNumber(random, 3);
  const Fraction b = mixedNumber(random, 2);
  p.first = a;
  p.second = b;
  p.items = {mixedForm(a), "X", mixedForm(b)};
  const Fraction product{a.num * b.num, a.den * b.den};
  p.answer = mixedForm(product);
  // Whole times whole and part times part, without making improper fractions first.
  const Fraction wholes{(a.num / a.den) * (b.num / b.den), 1};
  // 1 2/3 X 2 1/2 is held as 5/3 and 5/2. The wholes give 1 * 2 = 2 and the parts 2/6, so the
  // mistake reads 2 1/3 or, not reduced, 2 2/6, while the answer is 25/6, which is 4 1/6.
  const Fraction parts{(a.num % a.den) * (b.num % b.den), a.den * b.den};
  // Whole part, numerator and denominator of the first number, in the order the message counts
  // them: 1, 2 and 3 for 1 2/3.
  const std::array<int, 3> convert_first = {a.num / a.den, a.num % a.den, a.den};
  hint(p, mixedForm(plus(wholes, parts)), HintMessage::MultiplyBeforeAdding, convert_first);
  hint(p, w(wholes.num) + " " + plainFraction(parts.num, parts.den),
       HintMessage::MultiplyBeforeAdding, convert_first);
  return p;
}

Problem dividing(const LessonRandom& random) {
  Problem p;
  p.kind = ProblemKind::Divide;
  const Fraction a = properFraction(random, 2, 9);
  const bool by_whole = random.between(1, 4) == 1;
  const Fraction b = by_whole ? Fraction{random.between(2, 9), 1} : properFraction(random, 2, 9);
  p.type = by_whole ? WorkedType::DividingByWhole : WorkedType::Dividing;
  p.first = a;
  p.second = b;
  p.items = {fractionForm(a), "/", fractionForm(b)};
  // Times the second fraction turned over: 3/4 / 1/2 gives 6/4. A whole number has the denominator
  // 1 and needs no other rule.
  const Fraction quotient{a.num * b.den, a.den * b.num};
  p.answer = mixedForm(quotient);
  hint(p, plainMixed(quotient.num, quotient.den), HintMessage::ReduceAsWell);
  // The message names the reduced pair, so for 6/4 the student is told 3 by 2.
  hint(p, fractionForm(quotient), HintMessage::RememberToDivide,
       {reduced(quotient).num, reduced(quotient).den, 0});
  // The first of these multiplies straight across, 3/8 for 3/4 / 1/2. The second turns over the
  // first fraction in place of the second and gives 4/6, the answer upside down.
  hint(p, mixedForm(a.num * b.num, a.den * b.den), HintMessage::InvertSecondFraction);
  hint(p, mixedForm(a.den * b.num, a.num * b.den), HintMessage::DontInvert);
  return p;
}

// The hints every sum and difference shares: the other operation, unreduced, improper.
void sumHints(Problem& p, Fraction result, Fraction other, bool subtract) {
  // In an addition the other result is a difference that may be 0 or negative; it is then left
  // out.
  if (other.num > 0)
    hint(p, mixedForm(other), subtract ? HintMessage::SubtractNotAdd : HintMessage::AddNotSubtract);
  // The result has to come in over the common denominator and not reduced, or this hint would lose
  // its point.
  hint(p, plainMixed(result.num, result.den), HintMessage::ReduceAsWell);
  if (result.num > result.den) {
    const Fraction r = reduced(result);
    hint(p, fractionForm(result), HintMessage::RememberToDivide, {r.num, r.den, 0});
  }
}

Problem sameDenominator(const LessonRandom& random) {
  Problem p;
  p.type = WorkedType::SameDenominator;
  // Every pair of numerators over every denominator as likely.
  std::vector<std::array<int, 3>> sums;
  // All 203 triples of a denominator and two numerators are listed, with 2/4 and the like among
  // them, because here the denominators have to match as they are written.
  for (int den = 3; den <= 9; ++den) {
    for (int x = 1; x < den; ++x) {
      for (int y = 1; y < den; ++y) sums.push_back({den, x, y});
    }
  }
  const std::array<int, 3> drawn = pickEvenly(random, sums);
  const int d = drawn[0];
  int a = drawn[1];
  int b = drawn[2];
  // Equal numerators are added even when subtraction was drawn, since the difference would be 0.
  const bool subtract = random.threeWay(3) && a != b;
  // The larger numerator goes first, so the difference stays above 0: 1 and 5 over 8 are asked as
  // 5/8 - 1/8.
  if (subtract && a < b) std::swap(a, b);
  p.kind = subtract ? ProblemKind::Subtract : ProblemKind::Add;
  p.first = {a, d};
  p.second = {b, d};
  p.items = {plainFraction(a, d), subtract ? "-" : "+", plainFraction(b, d)};
  const Fraction result{subtract ? a - b : a + b, d};
  p.answer = mixedForm(result);
  // The denominators added, and on the next line multiplied: 4/16 and 4/64 for 5/8 - 1/8.
  hint(p, plainFraction(result.num, 2 * d), HintMessage::WrongDenominator);
  hint(p, plainFraction(result.num, d * d), HintMessage::WrongDenominator);
  // For an addition a - b can be 0 or less; sumHints leaves such a result out.
  sumHints(p, result, {subtract ? a + b : a - b, d}, subtract);
  return p;
}

Problem differentDenominator(const LessonRandom& random) {
  Problem p;
  p.type = WorkedType::DifferentDenominator;
  Fraction a = properFraction(random, 2, 9);
  Fraction b = properFraction(random, 2, 9);
  for (int tries = 0; tries < kMostDraws && b.den == a.den; ++tries) {
    b = properFraction(random, 2, 9);
  }
  // After too many equal draws a fixed fraction is used that is sure to differ: 1/2, or 1/3 when
  // the first denominator is 2.
  if (b.den == a.den) b = {1, a.den == 2 ? 3 : 2};
  const bool subtract = random.threeWay(3) && !sameValue(a, b);
  // Compared by cross multiplying, without rounding: for 1/4 and 2/3, 1 * 3 is less than 2 * 4, so
  // the problem becomes 2/3 - 1/4.
  if (subtract && a.num * b.den < b.num * a.den) std::swap(a, b);
  p.kind = subtract ? ProblemKind::Subtract : ProblemKind::Add;
  p.first = a;
  p.second = b;
  p.items = {fractionForm(a), subtract ? "-" : "+", fractionForm(b)};
  const int l = commonMultiple(a.den, b.den);
  // Each numerator grows by what its denominator was multiplied by. For 2/3 - 1/4 the common
  // denominator is 12, the numerators are 8 and 3, and the result is 5/12.
  const int an = a.num * (l / a.den);
  const int bn = b.num * (l / b.den);
  const Fraction result{subtract ? an - bn : an + bn, l};
  p.answer = mixedForm(result);
  const int numerators = subtract ? a.num - b.num : a.num + b.num;
  // Numerators and denominators taken separately: 1/7 for 2/3 - 1/4.
  hint(p, plainFraction(numerators, a.den + b.den), HintMessage::WrongDenominator);
  // The denominators made common but the numerators left as they were.
  if (numerators > 0) {
    hint(p, plainFraction(numerators, l), HintMessage::MultiplyNumeratorAlso);
    // The student may use the product of the denominators instead of the least common one: 5/6 -
    // 1/4 gives 4/24 here and 4/12 above. Without a common factor the two hints are the same.
    hint(p, plainFraction(numerators, a.den * b.den), HintMessage::MultiplyNumeratorAlso);
  }
  sumHints(p, result, {subtract ? an + bn : an - bn, l}, subtract);
  return p;
}

Problem addingMixed(const LessonRandom& random) {
  Problem p;
  p.kind = ProblemKind::Add;
  p.type = WorkedType::AddingMixed;
  const Fraction a = mixedNumber(random, 5);
  const Fraction b = mixedNumber(random, 4);
  p.first = a;
  p.second = b;
  p.items = {mixedForm(a), "+", mixedForm(b)};
  const Fraction sum = plus(a, b);
  p.answer = mixedForm(sum);
  // The fraction parts alone, since a and b are held as improper fractions.
  const Fraction fa{a.num % a.den, a.den};
  const Fraction fb{b.num % b.den, b.den};
  // For 1 1/2 + 2 2/3 the parts make 7/6 and the wholes 3. The hints are then the parts without
  // the wholes, 3 3/5 from adding tops and bottoms, and 3 7/6 with a whole still inside the
  // fraction. The answer is 4 1/6.
  const Fraction parts = plus(fa, fb);
  const int wholes = a.num / a.den + b.num / b.den;
  hint(p, mixedForm(parts), HintMessage::ForgotWholeNumberPart);
  hint(p, w(wholes) + " " + plainFraction(fa.num + fb.num, fa.den + fb.den),
       HintMessage::WrongDenominator);
  if (parts.num > parts.den) {
    hint(p, w(wholes) + " " + fractionForm(parts), HintMessage::RememberToDivide,
         {parts.num, parts.den, 0});
  }
  // The difference may be negative, as a and b are not put in order here; sumHints then leaves it
  // out.
  sumHints(p, sum, minus(a, b), false);
  return p;
}

Problem subtractingMixed(const LessonRandom& random) {
  Problem p;
  p.kind = ProblemKind::Subtract;
  p.type = WorkedType::SubtractingMixed;
  Fraction a = mixedNumber(random, 6);
  Fraction b = mixedNumber(random, 5);
  if (a.num * b.den < b.num * a.den) std::swap(a, b);
  // Two equal numbers get one more whole in the first, 3/2 and 3/2 becoming 5/2 - 3/2, so the
  // difference is 1 and not 0.
  if (sameValue(a, b)) a = {a.num + a.den, a.den};
  p.first = a;
  p.second = b;
  p.items = {mixedForm(a), "-", mixedForm(b)};
  const Fraction difference = minus(a, b);
  p.answer = mixedForm(difference);
  const int l = commonMultiple(a.den, b.den);
  const int an = a.num * (l / a.den);
  const int bn = b.num * (l / b.den);
  // Only the fraction part of the difference. When the difference is below 1 this is the answer
  // itself, and hint drops it.
  hint(p, mixedForm(difference.num % difference.den, difference.den),
       HintMessage::ForgotWholeNumberPart);
  // Worked out over the common denominator for the sake of the unreduced hint: 3 1/2 - 1 1/6 goes
  // in as 14/6, from 21 - 7.
  sumHints(p, {an - bn, l}, plus(a, b), true);
  return p;
}

Problem fractionToDecimal(const LessonRandom& random, const std::array<std::int16_t, 7>& table) {
  Problem p;
  p.kind = ProblemKind::ToDecimal;
  p.type = WorkedType::FractionToDecimal;
  const Fraction drawn = terminatingFraction(random, table);
  const int n = drawn.num;
  const int d = drawn.den;
  p.first = {n, d};
  p.items = {fractionForm(n, d), "=", ""};
  p.answer = decimalForm(n, d);
  hint(p, decimalForm(d, n), HintMessage::SwitchNumeratorAndDenominator);
  // The digits after the point alone: 25 for 1/4.
  hint(p, p.answer.substr(p.answer.find('.') + 1), HintMessage::ForgotDecimalSign);
  return p;
}

Problem decimalToFraction(const LessonRandom& random, const std::array<std::int16_t, 7>& table) {
  Problem p;
  p.kind = ProblemKind::DecimalToFraction;
  p.type = WorkedType::DecimalToFraction;
  const Fraction drawn = terminatingFraction(random, table);
  const int n = drawn.num;
  const int d = drawn.den;
  const std::string decimal = decimalForm(n, d);
  const std::size_t places = decimal.size() - decimal.find('.') - 1;
  int power = 1;
  for (std::size_t i = 0; i < places; ++i) power *= 10;
  // The decimal's digits as a whole number. 3/25 has two places, so power is 100 and digits is 3 *
  // 100 / 25 = 12. The division leaves no remainder because power comes from the places of the
  // same decimal.
  const int digits = n * power / d;
  p.first = {n, d};
  p.items = {decimal, "=", ""};
  p.answer = fractionForm(n, d);
  hint(p, plainFraction(digits, power), HintMessage::ReduceAsWell);
  hint(p, plainFraction(d, n), HintMessage::SwitchNumeratorAndDenominator);
  // The digits over a power of ten with another number of zeros than the places.
  if (power >= 100) hint(p, plainFraction(digits, power / 10), HintMessage::WrongDenominator);
  // For 12/100 the wrong powers give 12/10 and 12/1000. A decimal of one place gets just the
  // larger, as the smaller would put its digits over 1.
  hint(p, plainFraction(digits, power * 10), HintMessage::WrongDenominator);
  return p;
}

Problem decimalToPercent(const LessonRandom& random) {
  Problem p;
  p.kind = ProblemKind::DecimalToPercent;
  p.type = WorkedType::DecimalToPercent;
  const int hundredths = random.between(1, 99);
  p.first = {hundredths, 100};
  p.items = {decimalForm(hundredths, 100), "=", ""};
  p.answer = percentForm(hundredths, 100);
  // The sign added with the point left where it was, and on the next line with the point moved two
  // places left instead of right.
  hint(p, decimalForm(hundredths, 100) + "%", HintMessage::DecimalTwoPlacesRight);
  hint(p, decimalForm(hundredths, 10000) + "%", HintMessage::DecimalTwoPlacesRight);
  hint(p, w(hundredths), HintMessage::ForgotPercentSign);
  return p;
}

Problem percentToDecimal(const LessonRandom& random) {
  Problem p;
  p.kind = ProblemKind::PercentToDecimal;
  p.type = WorkedType::PercentToDecimal;
  const int percent = random.between(1, 99);
  p.first = {percent, 100};
  p.items = {w(percent) + "%", "=", ""};
  p.answer = decimalForm(percent, 100);
  // For 25% the four mistakes are 25 with the point not moved, 2.5 moved one place, 2500 moved the
  // wrong way, and 0.025 in value, moved three places.
  hint(p, w(percent), HintMessage::DecimalTwoPlacesLeft);
  hint(p, decimalForm(percent, 10), HintMessage::DecimalTwoPlacesLeft);
  hint(p, w(percent * 100), HintMessage::DecimalLeftNotRight);
  hint(p, decimalForm(percent, 1000), HintMessage::DecimalTwoPlacesLeft);
  return p;
}

Problem fractionToPercent(const LessonRandom& random, const std::array<std::int16_t, 7>& table) {
  Problem p;
  p.kind = ProblemKind::ToPercent;
  p.type = WorkedType::FractionToPercent;
  const Fraction drawn = terminatingFraction(random, table);
  const int n = drawn.num;
  const int d = drawn.den;
  p.first = {n, d};
  p.items = {fractionForm(n, d), "=", ""};
  p.answer = percentForm(n, d);
  // The percentage without its sign, 12 for 3/25. The two hints after it have the sign but the
  // point moved not at all or by one place, 0.12 and 1.2 in value.
  const std::string hundredths = decimalForm(100 * n, d);
  hint(p, hundredths, HintMessage::ForgotPercentSign);
  hint(p, decimalForm(n, d) + "%", HintMessage::DecimalTwoPlacesRight);
  hint(p, decimalForm(10 * n, d) + "%", HintMessage::DecimalTwoPlacesRight);
  return p;
}

Problem percentToFraction(const LessonRandom& random) {
  Problem p;
  p.kind = ProblemKind::PercentToFraction;
  p.type = WorkedType::PercentToFraction;
  const int percent = random.between(1, 99);
  p.first = {percent, 100};
  p.items = {w(percent) + "%", "=", ""};
  p.answer = fractionForm(percent, 100);
  hint(p, plainFraction(percent, 100), HintMessage::ReduceAsWell);
  hint(p, plainFraction(100, percent), HintMessage::SwitchNumeratorAndDenominator);
  // Percent taken as tenths: 35/10 for 35%.
  hint(p, plainFraction(percent, 10), HintMessage::WrongDenominator);
  return p;
}

Problem equation(const LessonRandom& random, Generator generator) {
  Problem p;
  p.kind = ProblemKind::Equation;
  p.variable = random.letter();
  const std::string v(1, p.variable);
  int x = 0;
  if (generator == Generator::EquationAddSubtract) {
    p.type = WorkedType::EquationAddSubtract;
    x = random.between(1, 12);
    p.a = random.between(1, 12);
    if (random.threeWay(3)) {
      p.form = EquationForm::Plus;
      // The solution is drawn and the right side worked out from it, so it is a whole number: x =
      // 5 and a = 3 with the letter N ask N+3=8. Adding again instead of subtracting gives the
      // hint 11.
      p.b = x + p.a;
      p.items = {v + "+" + w(p.a), "=", w(p.b)};
      hint(p, w(p.b + p.a), HintMessage::SubtractNotAdd);
    } else {
      p.form = EquationForm::Minus;
      // x is raised by a, so the right side is the number drawn first and stays at least 1: 5 and
      // 3 ask N-3=5 with the answer 8.
      x += p.a;
      p.b = x - p.a;
      p.items = {v + "-" + w(p.a), "=", w(p.b)};
      // The mistaken difference is kept only when it is above 0: 5 - 3 = 2 is, 3 - 5 is not.
      if (p.b > p.a) hint(p, w(p.b - p.a), HintMessage::AddNotSubtract);
    }
  } else if (generator == Generator::EquationMultiplyDivide) {
    p.type = WorkedType::EquationMultiplyDivide;
    // A prime divisor, so the step is one the student knows from the tables.
    p.a = random.digitFrom(2);
    if (random.threeWay(3)) {
      p.form = EquationForm::Times;
      x = random.between(1, 9);
      p.b = p.a * x;
      p.items = {w(p.a) + v, "=", w(p.b)};
      hint(p, w(p.a * p.b), HintMessage::DivideNotMultiply);
    } else {
      p.form = EquationForm::Over;
      // Here the right side is drawn and x is its multiple, so the division comes out even: a = 3
      // and b = 4 ask for 12.
      p.b = random.between(1, 9);
      x = p.a * p.b;
      p.items = {v + "/" + w(p.a), "=", w(p.b)};
      hint(p, w(p.a + p.b), HintMessage::MultiplyNotAdd);
    }
  } else {
    p.type = WorkedType::EquationCombination;
    p.form = EquationForm::TimesPlus;
    p.a = random.between(2, 9);
    x = random.between(1, 9);
    p.b = random.between(1, 9);
    // With a = 3, x = 5 and b = 4 the equation is 3N+4=19.
    p.c = p.a * x + p.b;
    p.items = {w(p.a) + v + "+" + w(p.b), "=", w(p.c)};
    // Stopping after the subtraction gives 15, and the message tells to divide 15 by 3.
    // Multiplying in place of that division gives 45.
    hint(p, w(p.c - p.b), HintMessage::RememberToDivide, {p.c - p.b, p.a, 0});
    hint(p, w((p.c - p.b) * p.a), HintMessage::DivideNotMultiply);
    // Adding b to both sides is a hint only if the division then comes out even: 23 by 3 does not,
    // so 3N+4=19 has no such hint.
    if ((p.c + p.b) % p.a == 0) hint(p, w((p.c + p.b) / p.a), HintMessage::SubtractNotAdd);
  }
  // Set after the hints, so hint could not compare them with it; the filter below makes up for
  // that.
  p.answer = w(x);
  // A hint that happens to be the answer is no mistake.
  std::erase_if(p.hints, [&](const Hint& h) { return h.text == p.answer; });
  return p;
}

Problem ratio(const LessonRandom& random) {
  Problem p;
  p.kind = ProblemKind::Ratio;
  p.type = WorkedType::Ratio;
  p.variable = random.letter();
  const Fraction f = properFraction(random, 2, 9);
  const int k = random.between(2, 5);
  p.first = f;
  p.c = f.den * k;
  p.items = {fractionForm(f), "=", std::string(1, p.variable) + "/" + w(p.c)};
  // For 2/3 with k = 4 the problem is 2/3 = N/12 and the answer 8. The hints are 18 from 3 * 12 /
  // 2, kept because it is whole, 11 from 2 + 12 - 3, and 4, which is k. With a numerator of 1, k
  // is the answer and hint drops it.
  p.answer = w(f.num * k);
  if ((f.den * p.c) % f.num == 0)
    hint(p, w(f.den * p.c / f.num), HintMessage::SwitchNumeratorAndDenominator);
  // What the denominator gained added to the numerator too, instead of cross multiplying.
  hint(p, w(f.num + p.c - f.den), HintMessage::MultiplyNotAdd);
  // What the denominator was multiplied by, without multiplying the numerator by it.
  hint(p, w(k), HintMessage::MultiplyNumeratorAlso);
  return p;
}

}  // namespace

int LessonRandom::between(int lo, int hi) const {
  // An empty range gives lo and takes no number from the source.
  if (hi < lo) return lo;
  // Both ends can be drawn: for 2 to 9 a source value of 0.5 gives 2 + 4 = 6. Should the source
  // return 1, the result would be 10, and the next line brings it back to 9.
  const int value = lo + static_cast<int>(source_() * (hi - lo + 1));
  return value > hi ? hi : value;
}

char LessonRandom::letter() const {
  return kVariableLetters[static_cast<std::size_t>(between(0, 8))];
}

int LessonRandom::digitFrom(int n) const {
  // n must not be above 5, because between returns lo for an empty range and the position would
  // pass the end of kDigitChoices.
  const int position = between(n < 1 ? 1 : n, 5);
  return kDigitChoices[static_cast<std::size_t>(position - 1)] - '0';
}

bool LessonRandom::threeWay(int mode) const {
  // Modes 1 and 2 fix the outcome without drawing a number; any other mode is an even chance.
  if (mode == 1) return true;
  if (mode == 2) return false;
  return source_() < 0.5;
}

FractionProblem makeProblem(int topic, const LessonRandom& random,
                            const std::array<std::int16_t, 7>& terminating) {
  Problem p;
  switch (const Generator generator = lessonTopic(topic).generator) {
    case Generator::PieceCount:
      p = pieceCount(random);
      break;
    case Generator::ImproperAndMixed:
      p = improperAndMixed(random);
      break;
    case Generator::MixedToImproper:
      p = mixedToImproper(random);
      break;
    case Generator::Reducing:
      p = reducing(random);
      break;
    case Generator::Multiplying:
      p = multiplying(random);
      break;
    case Generator::Cancelling:
      p = cancelling(random);
      break;
    case Generator::MultiplyingMixed:
      p = multiplyingMixed(random);
      break;
    case Generator::Dividing:
      p = dividing(random);
      break;
    case Generator::SameDenominator:
      p = sameDenominator(random);
      break;
    case Generator::DifferentDenominator:
      p = differentDenominator(random);
      break;
    case Generator::AddingMixed:
      p = addingMixed(random);
      break;
    case Generator::SubtractingMixed:
      p = subtractingMixed(random);
      break;
    case Generator::FractionToDecimal:
      p = fractionToDecimal(random, terminating);
      break;
    case Generator::DecimalToFraction:
      p = decimalToFraction(random, terminating);
      break;
    case Generator::DecimalToPercent:
      p = decimalToPercent(random);
      break;
    case Generator::PercentToDecimal:
      p = percentToDecimal(random);
      break;
    case Generator::FractionToPercent:
      p = fractionToPercent(random, terminating);
      break;
    case Generator::PercentToFraction:
      p = percentToFraction(random);
      break;
    case Generator::EquationAddSubtract:
    case Generator::EquationMultiplyDivide:
    case Generator::EquationCombination:
      p = equation(random, generator);
      break;
    case Generator::Ratio:
      p = ratio(random);
      break;
    // A topic without problems of its own (a mastery topic, none at all) gets this topic's.
    case Generator::ImproperToMixed:
    case Generator::None:
      p = improperToMixed(random);
      break;
  }
  // Set after the switch, since the problem a builder returns replaces the whole of p.
  p.topic = topic;
  keepHintsThatCanBeTyped(p);
  return p;
}

std::string problemKey(const FractionProblem& problem) {
  std::string key = problem.items[0] + "|" + problem.items[1] + "|" + problem.items[2];
  // The items of this kind hold just the fraction, so the question asked is added: 3/4 asked for
  // its denominator and for its numerator are two problems.
  if (problem.kind == ProblemKind::PieceCount) key += problem.ask_denominator ? "|D" : "|N";
  return key;
}

// Prefers a problem in neither list. Failing that it takes the first drawn that is missing from
// shown though it is in shown_before, and if all 200 draws were in shown, the last one drawn, so
// the caller gets a problem in any case.
FractionProblem makeFreshProblem(int topic, const LessonRandom& random,
                                 const std::array<std::int16_t, 7>& terminating,
                                 const std::vector<std::string>& shown,
                                 const std::vector<std::string>& shown_before) {
  const auto in = [](const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
  };
  FractionProblem p;
  FractionProblem not_in_set;
  bool found_not_in_set = false;
  for (int tries = 0; tries < kMostDraws; ++tries) {
    p = makeProblem(topic, random, terminating);
    const std::string key = problemKey(p);
    if (in(shown, key)) continue;
    if (!in(shown_before, key)) return p;
    if (!found_not_in_set) {
      not_in_set = p;
      found_not_in_set = true;
    }
  }
  return found_not_in_set ? not_in_set : p;
}

int answerFieldWidth(const FractionProblem& problem) {
  // keepHintsThatCanBeTyped measures with the same width, so a narrower field also takes hints
  // away.
  if (problem.answer.find_first_of("%.") != std::string::npos) return 6;
  return problem.type == WorkedType::DecimalToFraction ? 10 : 8;
}

bool Feedback::wrong() const {
  // An answer of the right value in the wrong form, such as one to be reduced, still counts as
  // wrong; only needless zeros are forgiven.
  return message != HintMessage::VeryGood && message != HintMessage::WithoutExtraZero &&
         message != HintMessage::WithoutExtraZeros;
}

Feedback feedbackFor(const FractionProblem& problem, std::string_view typed) {
  const std::string text = normalisedAnswer(typed);
  // Compared before zeros are trimmed, so an answer that has zeros of its own is accepted as it
  // stands.
  if (text == problem.answer) return {HintMessage::VeryGood, {}};
  int zeros = 0;
  const std::string trimmed = withoutExtraZeros(text, &zeros);
  if (rightValue(problem, trimmed)) {
    if (trimmed == problem.answer) {
      return {zeros > 1 ? HintMessage::WithoutExtraZeros : HintMessage::WithoutExtraZero, {}};
    }
    // A right value ends here, so the hints below deal with wrong values alone.
    return formFeedback(problem, trimmed);
  }
  // A typical wrong answer as its text is written, else its value in another form.
  const auto typed_value = valueOfAnswer(trimmed);
  // Both point into problem.hints and are not cleared once set, so the last hint that matches is
  // the one told.
  const Hint* same_text = nullptr;
  const Hint* same_value = nullptr;
  for (const Hint& h : problem.hints) {
    if (h.text == text || h.text == trimmed) same_text = &h;
    const auto value = valueOfAnswer(h.text);
    if (typed_value && value && sameValue(*typed_value, *value)) same_value = &h;
  }
  // The exact text wins over an equal value: if 2/6 and 1/3 are hints for different mistakes, 1/3
  // gets the message of its own.
  if (const Hint* h = same_text != nullptr ? same_text : same_value) return {h->message, h->values};
  return {};
}

}  // namespace calc
