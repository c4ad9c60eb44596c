#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace calc {
class Machine;
}

namespace calc::monkey {

// The exit status of a run that took no script line for the hang time while lines were waiting.
inline constexpr int kVirtualHangStatus = 70;

// Beside the programs of the table: the choosing screen, where a child is added, removed or
// chosen before their disks open (and WAKEUP1 runs on them).
inline constexpr const char* kChoosingScreen = "CHILDREN";

// The programs of the table and the choosing screen, in the order the monkey takes them.
std::vector<std::string> monkeyTargets();

struct RunSetup {
  std::string program;
  std::uint64_t seed = 0;
  std::int64_t line_count = 0;  // script lines offered (keys and waits)
  std::int64_t clock_ms = 0;    // the virtual clock at the start
  std::int64_t hang_ms = 600'000;
};

struct RunResult {
  int status = 0;  // the runner's exit status, or kVirtualHangStatus
  std::int64_t lines_taken = 0;
  std::int64_t keys_taken = 0;           // lines that were keys, not waits
  std::vector<std::string> last_events;  // the last hand-overs and file writes
};

// Runs the programs from setup.program (or the choosing screen, or `run` instead, when given) on
// the data root under the headless harness, fed with the seeded lines, until the lines run out or
// the run ends. `taken` hears the count of every line the program takes.
RunResult runMonkey(const std::filesystem::path& data_root, const RunSetup& setup,
                    const std::function<void(std::int64_t)>& taken = {},
                    const std::function<int(Machine&)>& run = {});

}  // namespace calc::monkey
