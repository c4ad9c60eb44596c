// One secret message headless: a built-in riddle from its question to "ANOTHER ONE?", every
// problem read off the screen and answered, and the hand-over. Should stay far under 50 ms.
#include <benchmark/benchmark.h>

#include "funpack2/funpack2_harness.h"
#include "shared/message_files.h"

namespace {

void BM_SecretMessage(benchmark::State& state) {
  for (auto _ : state) {
    calc::test::Funpack2Run run;
    calc::writeMessageCategories(run.disk(), 2);
    run.step = [&](calc::Machine& m) { calc::test::solveEverything(run, m); };
    benchmark::DoNotOptimize(run.run());
  }
}
BENCHMARK(BM_SecretMessage)->Unit(benchmark::kMillisecond);

}  // namespace
