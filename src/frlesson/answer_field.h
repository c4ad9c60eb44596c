#pragma once

#include <string>
#include <string_view>

#include "frlesson/grid.h"

namespace calc::frlesson {

// What may be typed into a field follows the shape of its right text (allowedNext).

// The student types into the field at `cell`, at most `width` characters; Return ends it. Esc
// asks whether to stop.
std::string readField(Lesson& lesson, Grid& grid, int cell, int width, std::string_view expected);

// An intermediate result of a worked example: asked until right, or shown after the third
// wrong try. Problem types 20-22 ask again without counting.
void askStep(Lesson& lesson, Grid& grid, int cell, std::string_view expected, int type);

}  // namespace calc::frlesson
