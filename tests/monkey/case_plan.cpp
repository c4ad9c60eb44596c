/*
 * Sorts the start states into pools, then picks a state and a seed for each case number by
 * arithmetic alone. Nothing is kept between calls, so equal arguments give the same case in
 * whatever order cases run.
 */
#include "monkey/case_plan.h"

#include <algorithm>

namespace calc::monkey {

namespace {

std::uint64_t mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

std::uint64_t nameHash(const std::string& name) {
  std::uint64_t h = 1469598103934665603ULL;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  return h;
}

}  // namespace

StatePools statePools(const std::string& only, bool all) {
  StatePools pools;
  for (const StartState& state : startStates()) {
    if (!only.empty() && state.name != only) continue;
    if (!state.held_back.empty() && !all && only.empty()) {
      ++pools.held_back;
      continue;
    }
    if (state.name == "mixed") {
      pools.mixed = state;
    } else {
      (state.name.starts_with("fresh") ? pools.fresh : pools.damaged).push_back(state);
    }
  }
  return pools;
}

Case caseOf(std::uint64_t base_seed, const std::string& program, std::size_t program_index,
            std::size_t program_count, std::int64_t n, const StatePools& pools) {
  Case c;
  c.program = program;
  // Neighbouring base seeds share no sums for a program until n reaches 1,000,003; mix then
  // spreads sums that differ by one into unrelated seeds.
  c.seed = mix(base_seed * 1'000'003ULL + nameHash(program) + static_cast<std::uint64_t>(n));
  const auto quarter = static_cast<std::size_t>(n / 4);
  const std::int64_t turn = n % 4;
  const std::vector<StartState>& damaged = pools.damaged;
  if ((turn >= 2 || (pools.fresh.empty() && damaged.empty())) && pools.mixed) {
    c.state = *pools.mixed;
  } else if ((turn == 1 || pools.fresh.empty()) && !damaged.empty()) {
    // Spreads the programs over the damages: with 10 damages, program 2 of 4 starts at 5, so its
    // case 5 (quarter 1, turn 1) takes damaged[6].
    const std::size_t offset =
        program_index * damaged.size() / std::max<std::size_t>(1, program_count);
    c.state = damaged[(offset + quarter) % damaged.size()];
  } else if (!pools.fresh.empty()) {
    c.state = pools.fresh[quarter % pools.fresh.size()];
  } else {
    c.state = *pools.mixed;
  }
  return c;
}

}  // namespace calc::monkey
