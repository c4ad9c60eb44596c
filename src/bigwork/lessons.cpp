#include "bigwork/lessons.h"

#include <algorithm>

#include "bigwork/column_sheets.h"
#include "bigwork/division_sheet.h"

namespace calc::bigwork {

namespace {

// A generator draws until its problem fits the lesson; after this many draws it takes the
// lesson's own example, so no draw of numbers can keep it going.
constexpr int kMostDraws = 200;

long numberOfDigits(const Dice& dice, int digits) {
  return dice(static_cast<int>(powerOfTen(digits - 1)), static_cast<int>(powerOfTen(digits) - 1));
}

// A carry the child writes over a column: one out of the leftmost column goes straight into
// the answer.
bool carriesOverAColumn(long a, long b) {
  int carry = 0;
  for (; a >= 10 || b >= 10; a /= 10, b /= 10) {
    carry = static_cast<int>((a % 10 + b % 10 + carry) / 10);  // 0 or 1
    if (carry > 0) return true;
  }
  return false;
}

struct Borrowing {
  bool any = false;
  bool across_zero = false;
};

// How the column subtraction a - b (a not less than b) renames.
Borrowing borrowingOf(long a, long b) {
  std::vector<int> top;
  for (long v = a; v > 0; v /= 10) top.push_back(static_cast<int>(v % 10));
  Borrowing borrowing;
  for (std::size_t k = 0; k < top.size(); ++k, b /= 10) {
    if (top[k] >= b % 10) continue;
    borrowing.any = true;
    std::size_t from = k + 1;
    while (from + 1 < top.size() && top[from] == 0) ++from;
    if (from > k + 1) borrowing.across_zero = true;
    top[from] -= 1;
    for (std::size_t between = k + 1; between < from; ++between) top[between] = 9;
    top[k] += 10;
  }
  return borrowing;
}

// ---- addition ---------------------------------------------------------------------------

Sheet twoDigitAdditionDemo() {
  return additionSheet({34, 0}, {25, 0});
}

Sheet twoDigitAddition(const Dice& dice) {
  const int a_tens = dice(1, 8);
  const int b_tens = dice(1, 9 - a_tens);
  const int a_ones = dice(0, 9);
  const int b_ones = dice(0, 9 - a_ones);
  return additionSheet({a_tens * 10 + a_ones, 0}, {b_tens * 10 + b_ones, 0});
}

Sheet regroupingDemo() {
  return additionSheet({478, 0}, {356, 0});
}

Sheet regrouping(const Dice& dice) {
  for (int draw = 0; draw < kMostDraws; ++draw) {
    const int top_digits = dice(2, 4);
    const long a = numberOfDigits(dice, top_digits);
    const long b = numberOfDigits(dice, dice(2, top_digits));
    if (carriesOverAColumn(a, b)) return additionSheet({a, 0}, {b, 0});
  }
  return regroupingDemo();
}

Sheet decimalAdditionDemo() {
  return additionSheet({1275, 2}, {35, 1});
}

// A decimal as it is written: its last place is not 0 ("9.5", never "9.50").
Decimal decimalOf(const Dice& dice) {
  const int places = dice(1, 2);
  const long digits = numberOfDigits(dice, places + dice(1, 2));
  return Decimal{digits - digits % 10 + dice(1, 9), places};
}

Sheet decimalAddition(const Dice& dice) {
  return additionSheet(decimalOf(dice), decimalOf(dice));
}

// ---- subtraction ------------------------------------------------------------------------

Sheet twoDigitSubtractionDemo() {
  return subtractionSheet({68, 0}, {25, 0});
}

Sheet twoDigitSubtraction(const Dice& dice) {
  const int a_tens = dice(2, 9);
  const int b_tens = dice(1, a_tens - 1);
  const int a_ones = dice(0, 9);
  const int b_ones = dice(0, a_ones);
  return subtractionSheet({a_tens * 10 + a_ones, 0}, {b_tens * 10 + b_ones, 0});
}

Sheet renamingOneDemo() {
  return subtractionSheet({352, 0}, {127, 0});
}

Sheet renamingOne(const Dice& dice) {
  for (int draw = 0; draw < kMostDraws; ++draw) {
    const long a = numberOfDigits(dice, dice(2, 3));
    if (a <= 10) continue;
    const long b = dice(10, static_cast<int>(a - 1));
    const Borrowing borrowing = borrowingOf(a, b);
    if (borrowing.any && !borrowing.across_zero) return subtractionSheet({a, 0}, {b, 0});
  }
  return renamingOneDemo();
}

Sheet renamingTwoDemo() {
  return subtractionSheet({503, 0}, {168, 0});
}

Sheet renamingTwo(const Dice& dice) {
  for (int draw = 0; draw < kMostDraws; ++draw) {
    const int digits = dice(3, 4);
    long a = numberOfDigits(dice, digits);
    // One 0 or two side by side left of the ones.
    const int zeros = digits == 4 ? dice(1, 2) : 1;
    const int first_zero = dice(1, digits - 1 - zeros);
    for (int z = 0; z < zeros; ++z) {
      const long place = powerOfTen(first_zero + z);
      a -= (a / place % 10) * place;
    }
    const long b = dice(10, static_cast<int>(a - 1));
    if (borrowingOf(a, b).across_zero) return subtractionSheet({a, 0}, {b, 0});
  }
  return renamingTwoDemo();
}

Sheet decimalSubtractionDemo() {
  return subtractionSheet({73, 1}, {285, 2});
}

Sheet decimalSubtraction(const Dice& dice) {
  for (int draw = 0; draw < kMostDraws; ++draw) {
    const Decimal a = decimalOf(dice);
    const Decimal b = decimalOf(dice);
    const int places = std::max(a.places, b.places);
    if (digitsTo(a, places) > digitsTo(b, places)) return subtractionSheet(a, b);
  }
  return decimalSubtractionDemo();
}

// ---- multiplication ---------------------------------------------------------------------

Sheet oneDigitMultiplicationDemo() {
  return multiplicationSheet({347, 0}, {6, 0});
}

Sheet oneDigitMultiplication(const Dice& dice) {
  return multiplicationSheet({numberOfDigits(dice, dice(2, 4)), 0}, {dice(2, 9), 0});
}

Sheet twoDigitMultiplicationDemo() {
  return multiplicationSheet({46, 0}, {23, 0});
}

// Two digits, neither 0, so both lines of the product are worked.
long twoDigitMultiplier(const Dice& dice) {
  return dice(1, 9) * 10 + dice(1, 9);
}

Sheet twoDigitMultiplication(const Dice& dice) {
  return multiplicationSheet({numberOfDigits(dice, dice(2, 3)), 0}, {twoDigitMultiplier(dice), 0});
}

Sheet decimalMultiplicationDemo() {
  return multiplicationSheet({235, 2}, {4, 0});
}

// Both numbers at least 1, so the product has a digit before its point.
Sheet decimalMultiplication(const Dice& dice) {
  const int places = dice(1, 2);
  const Decimal top{numberOfDigits(dice, places + 1), places};
  const Decimal bottom =
      dice(0, 1) == 0 ? Decimal{dice(2, 9), 0} : Decimal{twoDigitMultiplier(dice), 1};
  return multiplicationSheet(top, bottom);
}

// ---- division ---------------------------------------------------------------------------

Sheet longDivisionDemo() {
  return longDivisionSheet({852, 0}, 4, false);
}

// A dividend of two or three digits that takes at least two rounds.
Sheet dividing(const Dice& dice, bool with_remainder) {
  for (int draw = 0; draw < kMostDraws; ++draw) {
    const int divisor = dice(with_remainder ? 3 : 2, 9);
    const long rest = with_remainder ? dice(1, divisor - 1) : 0;
    const long quotient = dice(std::max(2, (10 + divisor - 1) / divisor), (999 - 8) / divisor);
    const Decimal dividend{quotient * divisor + rest, 0};
    if (dividend.digits <= 999 && divisionRounds(dividend, divisor) >= 2) {
      return longDivisionSheet(dividend, divisor, with_remainder);
    }
  }
  return with_remainder ? longDivisionSheet({947, 0}, 4, true) : longDivisionDemo();
}

Sheet longDivision(const Dice& dice) {
  return dividing(dice, false);
}

Sheet remainderDivisionDemo() {
  return longDivisionSheet({947, 0}, 4, true);
}

Sheet remainderDivision(const Dice& dice) {
  return dividing(dice, true);
}

Sheet placesNote(Sheet sheet, int places) {
  sheet.note = "DIVIDE TO " + std::to_string(places) + (places == 1 ? " PLACE" : " PLACES");
  return sheet;
}

Sheet decimalDivisionDemo() {
  return placesNote(longDivisionSheet({900, 2}, 4, false), 2);
}

// A whole number written with 0s to one or two places; the quotient's first digit is over a
// digit before the point, and it comes out exactly at those places (the sheet writes "="),
// with a digit after the point that is not 0.
Sheet decimalDivision(const Dice& dice) {
  for (int draw = 0; draw < kMostDraws; ++draw) {
    const int divisor = dice(2, 9);
    const int places = dice(1, 2);
    const long whole = dice(divisor, 99);
    const Decimal dividend{whole * powerOfTen(places), places};
    const bool exact = dividend.digits % divisor == 0;
    const bool last_place_used = dividend.digits / divisor % 10 != 0;
    if (whole % divisor != 0 && exact && last_place_used &&
        divisionRounds(dividend, divisor) <= 3) {
      return placesNote(longDivisionSheet(dividend, divisor, false), places);
    }
  }
  return decimalDivisionDemo();
}

const std::vector<Lesson> kLessons = {
    {Operation::Add, 1, "TWO DIGIT ADDITION", "TWO DIGIT ADDITION", twoDigitAdditionDemo,
     twoDigitAddition},
    {Operation::Add, 2, "ADD/REGROUP", "ADD/REGROUP", regroupingDemo, regrouping},
    {Operation::Add, 3, "DECIMAL ADDITION", "DECIMAL ADDITION", decimalAdditionDemo,
     decimalAddition},
    {Operation::Subtract, 1, "TWO DIGIT SUBTRACTION", "TWO DIGIT SUBTRACTION",
     twoDigitSubtractionDemo, twoDigitSubtraction},
    {Operation::Subtract, 2, "RENAMING I", "RENAMING I", renamingOneDemo, renamingOne},
    {Operation::Subtract, 3, "RENAMING II", "RENAMING II", renamingTwoDemo, renamingTwo},
    {Operation::Subtract, 4, "DECIMAL SUBTRACTION", "DECIMAL SUBTRACTION", decimalSubtractionDemo,
     decimalSubtraction},
    {Operation::Multiply, 1, "ONE DIGIT MULTIPLICATION", "ONE DIGIT MULTIPLICATION",
     oneDigitMultiplicationDemo, oneDigitMultiplication},
    {Operation::Multiply, 2, "TWO DIGIT MULTIPLICATION", "TWO DIGIT MULTIPLICATION",
     twoDigitMultiplicationDemo, twoDigitMultiplication},
    {Operation::Multiply, 3, "DECIMAL MULTIPLICATION", "DECIMAL MULTIPLICATION",
     decimalMultiplicationDemo, decimalMultiplication},
    {Operation::Divide, 1, "LONG DIVISION", "LONG DIVISION", longDivisionDemo, longDivision},
    {Operation::Divide, 2, "REMAINDER LONG DIVISION", "REMAINDER LONG DIVISION",
     remainderDivisionDemo, remainderDivision},
    {Operation::Divide, 3, "DECIMAL LONG DIVISION", "LONG DECIMAL DIVISION", decimalDivisionDemo,
     decimalDivision},
};

}  // namespace

const std::vector<Lesson>& allLessons() {
  return kLessons;
}

std::optional<Lesson> findLesson(Operation op, int level_code) {
  for (const Lesson& lesson : kLessons) {
    if (lesson.op == op && lesson.level_code == level_code) return lesson;
  }
  return std::nullopt;
}

std::vector<Sheet> problemSet(const Lesson& lesson, const Dice& dice) {
  std::vector<Sheet> set;
  for (int draw = 0; draw < kMostDraws && static_cast<int>(set.size()) < kProblemsInSet; ++draw) {
    Sheet sheet = lesson.problem(dice);
    const bool again = std::any_of(set.begin(), set.end(),
                                   [&](const Sheet& s) { return s.summary == sheet.summary; });
    if (!again) set.push_back(std::move(sheet));
  }
  while (static_cast<int>(set.size()) < kProblemsInSet) set.push_back(lesson.problem(dice));
  return set;
}

}  // namespace calc::bigwork
