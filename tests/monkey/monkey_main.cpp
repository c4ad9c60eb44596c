// calc_monkey: every program of the system under seeded random keys, on fresh and damaged disks.
// Each case runs in a child process (itself, as a worker) so that a crash, a sanitizer report or
// a hang is seen from outside; afterwards every file the case changed must still load.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "monkey/case_plan.h"
#include "monkey/case_runner.h"
#include "monkey/monkey_run.h"
#include "monkey/options.h"

namespace {

using calc::monkey::Options;

// One case in this process; what it prints is read by the supervisor: "taken N" as it goes,
// then the status, the counts and the last events.
int runWorker(const Options& o) {
  calc::monkey::RunSetup setup;
  setup.program = o.programs.empty() ? "WAKEUP1" : o.programs.front();
  setup.seed = o.case_seed.value_or(o.seed);
  setup.line_count = o.case_keys;
  setup.clock_ms = o.clock_ms;
  setup.hang_ms = static_cast<std::int64_t>(o.hang_s) * 1000;
  const auto heartbeat = [](std::int64_t lines) {
    // A beat every 16 lines keeps the traffic low: 400 lines taken give 25 beats.
    if (lines % 16 != 0) return;
    // The text goes out in one direct write, past the buffer of std::cout, so a beat is not held
    // back until the final flush.
    const std::string line = "taken " + std::to_string(lines) + "\n";
    [[maybe_unused]] const auto n = write(STDOUT_FILENO, line.data(), line.size());
  };
  const calc::monkey::RunResult result = calc::monkey::runMonkey(o.data_dir, setup, heartbeat);
  std::cout << "status " << result.status << "\nlines " << result.lines_taken << "\nkeys "
            << result.keys_taken << '\n';
  for (const std::string& event : result.last_events) std::cout << "event " << event << '\n';
  std::cout.flush();
  // Zero says only that the worker reached its end; the status of the run itself travels in the
  // "status" line above.
  return 0;
}

// A program to run and its place in the program table.
struct Chosen {
  std::string name;
  // Counted over all targets, before --program and --shard drop any, and handed to caseOf together
  // with the full count.
  std::size_t index = 0;
};

// Walks the target list, so the result keeps table order and a name asked twice is chosen once. On
// an unknown name `error` is set but a list still comes back, so the caller must look at `error`
// first.
std::vector<Chosen> chosenPrograms(const Options& o, std::string& error) {
  std::vector<Chosen> chosen;
  const std::vector<std::string> targets = calc::monkey::monkeyTargets();
  for (std::size_t k = 0; k < targets.size(); ++k) {
    const std::string& name = targets[k];
    const bool asked = o.programs.empty() ||
                       std::find(o.programs.begin(), o.programs.end(), name) != o.programs.end();
    // With --shard 2/6 the places 2, 8, 14 and so on are kept.
    if (asked && static_cast<int>(k % static_cast<std::size_t>(o.shards)) == o.shard) {
      chosen.push_back({name, k});
    }
  }
  for (const std::string& asked : o.programs) {
    if (std::find(targets.begin(), targets.end(), asked) == targets.end()) {
      error = "no program named " + asked;
    }
  }
  return chosen;
}

int runSupervisor(const Options& o) {
  using calc::monkey::Case;
  std::string error;
  const std::vector<Chosen> programs = chosenPrograms(o, error);
  const std::size_t targets_count = calc::monkey::monkeyTargets().size();
  if (!error.empty()) {
    std::cerr << "calc_monkey: " << error << '\n';
    return 2;
  }
  // Answered before the start state is looked up, so --list works beside an unknown --state.
  if (o.list) {
    for (const Chosen& p : programs) std::cout << "program " << p.name << '\n';
    for (const calc::monkey::StartState& s : calc::monkey::startStates()) {
      std::cout << "state " << s.name
                << (s.held_back.empty() ? "" : "  (held back: " + s.held_back + ")") << '\n';
    }
    return 0;
  }
  const calc::monkey::StatePools pools = calc::monkey::statePools(o.state, o.all);
  if (pools.size() == 0) {
    std::cerr << "calc_monkey: no start state named " << o.state << '\n';
    return 2;
  }
  std::optional<Case> single;
  if (o.case_seed) {
    if (programs.size() != 1 || o.state.empty()) {
      std::cerr << "calc_monkey: --case-seed wants one --program and a --state\n";
      return 2;
    }
    // The plan supplies the start state and the rest of the case; then the given seed replaces the
    // one it drew.
    single = calc::monkey::caseOf(0, programs.front().name, 0, 1, 0, pools);
    single->seed = *o.case_seed;
  }
  // --keys is a total, while --keys-each is multiplied by the number of programs chosen. For 12
  // programs at 2000 keys in cases of 1500 the budget is 24000, and the case limit below is 4 *
  // (16 + 1) * 12 = 816.
  const std::int64_t budget =
      o.keys.value_or(o.keys_each * static_cast<std::int64_t>(programs.size()));
  // Cases that end early take fewer keys; past this many cases the budget stops counting.
  const std::int64_t most_cases =
      single ? 1 : 4 * (budget / o.case_keys + 1) * static_cast<std::int64_t>(programs.size());

  calc::monkey::CaseRunner runner(o, std::filesystem::read_symlink("/proc/self/exe"));
  // Guards the counters and the set below while the worker threads run.
  std::mutex mutex;
  std::int64_t next_case = 0;
  std::int64_t keys_taken = 0;
  std::int64_t cases_run = 0;
  std::int64_t finds = 0;
  std::set<std::string> states_run;
  const auto take = [&]() -> std::optional<Case> {
    const std::lock_guard lock(mutex);
    // keys_taken grows only when a case has ended, so cases still running can carry the total past
    // the budget. With no programs in the shard most_cases is 0, which ends here before the modulo
    // below would divide by zero.
    if (next_case >= most_cases || (!single && keys_taken >= budget)) return std::nullopt;
    const std::int64_t n = next_case++;
    if (single) return single;
    // Programs take turns: with 12 of them, case 25 goes to program 1 in round 2.
    const Chosen& program = programs[static_cast<std::size_t>(n) % programs.size()];
    return calc::monkey::caseOf(o.seed, program.name, program.index, targets_count,
                                n / static_cast<std::int64_t>(programs.size()), pools);
  };
  const auto started = std::chrono::steady_clock::now();
  std::vector<std::thread> workers;
  for (int j = 0; j < o.jobs; ++j) {
    workers.emplace_back([&] {
      while (const std::optional<Case> c = take()) {
        // Run without the lock, or the jobs would wait for one another.
        const calc::monkey::CaseEnd end = runner.run(*c);
        const std::lock_guard lock(mutex);
        keys_taken += end.keys_taken;
        ++cases_run;
        states_run.insert(c->state.name);
        if (!end.find.empty()) ++finds;
      }
    });
  }
  // After the joins no worker thread writes the totals, so they are read below without the lock.
  for (std::thread& t : workers) t.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << "monkey: " << programs.size() << " programs, " << cases_run << " cases on "
            << states_run.size() << " of " << pools.size() << " start states (" << pools.held_back
            << " held back), " << keys_taken << " keys in " << static_cast<int>(seconds * 10) / 10.0
            << " s = "
            << static_cast<std::int64_t>(seconds > 0 ? static_cast<double>(keys_taken) / seconds
                                                     : 0)
            << " keys/s with " << o.jobs << " jobs; " << finds << " finds\n";
  return finds == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string error;
  if (!parseOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
    std::cerr << "calc_monkey: " << error << '\n' << calc::monkey::usage();
    return 2;
  }
  if (options.help) {
    std::cout << calc::monkey::usage();
    return 0;
  }
  if (options.worker) return runWorker(options);
  return runSupervisor(options);
}
