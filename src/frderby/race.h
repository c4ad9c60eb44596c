#pragma once

#include <functional>
#include <optional>
#include <string>

#include "frderby/race_counts.h"
#include "platform/machine.h"
#include "shared/fractions/carry_block.h"
#include "shared/fractions/files.h"

namespace calc::frderby {

// What the parent set in carstuff, within its bounds: a field below them reads as the least.
struct RaceSettings {
  int problems_to_win = 5;  // 5-20
  int whiz_speed = 1;       // 1-99
};
RaceSettings raceSettingsOf(const CarstuffRecord& record);
// How long the Math Whiz takes over a problem: 30.4 s at speed 1 down to 1 s at speed 99.
std::int64_t whizProblemMs(int whiz_speed);

struct RaceSetup {
  RaceSettings settings;
  int race_topic = 1;
  std::string friend_name;  // empty: the race is against the Math Whiz
};

// The race on the graphics screen. The student's finished problems are counted into `counts`,
// and `over` is called once the race is decided or stopped, before the finish screen, so that
// what was played is kept however the program ends there. Returns the winner (0 the student,
// 1 the Math Whiz or the friend) once the finish screen has had its key, or nullopt when the
// student stopped.
std::optional<int> runRace(Machine& machine, FractionCarryBlock& block, const RaceSetup& setup,
                           RaceCounts& counts, const std::function<void()>& over);

}  // namespace calc::frderby
