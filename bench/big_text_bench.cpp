#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/backend.h"
#include "platform/machine.h"
#include "shared/big_text.h"
#include "shared/glyphs.h"

namespace {

class NoBackend : public calc::Backend {
 public:
  void present(const calc::Frame&) override {}
  void pumpInput(calc::Machine&) override {}
  std::int64_t nowMs() const override { return 0; }
  void pass(std::int64_t) override {}
  void sound(double, double) override {}
};

// One problem of a Problems screen: eight cells of glyphs and blanks, then the answer line.
void BM_DrawBigProblem(benchmark::State& state) {
  NoBackend backend;
  calc::Machine machine(backend, std::filesystem::temp_directory_path() / "calc-bench");
  machine.graphicsScreen();
  calc::CarryBlock block;
  calc::fillGlyphTable(block);
  for (auto _ : state) {
    calc::drawBigText(machine, block, " 7 X 8 =", 30, 80, 3);
    calc::drawBigText(machine, block, "  56", 190, 80, 2);
    benchmark::DoNotOptimize(machine.screen().pixels().data());
  }
}
BENCHMARK(BM_DrawBigProblem)->Unit(benchmark::kMicrosecond);

void BM_DrawAllGlyphs(benchmark::State& state) {
  NoBackend backend;
  calc::Machine machine(backend, std::filesystem::temp_directory_path() / "calc-bench");
  machine.graphicsScreen();
  calc::CarryBlock block;
  calc::fillGlyphTable(block);
  for (auto _ : state) {
    calc::drawBigText(machine, block, "0123456789+-/X=", 10, 20, 3);
    benchmark::DoNotOptimize(machine.screen().pixels().data());
  }
}
BENCHMARK(BM_DrawAllGlyphs)->Unit(benchmark::kMicrosecond);

}  // namespace
