#pragma once

#include <string>
#include <string_view>

#include "frlesson/grid.h"
#include "shared/fractions/problems.h"

namespace calc::frlesson {

// What may be typed into a field follows the shape of its right text (allowedNext).

// The student types into the field at `cell`, at most `width` characters; Return ends it. Esc
// asks whether to stop.
std::string readField(Lesson& lesson, Grid& grid, int cell, int width, std::string_view expected);

// An intermediate result of a worked example: asked until right, or shown after the third
// wrong try. The equations ask again without counting. `by_value` takes any text of
// the expected value in the field's shape. The text that stands in the field at the end.
std::string askStep(Lesson& lesson, Grid& grid, int cell, std::string_view expected,
                    WorkedType type, bool by_value = false);

// Whether two answer texts (whole, fraction, mixed or decimal numbers) have the same value;
// false when either is no number.
bool sameNumber(std::string_view a, std::string_view b);
// Whether a fraction or whole number text is in lowest terms (a whole number is).
bool inLowestTerms(std::string_view text);

}  // namespace calc::frlesson
