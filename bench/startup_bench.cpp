// Start of the whole-number disk: a new Machine, the start-up program, and its hand-over.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <sstream>

#include "app/runner.h"
#include "platform/handover.h"
#include "platform/headless/headless_backend.h"
#include "platform/machine.h"
#include "shared/disk.h"
#include "wakeup1/wakeup1.h"

namespace {

std::filesystem::path scratchFolder() {
  std::random_device random;
  auto dir =
      std::filesystem::temp_directory_path() / ("calculia-bench-" + std::to_string(random()));
  std::filesystem::create_directories(dir / "disk1");
  return dir;
}

void BM_StartToHandOver(benchmark::State& state) {
  const auto dir = scratchFolder();
  calc::prepareDisk(calc::Folder(dir / "disk1"), "disk1");
  for (auto _ : state) {
    calc::Script script;
    std::ostringstream out;
    calc::HeadlessBackend backend(script, out, 9LL * 3600 * 1000);
    calc::Machine machine(backend, dir);
    calc::prepareDisk(machine.disk(), "disk1");
    calc::CarryBlock block;
    try {
      calc::wakeup1::run(machine, block);
    } catch (const calc::HandOver& hand_over) {
      benchmark::DoNotOptimize(hand_over.program.size());
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartToHandOver)->Unit(benchmark::kMicrosecond);

}  // namespace
