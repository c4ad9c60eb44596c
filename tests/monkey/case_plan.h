#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "monkey/start_states.h"

namespace calc::monkey {

// One monkey case: a program started on a start state with the keys of a seed.
struct Case {
  std::string program;
  StartState state;
  std::uint64_t seed = 0;
};

// The start states a run takes, by the part they play in the plan.
struct StatePools {
  std::vector<StartState> fresh;
  std::vector<StartState> damaged;  // one file damaged
  std::optional<StartState> mixed;
  std::size_t held_back = 0;  // left out
  std::size_t size() const { return fresh.size() + damaged.size() + (mixed ? 1 : 0); }
};
// Every state, or only the one named; the held-back ones only with `all` or by name.
StatePools statePools(const std::string& only, bool all);

// Case n of a program: one in four on a fresh disk, one on the single damages in turn (each
// program starting at its own place among them, so that the bounded run covers them all), two
// on several damages at once.
Case caseOf(std::uint64_t base_seed, const std::string& program, std::size_t program_index,
            std::size_t program_count, std::int64_t n, const StatePools& pools);

}  // namespace calc::monkey
