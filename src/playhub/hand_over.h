#pragma once

#include <string_view>

#include "platform/machine.h"
#include "shared/carry_block.h"

namespace calc::playhub {

inline constexpr int kParentLevelCode = 16;

// Writes chain.dat (division as "/") and starts BIGWORK afresh for level codes 1-4, or chains to
// PARENTS for code 16.
[[noreturn]] void handOver(Machine& machine, CarryBlock& block, int level_code);

// Chains to FUNPACK1 or FUNPACK2 with the activity they are to run.
[[noreturn]] void chainToActivity(Machine& machine, CarryBlock& block, std::string_view program,
                                  std::string_view activity_key);

// Back to the start of PLAYHUB, with division shown again as the division sign.
[[noreturn]] void chainBackToHub(Machine& machine, CarryBlock& block);

}  // namespace calc::playhub
