#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/machine.h"

namespace calc::funpack2 {

// The 100 problems a message's letters are drawn from: entry 10i + j + 1 (here index 10i + j)
// belongs to i and j from 0 to 9; each is a 6-character text such as " 3 + 4" or "12 - 4".
using ProblemTable = std::array<std::string, 100>;

// The table of a sign ("+", "-", "X" or the division sign). Subtraction draws where its ten
// answers 10-19 go from the machine's random numbers, so build it before seeding.
ProblemTable buildProblemTable(char sign, Machine& machine);

// The answer worked out from an entry's text: the numbers before and after its sign.
int answerOf(std::string_view entry);

// How many different non-zero answers the table offers: the most letters one message can hide.
int distinctAnswerCount(const ProblemTable& table);

}  // namespace calc::funpack2
