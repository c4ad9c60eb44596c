/*
 * Plays one seeded run in this process and reports how it ended. The lines flow from KeyLineBuf
 * through a Script into the headless back-end, which WatchedBackend wraps; the callback for each
 * line taken resets the watch's quiet time and raises the count. Virtual time passed to the
 * back-end adds to that quiet time, and going over the limit ends the run through the Machine. The
 * trace feeds a short list of last events, and the number of keys is worked out afterwards.
 */
#include "monkey/monkey_run.h"

#include <deque>
#include <istream>
#include <sstream>

#include "app/programs.h"
#include "app/runner.h"
#include "monkey/key_lines.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/script.h"
#include "platform/machine.h"

namespace calc::monkey {

namespace {

constexpr std::size_t kEventsKept = 12;

// The headless back-end with a watch on virtual time: a program that lets the hang time pass
// without asking for input while input waits has hung, and its run is ended.
class WatchedBackend : public Backend {
 public:
  WatchedBackend(Backend& inner, std::int64_t hang_ms) : inner_(inner), hang_ms_(hang_ms) {}

  // The Machine is built on this back-end, so it can be handed over only afterwards; until then
  // the limit ends nothing.
  void watch(Machine& machine) { machine_ = &machine; }
  void lineTaken() { quiet_ms_ = 0; }

  void present(const Frame& frame) override { inner_.present(frame); }
  void pumpInput(Machine& machine) override { inner_.pumpInput(machine); }
  std::int64_t nowMs() const override { return inner_.nowMs(); }
  void pass(std::int64_t duration_ms) override {
    inner_.pass(duration_ms);
    quiet_ms_ += duration_ms;
    // Strictly over the limit: at 60000 ms, passes of 1000 ms end the run on the 61st in a row
    // without a line taken.
    if (quiet_ms_ > hang_ms_ && machine_ != nullptr) machine_->endRun(kVirtualHangStatus);
  }
  void sound(double freq_hz, double duration_ms) override { inner_.sound(freq_hz, duration_ms); }
  bool wantsFrame() const override { return inner_.wantsFrame(); }

 private:
  Backend& inner_;
  Machine* machine_ = nullptr;
  std::int64_t hang_ms_ = 0;
  std::int64_t quiet_ms_ = 0;
};

bool isEvent(const std::string& line) {
  return line.starts_with("@chain") || line.starts_with("@start") || line.starts_with("@write") ||
         line.starts_with("@missing");
}

}  // namespace

std::vector<std::string> monkeyTargets() {
  std::vector<std::string> targets;
  for (const ProgramInfo& program : allPrograms()) targets.emplace_back(program.name);
  targets.emplace_back(kChoosingScreen);
  return targets;
}

RunResult runMonkey(const std::filesystem::path& data_root, const RunSetup& setup,
                    const std::function<void(std::int64_t)>& taken,
                    const std::function<int(Machine&)>& run) {
  RunResult result;
  Script script;
  std::ostringstream harness_output;
  HeadlessBackend headless(script, harness_output, setup.clock_ms);
  WatchedBackend backend(headless, setup.hang_ms);
  KeyLineBuf lines(setup.seed, setup.line_count, [&] {
    backend.lineTaken();
    ++result.lines_taken;
    if (taken) taken(result.lines_taken);
  });
  std::istream line_stream(&lines);
  script.streamFrom(line_stream);

  Machine machine(backend, data_root);
  backend.watch(machine);
  std::deque<std::string> events;
  machine.setTraceSink([&](const std::string& line) {
    if (!isEvent(line)) return;
    events.push_back(line);
    if (events.size() > kEventsKept) events.pop_front();
  });
  machine.setTracing(true);
  if (run) {
    result.status = run(machine);
  } else if (setup.program == kChoosingScreen) {
    // Esc leaves the screen at once; as a family starts Calculia again, it comes back until
    // the keys are used up.
    std::int64_t before = 0;
    // Stops on a nonzero status, when the lines are used up, or after a round that took no line,
    // which could otherwise repeat for ever.
    do {
      before = result.lines_taken;
      result.status = runForChild(machine, "", true, "WAKEUP1", WhenBusy::EndRun);
    } while (result.status == 0 && result.lines_taken > before &&
             result.lines_taken < setup.line_count);
  } else {
    result.status = runPrograms(machine, setup.program);
  }
  result.last_events.assign(events.begin(), events.end());
  // The callback hears only counts, so a second generator with the same seed repeats the lines
  // taken, and those that start with "key" are counted.
  KeyLines replay(setup.seed);
  for (std::int64_t n = 0; n < result.lines_taken; ++n) {
    if (replay.next().starts_with("key")) ++result.keys_taken;
  }
  return result;
}

}  // namespace calc::monkey
