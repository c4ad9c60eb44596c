/*
 * Builds the sheets for column addition, subtraction and multiplication: the figures that stand
 * there from the start, the steps the child writes one by one with a hint and an explanation, and
 * a one-line summary. Both numbers are handled as whole longs, scaled to the same places for sums
 * and differences, and digits are taken by place k from the right. Steps are pushed in writing
 * order, and a figure that must wait for a digit hangs on that step's `then`. The carry or borrow
 * worked out for one column feeds the next, so the loops have to run from the right.
 */
#include "bigwork/column_sheets.h"

#include <algorithm>
#include <string>
#include <vector>

namespace calc::bigwork {

namespace {

// Rows from the top down: carries and borrows, the top number, the bottom number, then the answer
// or the first partial product.
constexpr int kNoteRow = 0;
constexpr int kTopRow = 1;
constexpr int kBottomRow = 2;
constexpr int kAnswerRow = 3;

std::string n(long value) {
  return std::to_string(value);
}

// k counts places from the right, starting at 0: with the last column 9, k = 2 stands in column 7.
int colOf(int k) {
  return kLastColumn - k;
}

// A number's written columns once its places are made up to `places` by blank cells.
int columnsOf(const Decimal& number, int places) {
  // 2.5 made up to 2 places takes 2 + 2 - 1 = 3 columns.
  return writtenDigits(number) + places - number.places;
}

std::string carryWord(int carry) {
  return "CARRY THE " + n(carry);
}

std::string placesWord(int places) {
  return n(places) + (places == 1 ? " PLACE" : " PLACES");
}

// "1 + 5 + 7 = 13" of the digits a column holds (a blank cell adds nothing), after the carry;
// "ONLY 5" for a column with one digit and no carry.
std::string columnSum(int carry, const std::vector<int>& digits) {
  std::vector<int> terms;
  if (carry > 0) terms.push_back(carry);
  terms.insert(terms.end(), digits.begin(), digits.end());
  // The single term may be the carry itself, when it runs on into a column where neither number
  // has a digit.
  if (terms.size() == 1) return "ONLY " + n(terms[0]);
  std::string text;
  int total = 0;
  for (const int term : terms) {
    text += (text.empty() ? "" : " + ") + n(term);
    total += term;
  }
  return text + " = " + n(total);
}

// Whether the column k of a number whose places are made up to `places` holds a digit.
bool holdsDigit(const Decimal& number, int places, int k) {
  // 2.5 made up to 2 places holds digits at k = 1 and k = 2. At k = 0 digitAt still gives 0, but
  // the cell is blank and must stay out of the explained sum.
  return k >= places - number.places && k < columnsOf(number, places);
}

}  // namespace

// 7.5 + 6.25 becomes 750 + 625 at 2 places. The columns give 5, then 5 + 2 = 7, then 7 + 6 = 13: 3
// is written and the carry 1 has no column left, so a last step writes it at k = 3, making 13.75.
Sheet additionSheet(const Decimal& top, const Decimal& bottom) {
  const int places = std::max(top.places, bottom.places);
  const long a = digitsTo(top, places);
  const long b = digitsTo(bottom, places);
  const Decimal sum{a + b, places};
  const int columns = std::max(columnsOf(top, places), columnsOf(bottom, places));
  const int answer_columns = writtenDigits(sum);
  Sheet sheet;
  writeNumber(sheet.figures, decimalText(top), colOf(places - top.places), kTopRow);
  writeNumber(sheet.figures, decimalText(bottom), colOf(places - bottom.places), kBottomRow);
  // The sign stands left of every digit, the sum's last carry included.
  const int sign_col = colOf(std::max(columns, answer_columns));
  sheet.figures.push_back(bigFigure(Cell{sign_col, kBottomRow}, "+"));
  sheet.figures.push_back(ruleFigure(kBottomRow, sign_col, kLastColumn));
  // The point belongs to the cell of the ones digit, which is k = places.
  if (places > 0) sheet.figures.push_back(pointFigure(Cell{colOf(places), kAnswerRow}));
  int carry = 0;
  for (int k = 0; k < columns; ++k) {
    const int da = digitAt(a, k);
    const int db = digitAt(b, k);
    const int total = carry + da + db;
    const std::string place = placeName(k, places);
    Step step = bigStep(Cell{colOf(k), kAnswerRow}, total % 10);
    step.hint = "ADD THE " + place + (carry > 0 ? " AND THE CARRY" : "");
    std::vector<int> digits;
    if (holdsDigit(top, places, k)) digits.push_back(da);
    if (holdsDigit(bottom, places, k)) digits.push_back(db);
    step.explain = {"ADD THE " + place + ": " + columnSum(carry, digits),
                    "WRITE " + n(total % 10) + (total >= 10 ? ", " + carryWord(total / 10) : "")};
    sheet.steps.push_back(step);
    carry = total / 10;
    if (carry == 0) continue;
    // Only a carry with another column to its left is noted above; the one out of the leftmost
    // column goes straight into the answer after the loop.
    if (k + 1 < columns) {
      Step carry_step = noteStep(Cell{colOf(k + 1), kNoteRow}, carry);
      carry_step.hint = "WRITE THE CARRY OVER THE NEXT COLUMN";
      carry_step.explain = {carryWord(carry) + " TO THE " + placeName(k + 1, places),
                            "WRITE " + n(carry) + " OVER THEM"};
      sheet.steps.push_back(carry_step);
    }
  }
  // The sum has more digits than either number only when a carry is left over, so carry is not 0
  // here.
  if (answer_columns > columns) {
    Step last = bigStep(Cell{colOf(columns), kAnswerRow}, carry);
    last.hint = "NOTHING MORE TO ADD: WRITE THE CARRY";
    last.explain = {"NOTHING MORE TO ADD:", "WRITE THE CARRIED " + n(carry)};
    sheet.steps.push_back(last);
  }
  sheet.summary = decimalText(top) + " + " + decimalText(bottom) + " = " + decimalText(sum);
  return sheet;
}

// 500 - 123: the ones need a borrow, the tens are 0, so the hundreds 5 becomes 4, the tens become
// 10 and then 9, and the ones become 10. The answers are 10 - 3 = 7, 9 - 2 = 7 and 4 - 1 = 3, so
// 377.
Sheet subtractionSheet(const Decimal& top, const Decimal& bottom) {
  const int places = std::max(top.places, bottom.places);
  const long a = digitsTo(top, places);
  const long b = digitsTo(bottom, places);
  const Decimal difference{a - b, places};
  // The top number gets its missing places as 0s: they are borrowed from like any other.
  const Decimal top_written{a, places};
  const int columns = writtenDigits(top_written);
  Sheet sheet;
  writeNumber(sheet.figures, decimalText(top_written), kLastColumn, kTopRow);
  writeNumber(sheet.figures, decimalText(bottom), colOf(places - bottom.places), kBottomRow);
  sheet.figures.push_back(bigFigure(Cell{colOf(columns), kBottomRow}, "-"));
  sheet.figures.push_back(ruleFigure(kBottomRow, colOf(columns), kLastColumn));
  if (places > 0) sheet.figures.push_back(pointFigure(Cell{colOf(places), kAnswerRow}));
  std::vector<int> digits(static_cast<std::size_t>(columns));
  for (int k = 0; k < columns; ++k) digits[static_cast<std::size_t>(k)] = digitAt(a, k);
  // The working copy of the top digits, changed by each borrow; later columns must read it and not
  // a, whose digits stay as they were.
  const auto at = [&](int k) -> int& { return digits[static_cast<std::size_t>(k)]; };
  for (int k = 0; k < columns; ++k) {
    const int db = digitAt(b, k);
    const std::string place = placeName(k, places);
    // Because top is not less than bottom, a place that is too small has a digit other than 0
    // somewhere to its left. Without that, the search could index past the end of digits.
    if (at(k) < db) {
      int from = k + 1;
      while (from + 1 < columns && at(from) == 0) ++from;
      // Goes from the lender back towards k, so each 0 has been turned into 10 before 1 is taken
      // from it to leave 9.
      for (int m = from; m > k; --m) {
        const int renamed = m == from ? at(m) - 1 : 9;
        Step step = noteStep(Cell{colOf(m), kNoteRow}, renamed);
        if (m == from) {
          step.hint = "BORROW: TAKE 1 FROM THIS DIGIT";
          step.explain = {
              from == k + 1 ? n(at(k)) + " IS LESS THAN " + n(db) + ": BORROW"
                            : "NO " + placeName(k + 1, places) + " TO BORROW: GO LEFT",
              "TAKE 1 FROM " + n(at(m)) + " " + placeName(m, places) + ": WRITE " + n(renamed)};
          step.then.push_back(crossFigure(Cell{colOf(m), kTopRow}));
        } else {
          step.hint = "TAKE 1 FROM THE 10 OVER THIS DIGIT";
          step.explain = {"THE 0 IS NOW 10 " + placeName(m, places), "TAKE 1 FROM 10: WRITE 9"};
        }
        // Changed only now, since the explanation above quotes the digit as it was.
        at(m) = renamed;
        // The place below gets ten more.
        const int below = m - 1;
        // at(k) gets its ten after this loop, so the sum here is the grown digit: a 2 in column k
        // is noted as 12.
        const int grown = below == k ? at(k) + 10 : 10;
        step.then.push_back(noteFigure(Cell{colOf(below), kNoteRow}, n(grown)));
        step.then.push_back(crossFigure(Cell{colOf(below), kTopRow}));
        sheet.steps.push_back(step);
      }
      at(k) += 10;
    }
    // Leading zeros of the difference are not written: 105 - 98 = 7 has three columns but a single
    // answer step.
    if (k >= writtenDigits(difference)) continue;
    Step step = bigStep(Cell{colOf(k), kAnswerRow}, at(k) - db);
    step.hint = "SUBTRACT THE " + place + ", TOP - BOTTOM";
    step.explain = {"SUBTRACT THE " + place + ":",
                    n(at(k)) + " - " + n(db) + " = " + n(at(k) - db) + ". WRITE " + n(at(k) - db)};
    sheet.steps.push_back(step);
  }
  sheet.summary = decimalText(top) + " - " + decimalText(bottom) + " = " + decimalText(difference);
  return sheet;
}

namespace {

// One line of the product: top times one digit of the bottom, `shift` places to the left.
void partialProduct(Sheet& sheet, long top, int top_digits, int digit, int shift, int row) {
  // 47 times 6: 7 x 6 = 42 writes 2 and carries 4, then 4 x 6 + 4 = 28 writes 8, and the last 2
  // gets a step of its own, making 282. The shift moves only the product's digits; carries stay
  // above the digits of the top number.
  int carry = 0;
  for (int k = 0; k < top_digits; ++k) {
    const int t = digitAt(top, k);
    const int product = t * digit + carry;
    Step step = bigStep(Cell{colOf(k + shift), row}, product % 10);
    step.hint = std::string("MULTIPLY BY THE ") + (shift == 0 ? "ONES" : "TENS") + " DIGIT" +
                (carry > 0 ? ", ADD CARRY" : "");
    step.explain = {
        "MULTIPLY: " + n(digit) + " X " + n(t) + (carry > 0 ? " + " + n(carry) + " CARRIED" : "") +
            " = " + n(product),
        "WRITE " + n(product % 10) +
            (product >= 10 && k + 1 < top_digits ? ", " + carryWord(product / 10) : "")};
    sheet.steps.push_back(step);
    carry = product / 10;
    if (carry == 0) continue;
    if (k + 1 < top_digits) {
      Step carry_step = noteStep(Cell{colOf(k + 1), kNoteRow}, carry);
      carry_step.hint = "WRITE THE CARRY OVER THE NEXT DIGIT";
      carry_step.explain = {carryWord(carry), "WRITE " + n(carry) + " OVER THE NEXT DIGIT"};
      sheet.steps.push_back(carry_step);
    } else {
      Step last = bigStep(Cell{colOf(top_digits + shift), row}, carry);
      last.hint = "NO MORE DIGITS: WRITE THE CARRY";
      last.explain = {"NO MORE DIGITS TO MULTIPLY:", "WRITE THE CARRIED " + n(carry)};
      sheet.steps.push_back(last);
    }
  }
}

}  // namespace

Sheet multiplicationSheet(const Decimal& top, const Decimal& bottom) {
  const long a = top.digits;
  const long b = bottom.digits;
  const int top_digits = writtenDigits(top);
  const int bottom_digits = writtenDigits(bottom);
  const int places = top.places + bottom.places;
  const Decimal product{a * b, places};
  const int product_digits = digitCount(a * b);
  const int width = std::max({top_digits, bottom_digits, product_digits});
  Sheet sheet;
  writeNumber(sheet.figures, decimalText(top), kLastColumn, kTopRow);
  writeNumber(sheet.figures, decimalText(bottom), kLastColumn, kBottomRow);
  sheet.figures.push_back(
      bigFigure(Cell{colOf(std::max(top_digits, bottom_digits)), kBottomRow}, "X"));
  sheet.figures.push_back(ruleFigure(kBottomRow, colOf(width), kLastColumn));
  partialProduct(sheet, a, top_digits, digitAt(b, 0), 0, kAnswerRow);
  // With a one-digit bottom the single line is already the product, and the point goes into that
  // row.
  int product_row = kAnswerRow;
  if (bottom_digits > 1) {
    // The carries of the first line make room for those of the second.
    for (int k = 1; k < top_digits; ++k) {
      sheet.steps.back().then.push_back(noteFigure(Cell{colOf(k), kNoteRow}, "  "));
    }
    Step zero = bigStep(Cell{kLastColumn, kAnswerRow + 1}, 0);
    zero.hint = "THE TENS LINE STARTS WITH A 0";
    zero.explain = {"NOW MULTIPLY BY THE TENS DIGIT.", "FIRST WRITE A 0 IN THE ONES"};
    sheet.steps.push_back(zero);
    partialProduct(sheet, a, top_digits, digitAt(b, 1), 1, kAnswerRow + 1);
    product_row = kAnswerRow + 2;
    // The plus sign and the second rule hang on the last digit of the tens line, so they come only
    // once both lines are there to add.
    sheet.steps.back().then.push_back(bigFigure(Cell{colOf(width), kAnswerRow + 1}, "+"));
    sheet.steps.back().then.push_back(ruleFigure(kAnswerRow + 1, colOf(width), kLastColumn));
    const long first = a * digitAt(b, 0);
    const long second = a * digitAt(b, 1) * 10;
    int carry = 0;
    for (int k = 0; k < product_digits; ++k) {
      const int total = carry + digitAt(first, k) + digitAt(second, k);
      Step step = bigStep(Cell{colOf(k), product_row}, total % 10);
      step.hint = "ADD THE TWO LINES" + std::string(carry > 0 ? " AND THE CARRY" : "");
      std::vector<int> digits;
      if (k < digitCount(first)) digits.push_back(digitAt(first, k));
      if (k < digitCount(second)) digits.push_back(digitAt(second, k));
      step.explain = {"ADD: " + columnSum(carry, digits),
                      "WRITE " + n(total % 10) +
                          (total >= 10 ? ", " + carryWord(total / 10) + " IN YOUR HEAD" : "")};
      sheet.steps.push_back(step);
      carry = total / 10;
    }
  }
  if (places > 0) {
    Step point;
    point.spot = Step::Spot::Prompt;
    // The answer is a single character, so places must lie between 1 and 9.
    point.digit = static_cast<char>('0' + places);
    point.question = "HOW MANY PLACES AFTER THE POINT?";
    point.hint = "COUNT THE PLACES AFTER BOTH POINTS";
    point.explain = {placesWord(top.places) + " + " + placesWord(bottom.places) + " = " + n(places),
                     "THE POINT GOES " + placesWord(places) + " FROM THE RIGHT"};
    point.then.push_back(pointFigure(Cell{colOf(places), product_row}));
    sheet.steps.push_back(point);
  }
  sheet.summary = decimalText(top) + " X " + decimalText(bottom) + " = " + decimalText(product);
  return sheet;
}

}  // namespace calc::bigwork
