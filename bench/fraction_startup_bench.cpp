// Start of the fraction disk: WAKEUP2 fills the block and FRACHUB draws its main menu.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "app/runner.h"
#include "platform/headless/headless_backend.h"
#include "platform/machine.h"
#include "support/temp_dir.h"

namespace {

// Until the main menu waits for its first key (the empty script then ends the run).
void startToMainMenu(const std::filesystem::path& root) {
  calc::Script script;
  std::ostringstream out;
  calc::HeadlessBackend backend(script, out, 9LL * 3600 * 1000);
  calc::Machine machine(backend, root);
  benchmark::DoNotOptimize(calc::runPrograms(machine, "WAKEUP2"));
}

void BM_FractionDiskToMainMenu(benchmark::State& state) {
  const calc::test::TempDir scratch;
  startToMainMenu(scratch.path());
  for (auto _ : state) startToMainMenu(scratch.path());
}
BENCHMARK(BM_FractionDiskToMainMenu)->Unit(benchmark::kMicrosecond);

// The first start: a new fraction disk is filled, its letter images drawn.
void BM_NewFractionDiskToMainMenu(benchmark::State& state) {
  for (auto _ : state) {
    const calc::test::TempDir scratch;
    startToMainMenu(scratch.path());
  }
}
BENCHMARK(BM_NewFractionDiskToMainMenu)->Unit(benchmark::kMicrosecond);

}  // namespace
