// One whole problem set of a lesson, headless: ten problems answered right from the screen,
// the messages, the continue question and the save of the counts.
#include <benchmark/benchmark.h>

#include "frlesson/lesson_child.h"

namespace {

void BM_LessonProblemSet(benchmark::State& state) {
  const int topic = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    calc::test::lesson::LessonChild child(topic, false, 7);
    state.ResumeTiming();
    benchmark::DoNotOptimize(child.run());
  }
}
// Improper to mixed, adding mixed fractions, fraction to percent, equations.
BENCHMARK(BM_LessonProblemSet)->Arg(3)->Arg(14)->Arg(22)->Arg(27)->Unit(benchmark::kMillisecond);

}  // namespace
