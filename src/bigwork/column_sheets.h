#pragma once

#include "bigwork/numbers.h"
#include "bigwork/sheet.h"

namespace calc::bigwork {

// Column sums, differences and products, written from the ones (or the last decimal place)
// leftwards. Numbers end in column kLastColumn; the answer goes in the row under the rule.
inline constexpr int kLastColumn = 9;

// The points lined up; the child writes each carry above the next column.
Sheet additionSheet(const Decimal& top, const Decimal& bottom);
// top is not less than bottom. A place too small borrows from the nearest place on its left
// that is not 0, renaming every 0 between as 9.
Sheet subtractionSheet(const Decimal& top, const Decimal& bottom);
// bottom has one or two digits; with two, two partial products and their sum. With points,
// the child counts the places for the product's point.
Sheet multiplicationSheet(const Decimal& top, const Decimal& bottom);

}  // namespace calc::bigwork
