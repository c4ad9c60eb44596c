#pragma once

#include "funpack2/message_walk.h"
#include "funpack2/problem_table.h"
#include "platform/machine.h"
#include "shared/carry_block.h"

namespace calc::funpack2 {

// One message in code: the question first when it has one, the problems solved, "THAT'S
// RIGHT!" and "ANOTHER ONE?". Returns when the child wants another; otherwise (no, or the stop
// question) chains to PLAYHUB.
void playMessage(Machine& machine, CarryBlock& block, const ProblemTable& table,
                 const SecretMessage& message);

}  // namespace calc::funpack2
