/*
 * Lays out long division as rounds of divide, multiply, subtract and bring down, each a run of
 * steps for the child to write. Digits are counted from the left here, with pos the last dividend
 * digit in use, and each round works on `part`, the previous difference with the next digit
 * appended. A round takes two rows, the product and the difference, while the quotient grows along
 * the top.
 */
#include "bigwork/division_sheet.h"

#include <algorithm>
#include <string>

#include "shared/carry_block.h"

namespace calc::bigwork {

namespace {

constexpr int kQuotientRow = 0;
constexpr int kDividendRow = 1;
constexpr int kDivisorCol = 1;
// Leaves column 2 free for the minus sign of a product that starts under the first digit.
constexpr int kFirstDigitCol = 3;

std::string n(long value) {
  return std::to_string(value);
}

// Digits of the dividend taken at the first division: one when it is not less than the
// divisor.
int firstTake(long digits, int count, int divisor) {
  // A dividend of one digit is taken as it is even when smaller than the divisor, giving the
  // quotient 0.
  return digitAt(digits, count - 1) >= divisor || count == 1 ? 1 : 2;
}

}  // namespace

// Counts the rounds longDivisionSheet makes, and relies on the same firstTake: 156 by 4 starts
// with 15, so 3 - 2 + 1 = 2 rounds.
int divisionRounds(const Decimal& dividend, int divisor) {
  const int count = writtenDigits(dividend);
  return count - firstTake(dividend.digits, count, divisor) + 1;
}

// 156 by 4: 15 gives 3, 15 - 12 = 3, the 6 comes down, 36 gives 9 and nothing is left, so 39.
Sheet longDivisionSheet(const Decimal& dividend, int divisor, bool show_remainder) {
  const int count = writtenDigits(dividend);
  const auto digit = [&](int i) { return digitAt(dividend.digits, count - 1 - i); };
  const auto col = [](int i) { return kFirstDigitCol + i; };
  const int last_col = col(count - 1);
  Sheet sheet;
  sheet.figures.push_back(bigFigure(Cell{kDivisorCol, kDividendRow}, n(divisor)));
  sheet.figures.push_back(
      Figure{Figure::Kind::Bracket, Cell{kFirstDigitCol, kDividendRow}, {}, last_col});
  writeNumber(sheet.figures, decimalText(dividend), last_col, kDividendRow);
  if (dividend.places > 0) {
    sheet.figures.push_back(pointFigure(Cell{last_col - dividend.places, kQuotientRow}));
  }
  int pos = firstTake(dividend.digits, count, divisor) - 1;
  long part = 0;
  for (int i = 0; i <= pos; ++i) part = part * 10 + digit(i);
  long quotient = 0;
  int row = kDividendRow + 1;
  for (;;) {
    // q is always one digit, because the digits before the last one in part make a number below
    // the divisor. It may be 0: in 412 by 4 the brought down 1 gets a full round, and the quotient
    // is 103.
    const long q = part / divisor;
    quotient = quotient * 10 + q;
    Step divide = bigStep(Cell{col(pos), kQuotientRow}, static_cast<int>(q));
    divide.hint = "HOW MANY " + n(divisor) + "S ARE IN " + n(part) + "?";
    divide.explain = {"HOW MANY " + n(divisor) + "S ARE IN " + n(part) + "? " + n(q),
                      "WRITE " + n(q) + " ON TOP"};
    sheet.steps.push_back(divide);

    const long product = q * divisor;
    const int product_digits = digitCount(product);
    const int part_digits = digitCount(part);
    for (int i = 0; i < product_digits; ++i) {
      // Written from the left, so 12 goes in as 1 and then 2, ending under the last digit of part.
      Step step = bigStep(Cell{col(pos) - product_digits + 1 + i, row},
                          digitAt(product, product_digits - 1 - i));
      step.hint = "MULTIPLY " + n(q) + " BY " + n(divisor);
      step.explain = {"MULTIPLY: " + n(q) + " X " + n(divisor) + " = " + n(product),
                      "WRITE " + n(product) + " UNDER " + n(part)};
      sheet.steps.push_back(step);
    }
    // The rule spans the wider number: for 10 - 8 it covers two columns, with the minus one
    // further left.
    const int left = col(pos) - std::max(product_digits, part_digits) + 1;
    sheet.steps.back().then.push_back(bigFigure(Cell{left - 1, row}, "-"));
    sheet.steps.back().then.push_back(ruleFigure(row, left, col(pos)));

    const long difference = part - product;
    const int difference_digits = digitCount(difference);
    for (int i = 0; i < difference_digits; ++i) {
      Step step = bigStep(Cell{col(pos) - difference_digits + 1 + i, row + 1},
                          digitAt(difference, difference_digits - 1 - i));
      step.hint = "SUBTRACT " + n(product) + " FROM " + n(part);
      step.explain = {"SUBTRACT: " + n(part) + " - " + n(product) + " = " + n(difference),
                      "WRITE " + n(difference) + " UNDER THE LINE"};
      sheet.steps.push_back(step);
    }
    if (pos + 1 < count) {
      ++pos;
      Step bring = bigStep(Cell{col(pos), row + 1}, digit(pos));
      bring.hint = "BRING DOWN THE NEXT DIGIT";
      bring.explain = {"BRING DOWN THE NEXT DIGIT,", "THE " + n(digit(pos))};
      sheet.steps.push_back(bring);
      part = difference * 10 + digit(pos);
      row += 2;
      continue;
    }
    // Every digit down to the last has been divided, so the quotient keeps the dividend's places:
    // 7.5 by 3 gives 25 with 1 place, 2.5.
    std::string summary = decimalText(dividend) + " " + kDivisionSign + " " + n(divisor) + " = " +
                          decimalText(Decimal{quotient, dividend.places});
    if (show_remainder) {
      sheet.steps.back().then.push_back(
          Figure{Figure::Kind::Label, Cell{last_col + 1, kQuotientRow}, "R", 0});
      // The remainder has one cell, so it must be below 10, as any divisor up to 10 ensures.
      Step rest = bigStep(Cell{last_col + 2, kQuotientRow}, static_cast<int>(difference));
      rest.hint = "WRITE WHAT IS LEFT AFTER THE R";
      rest.explain = {"NOTHING LEFT TO BRING DOWN:",
                      "THE REMAINDER IS " + n(difference) + ". WRITE IT"};
      sheet.steps.push_back(rest);
      summary += " R " + n(difference);
    }
    sheet.summary = summary;
    return sheet;
  }
}

}  // namespace calc::bigwork
