#pragma once

#include "funpack2/message_walk.h"
#include "funpack2/problem_table.h"
#include "platform/machine.h"
#include "shared/carry_block.h"

namespace calc::funpack2 {

// Asks "HOW MANY?", prints that many messages in code with their problem lists, one page each
// in one printer job, and chains to PARENTS. Personal messages are printed; a disk without
// any is told so on the screen, and riddles and tips are printed with their questions.
[[noreturn]] void printMessages(Machine& machine, const CarryBlock& block,
                                const ProblemTable& table, MessageWalk& walk);

}  // namespace calc::funpack2
