#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace calc::monkey {

// A data folder a monkey run starts on: "fresh" (a new diskette), "fresh@midnight" (the same,
// the clock a few minutes before midnight), "KIND:FILE" (one file of a new diskette damaged:
// missing, empty, short, garbage, noise, long, lf, huge, negative, negrow0, badop, link: a link
// to a file of outside/ of the data root, kOutsideFolder) or "mixed"
// (each file, at even odds, with one of its damages). The seed draws every detail.
// The folder of the data root that stands for files outside it, which planted links point at.
inline constexpr const char* kOutsideFolder = "outside";

struct StartState {
  std::string name;
  std::string held_back;  // why the bounded run leaves it out; empty when it runs
};

std::vector<StartState> startStates();

// The single damages ("KIND:FILE") a state makes with that seed. "mixed" draws from the
// held-back damages too only when asked to.
std::vector<std::string> damagesOf(std::string_view state, std::uint64_t seed, bool with_held_back);

// Fills data_root (its disk1/) with the state drawn from seed; returns the clock to start at, in
// milliseconds since midnight (whole seconds).
std::int64_t prepareStart(const std::filesystem::path& data_root, std::string_view state,
                          std::uint64_t seed, bool with_held_back);

}  // namespace calc::monkey
