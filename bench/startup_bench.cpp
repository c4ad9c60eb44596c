// Start of the whole-number disk: a new Machine, the start-up program, and its hand-over.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "app/runner.h"
#include "platform/handover.h"
#include "platform/headless/headless_backend.h"
#include "platform/machine.h"
#include "shared/disk.h"
#include "support/run_to_hand_over.h"
#include "support/temp_dir.h"
#include "wakeup1/wakeup1.h"

namespace {

void BM_StartToHandOver(benchmark::State& state) {
  const calc::test::TempDir scratch;
  const std::filesystem::path& dir = scratch.path();
  std::filesystem::create_directories(dir / "disk1");
  calc::Folder disk(dir / "disk1");
  calc::prepareDisk(disk, "disk1");
  for (auto _ : state) {
    calc::Script script;
    std::ostringstream out;
    calc::HeadlessBackend backend(script, out, 9LL * 3600 * 1000);
    calc::Machine machine(backend, dir);
    calc::prepareDisk(machine.disk(), "disk1");
    calc::CarryBlock block;
    const calc::HandOver hand_over = calc::test::runToHandOver(calc::wakeup1::run, machine, block);
    benchmark::DoNotOptimize(hand_over.program.size());
  }
}
BENCHMARK(BM_StartToHandOver)->Unit(benchmark::kMicrosecond);

}  // namespace
