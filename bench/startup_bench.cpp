// Start of the whole-number disk: a new Machine, the start-up program, and its hand-over; on a
// disk in use, and on a new one that is filled first (its files saved and flushed to the disk:
// point TMPDIR at the disk to measure).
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

void BM_StartToHandOverOnANewDisk(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    {
      const calc::test::TempDir scratch;
      state.ResumeTiming();
      calc::Script script;
      std::ostringstream out;
      calc::HeadlessBackend backend(script, out, 9LL * 3600 * 1000);
      calc::Machine machine(backend, scratch.path());
      machine.useDisk("disk1");
      calc::prepareDisk(machine.disk(), "disk1");
      calc::CarryBlock block;
      const calc::HandOver hand_over =
          calc::test::runToHandOver(calc::wakeup1::run, machine, block);
      benchmark::DoNotOptimize(hand_over.program.size());
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToHandOverOnANewDisk)->Unit(benchmark::kMicrosecond);

}  // namespace
