#include <benchmark/benchmark.h>

#include "platform/backend.h"
#include "platform/machine.h"
#include "shared/big_text.h"
#include "shared/glyphs.h"
#include "support/temp_dir.h"

namespace {

class NoBackend : public calc::Backend {
 public:
  void present(const calc::Frame&) override {}
  void pumpInput(calc::Machine&) override {}
  std::int64_t nowMs() const override { return 0; }
  void pass(std::int64_t) override {}
  void sound(double, double) override {}
};

// A graphics screen and a block with the glyph table, as the programs draw big text on.
struct BigTextPage {
  BigTextPage() : machine(backend, scratch.path()) {
    machine.graphicsScreen();
    calc::fillGlyphTable(block);
  }

  calc::test::TempDir scratch;
  NoBackend backend;
  calc::Machine machine;
  calc::CarryBlock block;
};

// One problem of a Problems screen: eight cells of glyphs and blanks, then the answer line.
void BM_DrawBigProblem(benchmark::State& state) {
  BigTextPage page;
  for (auto _ : state) {
    calc::drawBigText(page.machine, page.block, " 7 X 8 =", 30, 80, 3);
    calc::drawBigText(page.machine, page.block, "  56", 190, 80, 2);
    benchmark::DoNotOptimize(page.machine.screen().pixels().data());
  }
}
BENCHMARK(BM_DrawBigProblem)->Unit(benchmark::kMicrosecond);

void BM_DrawAllGlyphs(benchmark::State& state) {
  BigTextPage page;
  for (auto _ : state) {
    calc::drawBigText(page.machine, page.block, "0123456789+-/X=", 10, 20, 3);
    benchmark::DoNotOptimize(page.machine.screen().pixels().data());
  }
}
BENCHMARK(BM_DrawAllGlyphs)->Unit(benchmark::kMicrosecond);

}  // namespace
