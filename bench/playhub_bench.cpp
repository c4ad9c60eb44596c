// A whole Problems activity headless: five sets of ten answers typed by a child that reads each
// problem from the trace, from the menu key to the files saved and the hand-over back.
#include <benchmark/benchmark.h>

#include "playhub/answering_child.h"

namespace {

void BM_ProblemsActivityOf50Answers(benchmark::State& state) {
  for (auto _ : state) {
    calc::test::ChildRun run;
    run.child.lead_in = {"+", "2", "1"};
    run.child.stop_when = "PLEASE CHOOSE ONE OF THE FOLLOWING";
    benchmark::DoNotOptimize(run.runFrom("WAKEUP1"));
    if (run.child.counts.rights != 50) state.SkipWithError("the activity did not take 50 answers");
  }
}
BENCHMARK(BM_ProblemsActivityOf50Answers)->Unit(benchmark::kMillisecond);

// The same with every problem missed once first (100 answers, the reviews shown).
void BM_ProblemsActivityWithMisses(benchmark::State& state) {
  for (auto _ : state) {
    calc::test::ChildRun run;
    run.child.lead_in = {"X", "2", "1"};
    run.child.stop_when = "PLEASE CHOOSE ONE OF THE FOLLOWING";
    run.child.plan = [](int, int, const calc::test::ReadProblem&) {
      return calc::test::Move::Wrong;
    };
    benchmark::DoNotOptimize(run.runFrom("WAKEUP1"));
  }
}
BENCHMARK(BM_ProblemsActivityWithMisses)->Unit(benchmark::kMillisecond);

// What the two above spend outside the activity: a new disk, the start-up and the menu.
void BM_NewDiskToActivityMenu(benchmark::State& state) {
  for (auto _ : state) {
    calc::test::ChildRun run;
    run.child.lead_in = {"+"};
    run.child.stop_when = "PLEASE CHOOSE ONE OF THE FOLLOWING";
    benchmark::DoNotOptimize(run.runFrom("WAKEUP1"));
  }
}
BENCHMARK(BM_NewDiskToActivityMenu)->Unit(benchmark::kMillisecond);

}  // namespace
