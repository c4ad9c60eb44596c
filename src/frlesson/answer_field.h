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

// What a step takes besides its expected text: any text of the same value in the field's
// shape (a sum may come unreduced), the same with a blank for a mixed number as well (a value
// above one), or the numerator alone of a step that asks what stands over the denominator.
enum class StepTakes { Text, Value, ValueOrMixed, Numerator };

// An intermediate result of a worked example: asked until right, or shown after the third
// wrong try. The equations ask again without counting. The text that stands in the field at
// the end (the whole fraction after a numerator alone).
std::string askStep(Lesson& lesson, Grid& grid, int cell, std::string_view expected,
                    WorkedType type, StepTakes takes = StepTakes::Text);

// Whether two answer texts (whole, fraction, mixed or decimal numbers) have the same value;
// false when either is no number.
bool sameNumber(std::string_view a, std::string_view b);
// Whether a fraction or whole number text is in lowest terms (a whole number is).
bool inLowestTerms(std::string_view text);

}  // namespace calc::frlesson
