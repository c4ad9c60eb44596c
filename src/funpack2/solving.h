#pragma once

#include <vector>

#include "funpack2/puzzle_layout.h"
#include "platform/machine.h"
#include "shared/carry_block.h"
#include "shared/look.h"

namespace calc::funpack2 {

// The child answers the problems in list order, round and round, until every answer is right.
// Each answer shows its letter above every place in the code where its number stands; a wrong
// one shows it where the wrong number stands until it is corrected. Ends with a happy tune.
void solvePuzzle(Machine& machine, const CarryBlock& block, std::vector<Problem>& problems,
                 const CodeRows& code_rows);

}  // namespace calc::funpack2
