#pragma once

#include "bigwork/numbers.h"
#include "bigwork/sheet.h"

namespace calc::bigwork {

// Long division by one digit, written from the left: each quotient digit, its product, the
// difference and the next digit brought down. With show_remainder the last difference is
// written after an "R" in the quotient's row; a dividend with places puts the quotient's point
// over its own.
Sheet longDivisionSheet(const Decimal& dividend, int divisor, bool show_remainder);

// The quotient digits the sheet will ask for: it fits the grid when this is at most 3.
int divisionRounds(const Decimal& dividend, int divisor);

}  // namespace calc::bigwork
